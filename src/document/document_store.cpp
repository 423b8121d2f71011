/*
 * Saves, re-posts and deletes documents through `perform`, which gets the tables to lock, a step
 * that checks and a step that writes, as far as the method needs them. Saving and erasing make a
 * `DocumentWriter` for the one call: `open` finds the stored header, the writes follow, and `post`
 * comes last because it works from what they recorded. Both steps share the writer and local
 * copies by reference, so what the check settles, such as a new number, is there for the write.
 * The caller's header and line are assigned after `perform` has succeeded.
 */
#include "document/document_store.h"

#include "context/messages.h"
#include "document/document_writer.h"
#include "document/line_amounts.h"
#include "document/posting_due.h"
#include "document/stored_document.h"
#include "mirror/recompute_queue.h"
#include "session/mirrored_row.h"
#include "session/user_action.h"

namespace compras {
namespace {

/// Only what there is, so that a row that is already stored keeps its own.
Assignments columns_of(const schema::Attachable& table, const Attachments& attached) {
  Assignments values{table.memo = attached.memo, table.foto = attached.foto,
                     table.sonido = attached.sonido};
  // With a memo and no picture or sound, one assignment is left, and the stored `foto` and
  // `sonido` are not touched.
  std::erase_if(values, [](const Assignment& a) { return is_empty(a.value); });
  return values;
}

}  // namespace

// The answer is always false, so that a check can end in `condition || refuse(...)` and give the
// message just when the condition fails.
bool DocumentStore::refuse(std::string_view why) const {
  f_error(s_, why);
  return false;
}

// Changing and adding are separate rights, and the one that does not apply is not looked at.
bool DocumentStore::may_save(bool stored) const {
  if (stored) return s_.der_modifica || refuse("NO PUEDE MODIFICAR REGISTROS");
  return s_.der_altas || refuse("NO PUEDE DAR DE ALTA REGISTROS");
}

// Another user may have stored, converted or deleted the document since the screen last looked.
bool DocumentStore::open_for_saving(DocumentWriter& writer, Header& header) const {
  // `open` must come first: `stored()` tells which right is needed. For number 0 it ends on a free
  // number, so the right to add is the one asked for.
  if (!writer.open(header.key()) || !may_save(writer.stored().has_value())) return false;
  // The amounts typed in one currency must not replace those stored in the other. A new document
  // has nothing stored and passes.
  if (writer.stored() && writer.stored()->en_euro != header.en_euro) {
    return refuse(
        "El documento está guardado en otra moneda.\rVuelva a mostrarlo antes de salvarlo");
  }
  header.numero = writer.key().numero;
  return true;
}

// When anything fails `header` stays as it was. One that came with number 0 still has 0, and the
// next attempt asks for a number again.
bool DocumentStore::save_header(Header& header, const Attachments& attached) {
  DocumentWriter writer(s_, rules_);
  Header saved = header;
  const auto write = [&] {
    return writer.salvar(saved, columns_of(header_table(saved.kind), attached)) &&
           writer.post(DocumentWriter::Reposting::now);
  };
  if (!perform(s_, {writer.tables(), [&] { return open_for_saving(writer, saved); }, write})) {
    return false;
  }
  header = saved;
  return true;
}

// The header is written before the line, so a first line also stores its new document. `post` is
// called with its default, `later`, which is what leaves the re-post due.
bool DocumentStore::save_line(Header& header, Line& line, const Attachments& of_header,
                              const Attachments& of_line) {
  DocumentWriter writer(s_, rules_);
  Header saved = header;
  Line saved_line = line;
  const auto prepare = [&] {
    if (!open_for_saving(writer, saved)) return false;
    // This needs the key that `open` has settled. The number is not checked here: `l_salvar`
    // refuses one out of range.
    if (saved_line.linea == 0) saved_line.linea = writer.numera_l();
    // The header's rate may have changed since the line was worked out. With `a_tot_l` 200 and a
    // rate of 1.5, `total_l` is stored as 300.
    apply_rate(saved_line, saved.cambio);
    return true;
  };
  const auto write = [&] {
    return writer.salvar(saved, columns_of(header_table(saved.kind), of_header)) &&
           writer.l_salvar(saved, saved_line, columns_of(line_table(saved.kind), of_line)) &&
           writer.post();
  };
  if (!perform(s_, {writer.tables(), prepare, write})) return false;
  header = saved;
  line = saved_line;
  return true;
}

// Locally the work is done here and the mark is cleared in the same action, so a failure leaves
// the document due. In the server modes a request is queued, after a look at whether the header is
// there.
bool DocumentStore::repost(const DocumentKey& key) {
  if (key.numero == 0) return true;
  const auto write = [&] {
    if (!s_.server_mode()) {
      cambiar(s_, rules_, key);
      mark_posting_due(s_, header_table(rules_.about.kind), key, false);
      return true;
    }
    const Lookup header = find_header(s_, rules_.about.kind, key);
    // A missing header counts as answered, and the action succeeds with nothing queued. A failed
    // lookup makes it fail.
    if (header != Lookup::found) return answered(s_, header);
    return queue_recompute(s_, header_table(rules_.about.kind), key, {.commits = 3});
  };
  return perform(s_, {.write = write,
                      .failure = "No se ha podido pedir al servidor que recalcule el documento"});
}

// The marks are kept in local mode alone, so in the server modes the answer is false without a
// look.
bool DocumentStore::posting_due(const DocumentKey& key) const {
  return !s_.server_mode() && compras::posting_due(s_, header_table(rules_.about.kind), key);
}

bool DocumentStore::repost_due() {
  if (s_.server_mode()) return true;
  bool all = true;
  for (const DocumentKey& key : postings_due(s_, header_table(rules_.about.kind))) {
    // `repost` stands before `all` so that one failure does not stop the rest. If the second of
    // three fails, the third is still re-posted and the answer is false.
    all = repost(key) && all;
  }
  return all;
}

// An empty vector means that a document without lines was deleted, and `nullopt` that nothing was.
std::optional<std::vector<Line>> DocumentStore::erase(const DocumentKey& key,
                                                      std::optional<Int> linea) {
  constexpr std::string_view kNothingToDelete = "NO HAY REGISTRO QUE BORRAR";
  const DocumentKind kind = rules_.about.kind;
  DocumentWriter writer(s_, rules_);
  const auto prepare = [&] {
    if (!s_.der_bajas) return refuse("NO TIENE DERECHO PARA BORRAR REGISTROS");
    // This must come before `open`, which takes 0 as a request for a new number.
    if (key.numero <= 0) return refuse(kNothingToDelete);
    if (!writer.open(key)) return false;
    if (!writer.stored()) return refuse(kNothingToDelete);
    if (!linea) {
      // When the rule says no because of a database error, the deletion is still given up, but
      // without a message that would blame the rule.
      return rules_.ok_borrar(s_, *writer.stored()) ||
             (s_.sys_bd_error == 0 && refuse("NO SE PERMITE BORRAR ESTE REGISTRO"));
    }
    // The lookup also makes the line current in its table, and `l_borrar` then deletes the row on
    // which that cursor stands.
    const Lookup line = find_line(s_, kind, key, *linea);
    return answered(s_, line) && (line == Lookup::found || refuse(kNothingToDelete));
  };
  const auto write = [&] {
    return (linea ? writer.l_borrar(s_.cursor(line_table(kind))) : writer.borrar()) &&
           writer.post();
  };
  if (!perform(s_,
               {writer.tables(), prepare, write, "Error borrando registro. OPERACION NO REALIZADA",
                "ERROR borrando registro. OPERACION NO REALIZADA"})) {
    return std::nullopt;
  }
  return writer.replaced_lines();
}

bool DocumentStore::assign_project(const DocumentKey& key, std::optional<Int> linea,
                                   const CostCentre& project) {
  const DocumentKind kind = rules_.about.kind;
  const auto& header = header_table(kind);
  const auto& lines = line_table(kind);
  // The first assignment's column also tells which table is written, so the cursor used below is
  // the one that the lookup has placed.
  const Assignments values =
      linea ? Assignments{lines.centrol = project.centro, lines.ccl = project.cc}
            : Assignments{header.centro = project.centro, header.cc = project.cc};
  const auto write = [&] {
    const Lookup row = linea ? find_line(s_, kind, key, *linea) : find_header(s_, kind, key);
    // A row that is not stored ends here with success, before the right to modify is asked for, so
    // the user gets no refusal about a document still being typed.
    if (row != Lookup::found) return answered(s_, row);
    return may_save(true) && update_row(s_, s_.cursor(values.front().column->table()), values,
                                        "Error salvando en el servidor el centro de coste");
  };
  return perform(s_, {.locked = {&header, &lines}, .write = write});
}

}  // namespace compras

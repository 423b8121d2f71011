/*
 * Writes one document's header and lines and gathers in `change_` what the books need to follow.
 * `open` must come first, since the later steps take the document from `key()`, and `post` last,
 * when the change is complete. Rows are found through the session's shared cursors: a lookup
 * places the cursor, and the read or write after it relies on that place. In the server modes
 * numbers come from the server and posting is left to it.
 */
#include "document/document_writer.h"

#include <fmt/core.h>

#include "context/messages.h"
#include "document/posting_due.h"
#include "document/stored_document.h"
#include "session/mirrored_row.h"
#include "session/server_calls.h"
#include "session/user_action.h"

namespace compras {
namespace {

/// False when the server failed to give the number, or it lies outside 1 to `last`.
bool usable(Session& s, Int number, Int last, std::string_view of_what) {
  // A number from a failed call means nothing, so it is rejected without the message about its
  // range.
  if (s.sys_bd_error != 0) return false;
  if (number >= 1 && number <= last) return true;
  f_error(s, fmt::format("El número de {} debe estar entre 1 y {}", of_what, last));
  return false;
}

}  // namespace

TableList DocumentWriter::tables() const {
  return {&header_table(rules_.about.kind), &line_table(rules_.about.kind)};
}

// If the highest number is 41, key 0 tries 42. When 42 turns out to be taken, the call repeats
// with the original key, still 0, and so asks for another number. A number that was given is
// looked up once, and its header, if found, becomes `before`.
bool DocumentWriter::open(DocumentKey key) {
  const bool numbering = key.numero == 0;
  change_ = {{key.serie, numbering ? numera_c(key.serie) : key.numero}};
  if (!usable(s_, change_.key.numero, kLastNumber, "documento")) return false;

  const Lookup header = find_header(s_, rules_.about.kind, change_.key);
  // Missing is a good answer: the document is new and `before` stays empty.
  if (header != Lookup::found) return answered(s_, header);
  // Someone has typed that very number meanwhile: their document must not be overwritten.
  if (numbering) return open(key);
  change_.before = read_header(s_.cursor(header_table(rules_.about.kind)));
  return true;
}

// Gaps are not filled: after 1, 2 and 5 comes 6. Each series of a company counts by itself.
Int DocumentWriter::numera_c(const std::string& serie) {
  const auto& table = header_table(rules_.about.kind);
  if (s_.server_mode()) return danum_sq(s_, table, serie);
  return s_.db.max(table.numero, table.empresa == s_.empresa_actual && table.serie == serie) + 1;
}

Int DocumentWriter::numera_l() {
  const auto& table = line_table(rules_.about.kind);
  if (s_.server_mode()) return dalin_sq(s_, table, key());
  Decimal next = s_.db.max(table.linea, of_document(s_, table, key())) + 1;
  if (leecfg(s_, "DVCLIENTE") == "YSTRA") {
    next += Decimal::leading_number(leecfg(s_, "INCREMENTOLINEA")).abs();
  }
  // The sum is capped before it becomes an `Int`, so a huge increment cannot overflow. The cap is
  // one too high on purpose, for `l_salvar` to refuse.
  return std::min(next, Decimal{kLastLine + 1}).to_int();
}

// The key replaces the header's own series and number, so that the row found and the row written
// are the same document.
bool DocumentWriter::salvar(Header header, const Assignments& also) {
  header.serie = key().serie;
  header.numero = key().numero;
  const auto& table = header_table(header.kind);
  Cursor& row = s_.cursor(table);
  row.find(of_document(s_, table, key()));
  return write(row, edited_columns(header), also, "Error salvando en el servidor la cabecera");
}

bool DocumentWriter::l_salvar(Header header, const Line& line, const Assignments& also) {
  header.serie = key().serie;
  header.numero = key().numero;
  if (!usable(s_, line.linea, kLastLine, "línea")) return false;
  if (!answered(s_, find_line(s_, header.kind, key(), line.linea))) return false;

  Cursor& row = s_.cursor(line_table(header.kind));
  std::optional<Line> before;
  // The old line must be read before `write` changes the row. A new line is recorded with nothing,
  // which tells it from a changed one.
  if (!row.at_end()) before = read_line(row);
  change_.lines.emplace(line.linea, before);
  // When the line moves to another article, the rules must first release the old one. The same
  // article with another quantity skips this.
  if (before && before->article() != line.article() && !rules_.release_line(s_, header, *before)) {
    return false;
  }
  return write(row, edited_columns(header, line), also, "Error salvando en el servidor la linea");
}

bool DocumentWriter::write(Cursor& row, Assignments values, const Assignments& also,
                           std::string_view failure) {
  values.insert(values.end(), also.begin(), also.end());
  // The place of the cursor decides: on a row it is updated, at the end a new one is inserted,
  // which alone is given its `empresa`.
  if (!row.at_end()) return update_row(s_, row, values, failure);
  values.push_back({row.table().find_column("empresa"), s_.empresa_actual});
  return insert_row(s_, row, values, failure);
}

// The line is read and recorded while the row still exists. `stored()` is dereferenced, so `open`
// must have found the header.
bool DocumentWriter::l_borrar(Cursor& row) {
  const Line line = read_line(row);
  change_.lines.emplace(line.linea, line);
  return rules_.release_line(s_, *stored(), line) &&
         erase_row(s_, row, rules_.about.line_not_deleted);
}

// The lines go first, since releasing them needs the header. The first that fails ends the
// deletion, and the action is given up.
bool DocumentWriter::borrar() {
  const DocumentKind kind = rules_.about.kind;
  if (!fetch_lines(s_, kind, key())) return false;
  Cursor& lines = s_.cursor(line_table(kind));
  for (Cursor& line : lines.scan(of_document(s_, line_table(kind), key()))) {
    if (!l_borrar(line)) return false;
  }
  Cursor& header = s_.cursor(header_table(kind));
  header.find(of_document(s_, header_table(kind), key()));
  deleted_ = erase_row(s_, header, rules_.about.header_not_deleted);
  return deleted_;
}

bool DocumentWriter::post(Reposting when) {
  change_.repost = when == Reposting::now;
  if (s_.server_mode()) return true;
  if (!post_change(s_, rules_, change_)) return false;
  // Saving a line, or deleting one of several, leaves the mark. Deleting the document does not,
  // though it also posts with `later`, because `deleted_` is set.
  mark_posting_due(s_, header_table(rules_.about.kind), key(),
                   when == Reposting::later && !deleted_);
  return true;
}

std::vector<Line> DocumentWriter::replaced_lines() const {
  std::vector<Line> lines;
  for (const auto& [linea, before] : change_.lines) {
    if (before) lines.push_back(*before);
  }
  return lines;
}

}  // namespace compras

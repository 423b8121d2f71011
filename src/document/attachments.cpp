/*
 * Opens the memo, picture or sound of a document's header or line and saves what the user changes.
 * `edit_attachment` settles which table and row are meant, and the outcome of the row lookup picks
 * the route. A row not yet stored is edited in the draft, a stored row in local mode is edited
 * under a record lock, and a stored row in a server mode is written to the local table and to the
 * server together. The two stored routes share `edited`, which works on a copy and hands back a
 * single column assignment.
 */
#include "document/attachments.h"

#include "context/messages.h"
#include "mirror/mirrors.h"
#include "platform/ui/dialogs.h"
#include "platform/values/scope_guard.h"

namespace compras {
namespace {

// The wording for one kind of attachment. `lock_notice` belongs to the local route,
// `confirmation`, `saving` and the two messages after it to the server route, and `not_stored` is
// read only for pictures and sounds.
struct Texts {
  std::string_view lock_notice;
  std::string_view status;
  std::string_view confirmation;
  std::string_view saving;
  std::string_view not_sent;
  std::string_view not_committed;
  std::string_view not_stored;
};

// Indexed by the numeric value of `Attachment`, so the entries must keep the order memo, foto,
// sonido.
constexpr Texts kTexts[] = {
    {"Si modifica la nota o comentario bloqueara el fichero\r"
     "y el resto de usuarios no podran actualizar el fichero\r"
     "hasta que Usted termine la edición de la nota o comentario",
     "Indique una nota o comentario a adjuntar a la ficha",
     "Los cambios en el comentario se grabaran inmediatamente. ¿Continuar?", "Grabando...",
     "Error del servidor SQL actualizando el campo memo",
     "Error al grabar campo memo. Operacion no realizada", ""},
    {"Si modifica la imagen bloqueara el fichero y el resto\r"
     "de usuarios no podran actualizar el fichero hasta que\r"
     "Usted termine la edición de la imagen",
     "Adjunte una imagen a la ficha",
     "Los cambios en la imagen se grabaran inmediatamente. ¿Continuar?", "Grabando imagen...",
     "Error del servidor SQL actualizando la imagen",
     "Error al grabar imagen en el servidor. Operacion no realizada",
     "Solo puede adjuntar imagenes a fichas existentes"},
    {"Si modifica el sonido bloqueara el fichero y el resto\r"
     "de usuarios no podran actualizar el fichero hasta que\r"
     "Usted termine la edición del sonido",
     "Adjunte un sonido a la ficha",
     "Los cambios en el sonido se grabaran inmediatamente. ¿Continuar?", "Grabando sonido...",
     "Error del servidor SQL actualizando el sonido",
     "Error al grabar el sonido en el servidor. Operacion no realizada",
     "Solo puede adjuntar sonidos a fichas existentes"},
};

Attachments read_attachments(const Cursor& row, const schema::Attachable& table) {
  return {row[table.memo], row[table.foto], row[table.sonido]};
}

/// One attachment of one row.
class AttachmentEditor {
 public:
  AttachmentEditor(Session& s, const schema::Attachable& table, Attachment which)
      : s_(s), table_(table), which_(which), texts_(kTexts[static_cast<int>(which)]) {}

  // Changes go straight into the draft, so the editor's answer is not needed. In a server mode
  // only the memo can wait in the draft; a picture or sound needs a stored row first.
  void edit_unstored(Attachments& attached) const {
    if (s_.server_mode() && which_ != Attachment::memo) return f_error(s_, texts_.not_stored);
    open_editor(attached);
  }

  void edit_local(Cursor& row) const {
    // Taken before the editor opens and held while it is open, so the user never starts a change
    // that another user's lock would stop.
    auto lock = s_.db.locks().lock_record(table_, row.record());
    if (!lock) {
      return f_error(s_, "El registro esta utilizado por otro usuario.\rREINTENTE MAS TARDE");
    }
    f_error(s_, texts_.lock_notice, Wait::no);
    if (const auto change = edited(row)) row.update({*change});
    // Released by hand, because the lock would otherwise last until the method returns and the
    // next message would be shown too early.
    lock.reset();
    f_error(s_, "Liberado el bloqueo", Wait::no);
  }

  // Confirmation and editing come before the transaction, so none is open while the user is
  // typing.
  void edit_on_server(Cursor& row) const {
    if (!confirma(s_, texts_.confirmation, Answer::si, "salvar.bmp")) return;
    const auto change = edited(row);
    if (!change) return;
    // Serves as both result and message: it stays empty only when the server took the column and
    // committed.
    std::string_view failure;
    s_.db.transact_if([&] {
      const Working notice(s_, texts_.saving);
      row.update({*change});
      if (!mirror_of(table_)->update_column(s_, row, *change->column)) {
        failure = texts_.not_sent;
      } else if (!s_.sys_conexion->commit()) {
        failure = texts_.not_committed;
      }
      // The local update comes first inside the transaction, so a refusal by the server can still
      // undo it.
      return failure.empty();
    });
    if (failure.empty()) return;
    // The result is dropped on purpose: the user is told the first failure, not a second one from
    // the rollback.
    static_cast<void>(s_.sys_conexion->rollback());
    f_error(s_, failure);
  }

 private:
  /// The column's new value, when the user changes it and may.
  std::optional<Assignment> edited(const Cursor& row) const {
    // A copy, so a cancelled editor or a missing right leaves the row as it was.
    Attachments attached = read_attachments(row, table_);
    if (!open_editor(attached)) return std::nullopt;
    // Checked only after the editor closes: a user who may consult but not modify can still look
    // at the attachment, and only a change is refused.
    if (!s_.der_modifica) {
      f_error(s_, "NO PUEDE MODIFICAR REGISTROS");
      return std::nullopt;
    }
    // This assigns nothing to the table description: `=` on a column builds the `Assignment` that
    // `row.update` later takes.
    if (which_ == Attachment::memo) return table_.memo = attached.memo;
    if (which_ == Attachment::foto) return table_.foto = attached.foto;
    return table_.sonido = attached.sonido;
  }

  bool open_editor(Attachments& attached) const {
    ui::Desktop& desktop = *s_.desktop;
    desktop.set_status(texts_.status);
    // Clears the status line on each way out, whichever editor returns.
    const ScopeGuard clear_status([&] { desktop.set_status({}); });
    if (which_ == Attachment::memo) return ui::edit_memo(desktop, "Comentario", attached.memo);
    if (which_ == Attachment::foto) return ui::edit_picture(desktop, "Imagen", attached.foto);
    return ui::edit_sound(desktop, "Sonido", attached.sonido);
  }

  Session& s_;
  const schema::Attachable& table_;
  Attachment which_;
  const Texts& texts_;
};

}  // namespace

void edit_attachment(Draft& draft, Attachment which, bool en_cabecera) {
  Session& s = draft.s;
  if (!s.der_consulta) return;
  if (which != Attachment::memo && s.sys_bd == StorageMode::oracle) {
    return f_error(s, "Esta opcion no esta disponible");
  }
  // On a server, pictures and sounds always belong to the header.
  const bool of_header = en_cabecera || (s.server_mode() && which != Attachment::memo);
  // For example, a sound asked for from a line in a server mode has `en_cabecera` false but still
  // ends on the header table and on `buscar`.
  const schema::Attachable* table = &line_table(draft.header.kind);
  if (of_header) table = &header_table(draft.header.kind);

  const AttachmentEditor editor(s, *table, which);
  // The lookup must come first, as the editor then works on the row where it leaves the shared
  // cursor. When it fails, neither branch runs and nothing opens.
  const Lookup row = of_header ? draft.buscar() : draft.l_buscar();
  if (row == Lookup::missing) {
    editor.edit_unstored(of_header ? draft.header_attachments : draft.line_attachments);
  } else if (row == Lookup::found) {
    s.server_mode() ? editor.edit_on_server(s.cursor(*table)) : editor.edit_local(s.cursor(*table));
  }
}

AttachmentMarks attachment_marks(const Draft& draft) {
  const auto& table = header_table(draft.header.kind);
  // No search is made here: the answer depends on where the shared header cursor already stands.
  const Cursor& row = draft.s.cursor(table);
  const Attachments has = row.at_end() ? draft.header_attachments : read_attachments(row, table);
  return {!is_empty(has.memo), !has.foto.empty(), !has.sonido.empty()};
}

}  // namespace compras

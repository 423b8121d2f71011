// The data form's notes, pictures and sounds.

#include "context/messages.h"
#include "formsdv/base/message_box.h"
#include "formsdv/data/frmbasicodatos.h"
#include "formsdv/dialogs/text_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/values/scope_guard.h"
#include "session/user_action.h"

namespace compras::forms {

// Memos, pictures and sounds

void FrmBasicoDatos::ModMemo() {
  // With no main table there is nothing to annotate, and in edit mode the request is dropped
  // silently.
  if (lEditMode || !tabla_principal) return;
  if (!lPermisoModificacion) {
    return message_box(app, "No tiene permiso para modificar registros", s.sys_apli,
                       Icon::information);
  }
  // A memo on the lines wins while the user is in them. Otherwise the header's memo is used,
  // through its own field if that can take the focus, and through the dialog if not.
  if (lEnLinea && tabla_lineas && tabla_lineas->find_column("memo")) {
    FrmDaMemo(*this, cTablaLineas + ".memo").run();
  } else if (Control* memo = find("Edtcampomemo1"); memo && memo->can_take_focus()) {
    // Moving the focus completes the request, so the refresh below is left to the dialog branches.
    memo->set_focus();
    return;
  } else if (tabla_principal->find_column("memo")) {
    FrmDaMemo(*this, cTablaPrincipal + ".memo").run();
  }
  refresh();
}

// False means the request was refused before a file was chosen. True also covers a user who
// cancels the choice and a file that gives no attachment.
bool FrmBasicoDatos::attachment(const AnyColumn& column, std::string_view what) {
  if (lEditMode) return false;
  const bool picture = what == "Foto";
  if (s.sys_bd == StorageMode::oracle) {
    f_error(s, "Esta opcion no esta disponible");
    return false;
  }
  if (!lPermisoModificacion) {
    message_box(app, "No tiene permiso para modificar registros", s.sys_apli, Icon::information);
    return false;
  }
  s.desktop->set_status(picture ? "Adjunte una imagen a la ficha" : "Adjunte un sonido a la ficha");
  // The guard empties the status bar on every return from here on, refusals and cancellations
  // included.
  const ScopeGuard clear([this] { s.desktop->set_status({}); });
  WorkRow& row = lEnLinea && lineas() ? lineas()->current() : cabecera();
  // Only in server mode must the row be stored already. Elsewhere a new row can take the file and
  // hold it in its buffer.
  if (s.server_mode() && row.appended()) {
    message_box(app,
                picture ? "Sólo se puede adjuntar la Imagen a Fichas existentes"
                        : "Solo puede adjuntar sonidos a fichas existentes",
                picture ? "Foto" : "sonido", Icon::stop);
    return false;
  }
  const auto file = s.desktop->choose_file(
      picture ? "Imagen" : "Sonido",
      picture ? "Imágenes (*.png *.jpg *.bmp)" : "Sonidos (*.wav *.mp3 *.ogg)");
  if (!file) return true;
  std::optional<Blob> attachment = ui::read_attachment(*s.desktop, *file, picture);
  if (!attachment) return true;
  row.set(column, std::move(*attachment));
  // An appended row has no stored record to update, so its file stays in the row.
  if (!row.appended()) {
    Cursor& stored = tabla(row.table());
    const Mirror* mirror = &row.table() == tabla_principal ? sys_f_sql : sys_fl_sql;
    static_cast<void>(perform(s, {.write = [&] {
                                if (!stored.go_to(row.record())) return false;
                                // Just this one column is written, so other edits pending in the
                                // row remain pending. In server mode the write counts as done only
                                // if the mirror's update was also sent.
                                stored.update({{&column, row[column]}});
                                return !s.server_mode() || !mirror ||
                                       sent(s, mirror->update_column(s, stored, column),
                                            picture
                                                ? "Error del servidor SQL actualizando la imagen"
                                                : "Error del servidor SQL actualizando el sonido");
                              }}));
  }
  refresh();
  return true;
}

bool FrmBasicoDatos::ModFoto() {
  // In the lines only the lines table is asked for the column. Unlike ModMemo(), this does not
  // fall back on the header.
  const Table* table = lEnLinea && tabla_lineas ? tabla_lineas : tabla_principal;
  const AnyColumn* foto = table ? table->find_column("foto") : nullptr;
  return foto && attachment(*foto, "Foto");
}

// Works as ModFoto() does, and likewise returns false when the table has no such column.
bool FrmBasicoDatos::ModSonido() {
  const Table* table = lEnLinea && tabla_lineas ? tabla_lineas : tabla_principal;
  const AnyColumn* sonido = table ? table->find_column("sonido") : nullptr;
  return sonido && attachment(*sonido, "Sonido");
}

}  // namespace compras::forms

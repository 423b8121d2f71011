// The data form's saving and deleting of the header, and its new and undone records.

#include "context/messages.h"
#include "formsdv/base/message_box.h"
#include "formsdv/controls/page_frame.h"
#include "formsdv/data/frmbasicodatos.h"
#include "formsdv/data/frmbasicodatos_parts.h"
#include "platform/ui/desktop.h"
#include "session/lookups.h"
#include "session/mirrored_row.h"
#include "session/user_action.h"

namespace compras::forms {

using namespace data_form;

// Saving and deleting

bool FrmBasicoDatos::refuse_in_edit_mode() {
  // True tells the caller to stop; the notice does not wait for an answer.
  if (!lEditMode) return false;
  s.desktop->wait_window_nowait("Está en MODO EDICION, no puede AÑADIR registros");
  return true;
}

bool FrmBasicoDatos::WriteBuffer() {
  Control* active = active_control();
  // With no active control, or with a grid active, there is no buffer to write here and the answer
  // is success.
  if (!active || active->kind() == Kind::grid) return true;
  return active->write_buffer();
}

bool FrmBasicoDatos::write_buffer_on_shown_header() {
  // Writing the buffer can bring another record into the form, for instance when the pending text
  // is a key. Comparing the record before and after keeps a save or a deletion from falling on a
  // header the user had not been looking at.
  const RecordId shown = cabecera().record();
  return WriteBuffer() && cabecera().record() == shown;
}

Values FrmBasicoDatos::clave_mostrada() const {
  Values key;
  for (const AnyColumn& column : clave) key.push_back(cabecera()[column]);
  return key;
}

std::string FrmBasicoDatos::ok_salvar() {
  // An empty text means that the key is acceptable. One empty part is enough to refuse, while a
  // form without key columns passes, since there is no part to test.
  const Values key = clave_mostrada();
  if (std::ranges::any_of(key, [](const Value& part) { return is_empty(part); })) {
    return "Falta el código";
  }
  return ok_clave_nueva(key);
}

std::string FrmBasicoDatos::ok_clave_nueva(const Values& key) {
  // Only a record being added can clash with a stored key, so an existing one is not looked up.
  if (!lAnadiendo() || clave.empty()) return {};
  Cursor& row = tabla(*tabla_principal);
  const Lookup stored = find_row_by_key(s, row, key);
  // A lookup that failed is refused as well: it does not prove that the key is free.
  if (stored == Lookup::failed) return "El servidor SQL no responde";
  return stored == Lookup::found ? "Ya existe un registro con ese código" : "";
}

// False means stopped before writing, by a check or by the user's answer. Once the question is
// accepted the result is true even if the write failed, with the reason shown by message where
// there is one.
bool FrmBasicoDatos::SalvarDatos() {
  if (refuse_in_edit_mode() || !tabla_principal) return false;
  if (!write_buffer_on_shown_header()) return false;
  // Taken once, so that the permission, the kind of write and the entry in altas_ rest on the same
  // answer.
  const bool adding = lAnadiendo();
  if (adding ? !lPermisoAlta : !lPermisoModificacion) {
    message_box(
        app,
        adding ? "No tiene Permiso para Dar Altas" : "No tiene permiso para modificar registros",
        s.sys_apli, Icon::information);
    return false;
  }
  if (refuse_out_of_domain(cabecera())) return false;
  if (!question_box(app, "¿Salvar este registro?", "Salvar Datos", Icon::question)) return false;

  if (oCapa) {
    // Two results count: in_layer tells whether the transaction went through, saved what
    // Salvar_Cabecera returned. The form is cleared only when both are true.
    bool saved = false;
    if (!in_layer([&] { saved = oCapa->Salvar_Cabecera(); }, kNotSaved,
                  "Errores, datos NO Salvados")) {
      return true;
    }
    if (saved) {
      oCapa->Limpia();
      Refresca_Grid();
      RefresBH();
      refresh();
      PrimerCampo();
    }
    return true;
  }

  std::string refusal;
  Cursor& row = tabla(*tabla_principal);
  const bool done = perform(
      s, {.write = [&] { return write_header(row, adding, refusal); }, .failure = kNotSaved});
  if (!done) {
    if (!refusal.empty()) {
      message_box(app, refusal, "Errores, datos NO Salvados", Icon::exclamation);
    }
    return true;
  }
  // The key has to be read before Limpia blanks the header, or the blank key would be noted.
  if (adding) altas_.push_back(clave_mostrada());
  main_->stored(row.record());
  RefresBH();
  Limpia();
  PrimerCampo();
  return true;
}

bool FrmBasicoDatos::write_header(Cursor& row, bool adding, std::string& refusal) {
  // The key is checked inside the transaction, next to the insert that depends on it.
  refusal = ok_salvar();
  if (!refusal.empty()) return false;
  const Assignments values = main_->assignments();
  Written written = Written::gone;  // Another user may have deleted it since it was shown.
  if (adding) {
    written = insert_new_row(s, row, values, kNotSaved, sys_f_sql);
  } else if (row.go_to(main_->record())) {
    // A stored record keeps its key. The edit is compared with the stored row before anything is
    // altered.
    if (key_changed(*main_, row, clave)) return refuse(refusal, kKeyKept);
    // This must come before the update, while the row still holds the stored values that are to be
    // taken back. Imputa follows once the new values are written.
    if (!s.server_mode()) desimputa(row);
    written = update_stored_row(s, row, values, kNotSaved, sys_f_sql);
  }
  if (written == Written::failed) return false;
  if (written != Written::done) return refuse(refusal, why_not_written(written));
  Imputa();
  return true;
}

// The step returns nothing, so its success is read from cErrores: a text there makes the
// transaction fail.
bool FrmBasicoDatos::in_layer(const std::function<void()>& step, std::string_view failure,
                              std::string_view errors_title) {
  const bool done = perform(s, {.write =
                                    [&] {
                                      step();
                                      return oCapa->cErrores.empty();
                                    },
                                .failure = failure});
  // Incidents accompany a success. The layer's errors are shown only while sys_bd_error is 0, so
  // they are not added to a database error.
  if (done && !oCapa->cIncidencias.empty()) {
    message_box(app, oCapa->cIncidencias, "Incidencias", Icon::information);
  } else if (!done && s.sys_bd_error == 0 && !oCapa->cErrores.empty()) {
    message_box(app, oCapa->cErrores, errors_title, Icon::exclamation);
  }
  return done;
}

std::string FrmBasicoDatos::ok_borrar() {
  // A table without key columns has no key to look for in others, so in_use is not asked.
  return clave.empty() ? std::string() : in_use(s, *tabla_principal, clave_mostrada());
}

// Runs in the transaction Borra opens; returning false at a step gives up the whole deletion.
// stored_line asks for the user's current line to be erased along with the header.
bool FrmBasicoDatos::erase_header(Cursor& row, bool stored_line, std::string& refusal) {
  if (!row.go_to(main_->record())) return refuse(refusal, kRowGone);
  refusal = ok_borrar();
  if (!refusal.empty()) return false;
  // What is taken back is what was stored, not the edit.
  if (!s.server_mode()) desimputa(row);
  if (stored_line && !erase_stored_line()) return false;
  BorraOtras();
  // The steps above may have moved the cursor, so it is placed on the header again before the row
  // is read and erased.
  if (!row.go_to(main_->record())) return refuse(refusal, kRowGone);
  Values key;
  // Read from the stored row, as the key on screen may have been edited, and before the erasure,
  // as the details are found by it afterwards.
  for (const AnyColumn& column : clave) key.push_back(row.value(column));
  const Written erased = erase_stored_row(s, row, kNotDeleted, sys_f_sql);
  if (erased == Written::failed) return false;
  if (erased == Written::gone) return refuse(refusal, kRowGone);
  // What belongs to the row goes with it: its lines, whether or not the user's was named.
  return clave.empty() || erase_details(s, *tabla_principal, key, kNotDeleted);
}

// As in SalvarDatos, true means that the user confirmed, not that the record was deleted.
bool FrmBasicoDatos::Borra() {
  if (refuse_in_edit_mode() || !tabla_principal) return false;
  if (!write_buffer_on_shown_header()) return false;
  if (!lPermisoBaja) {
    message_box(app, "No tiene permiso para borrar registros", s.sys_apli, Icon::information);
    return false;
  }
  if (!question_box(app, "¿Borrar este registro?", "Proceso IRREVERSIBLE", Icon::question,
                    Answer::no)) {
    // Declining does more than stop: it also calls TRevert and redraws the form.
    TRevert();
    refresh();
    return false;
  }
  if (oCapa) {
    if (in_layer([&] { oCapa->Borrar_cabecera(); }, kNotDeleted, "Errores, datos NO Borrados")) {
      oCapa->Limpia();
    }
  } else if (!main_->appended()) {
    // The user's line goes with the header when they say so. They are asked before the
    // transaction opens, so that none waits for them.
    const bool with_line =
        lines_ && question_box(app, "¿Borrar esta Línea?", "Proceso IRREVERSIBLE", Icon::question,
                               Answer::no);
    // A line that was never stored has no row to erase, so it does not count even if the user said
    // yes.
    const bool stored_line = with_line && !lines_->current().appended();
    std::string refusal;
    Cursor& row = tabla(*tabla_principal);
    const bool done = perform(s, {.write = [&] { return erase_header(row, stored_line, refusal); },
                                  .failure = kNotDeleted});
    if (!done && !refusal.empty()) {
      message_box(app, refusal, "Errores, datos NO Borrados", Icon::exclamation);
    }
    // After a refusal the record stays on show; the refreshes below run in either case.
    if (done) Limpia();
  } else {
    // The header was never stored, so blanking the form is all there is to delete.
    Limpia();
  }
  refresh();
  Refresca_Grid();
  RefresBH();
  PrimerCampo();
  return true;
}

void FrmBasicoDatos::Add() {
  if (!lPermisoAlta) return f_error(s, "No tiene Permiso para Dar Altas");
  if (refuse_in_edit_mode()) return;
  // The result is dropped on purpose: the form is redrawn whatever it was.
  static_cast<void>(ReciclaEn(cTablaPrincipal));
  refresh();
}

// A new header starts out in the current company if its table has an "empresa" column; otherwise
// no values are preset.
Assignments FrmBasicoDatos::valores_nuevos() {
  Assignments values;
  if (const AnyColumn* empresa = tabla_principal->find_column("empresa")) {
    values.push_back({empresa, s.empresa_actual});
  }
  return values;
}

void FrmBasicoDatos::Limpia() {
  if (lEditMode) {
    s.desktop->wait_window_nowait("Está en MODO EDICION, no puede AÑADIR registros.");
    return;
  }
  if (oCapa) {
    oCapa->Limpia();
    if (!oCapa->cIncidencias.empty()) f_error(s, oCapa->cIncidencias);
    Refresca_Grid();
  } else {
    // The header is blanked before the new line is started, because enlace_mostrado reads the key
    // from it. The other way round, the new line would be tied to the previous header.
    if (main_) main_->blank(valores_nuevos());
    if (lines_) {
      lines_->set_rows({});
      lines_->start_new(enlace_mostrado());
    }
  }
  refresh();
}

void FrmBasicoDatos::DoLosOK() { OKS_Defecto(); }

}  // namespace compras::forms

// The data form's lines: their grid, and their saving and deleting.

#include "context/messages.h"
#include "formsdv/base/message_box.h"
#include "formsdv/controls/text_box.h"
#include "formsdv/data/frmbasicodatos.h"
#include "formsdv/data/frmbasicodatos_parts.h"
#include "platform/ui/desktop.h"
#include "session/lookups.h"
#include "session/mirrored_row.h"
#include "session/user_action.h"

namespace compras::forms {

using namespace data_form;

// Lines

std::vector<RowSource::Field> FrmBasicoDatos::line_fields() const {
  // A column shows as the line's field of it does, else by its own picture.
  std::map<std::string, Picture, std::less<>> typed_as;
  // Only text boxes bound to the lines' table count, and emplace keeps the first picture if two
  // boxes show the same column.
  for (Control* each : descendants()) {
    const auto* box = dynamic_cast<TextBox*>(each);
    if (box && table_part(box->ctrlsource) == tabla_lineas->name()) {
      if (const AnyColumn* column = column_named(*tabla_lineas, box->ctrlsource)) {
        typed_as.emplace(column->name(), box->picture());
      }
    }
  }
  std::vector<RowSource::Field> fields;
  for (const AnyColumn& column : tabla_lineas->columns()) {
    const auto typed = typed_as.find(column.name());
    fields.push_back(
        {column.name(), typed != typed_as.end() ? typed->second : column.picture(), column.type()});
  }
  return fields;
}

// Without a layer, a grid or a list of grid columns this does nothing, so callers need not test
// for them. curgrid is read only after Traer_lineas has run.
void FrmBasicoDatos::Refresca_Grid() {
  if (cLista_campos_grid.empty() || !oCapa || myGrid == nullptr) return;
  oCapa->Traer_lineas();
  myGrid->set_rows(RowSource::of(line_fields(), oCapa->curgrid));
  myGrid->refresh();
}

// False means that a check or the user stopped the save before it began. After that the result is
// true even if the write fails, so it does not tell whether the lines were stored.
bool FrmBasicoDatos::SalvarDatosLineas() {
  if (refuse_in_edit_mode() || !lineas()) return false;
  // Text still being typed has to reach the line first, or the domain check and the save would
  // work on the old value.
  if (!WriteBuffer()) return false;
  if (!lPermisoLinea()) {
    message_box(app, "No tiene permiso para modificar registros", s.sys_apli, Icon::information);
    return false;
  }
  if (refuse_out_of_domain(lineas()->current())) return false;
  if (!question_box(app, "¿Salvar las Líneas?", "Salvara Datos", Icon::question)) return false;
  if (!OKSalvarLineas()) return false;
  if (oCapa) {
    // A new internal line is begun only after a successful save, whereas the grid is reloaded in
    // both cases.
    if (in_layer([&] { oCapa->Salvar_Linea(); }, kNotSaved, "Errores, datos NO Salvados")) {
      Despues_salvar_linea();
      oCapa->Empezar_interno_Linea();
    }
    Refresca_Grid();
    refresh();
    return true;
  }
  save_lines_without_layer();
  refresh();
  return true;
}

// Pairs link column k of the lines with key column k of the header on show, so the two lists must
// be in the same order. The shorter one sets the length: two link columns and three key columns
// give two assignments.
Assignments FrmBasicoDatos::enlace_mostrado() const {
  Assignments link;
  if (!main_) return link;
  for (std::size_t k = 0; k < enlace_lineas.size() && k < clave.size(); ++k) {
    link.push_back({&enlace_lineas[k].get(), (*main_)[clave[k]]});
  }
  return link;
}

// A header not yet stored gets an empty set of lines without reading the table. In both cases a
// new line is started that already carries the header's key.
void FrmBasicoDatos::load_lines_without_layer() {
  if (!lines_ || enlace_lineas.empty()) return;
  std::vector<WorkRow> rows;
  if (!main_->appended()) {
    if (s.server_mode() && sys_f_sql &&
        !sys_f_sql->fetch_lines(s, *tabla_lineas, clave_mostrada())) {
      f_error(s, "El servidor SQL no responde");
    }
    Cursor& row = tabla(*tabla_lineas);
    const Condition of_header = matching(enlace_mostrado());
    auto scan = orden_lineas ? row.scan(of_header, *orden_lineas) : row.scan(of_header);
    for (Cursor& line : scan) rows.emplace_back(*tabla_lineas).load(line);
  }
  lines_->set_rows(std::move(rows));
  lines_->start_new(enlace_mostrado());
}

// Every line that is new or changed is written and sent, in one transaction: all or none.
bool FrmBasicoDatos::save_lines_without_layer() {
  // keep() comes before modified() is asked. With nothing changed the save counts as done and
  // opens no transaction.
  lines_->keep();
  const std::vector<std::size_t> changed = lines_->modified();
  if (changed.empty()) return true;
  std::vector<WorkRow>& rows = lines_->rows();
  const Assignments link = enlace_mostrado();
  std::vector<RecordId> records;
  std::string refusal;
  const bool done = perform(s, {.write =
                                    [&] {
                                      // Starting empty keeps records[k] paired with changed[k]
                                      // after the step.
                                      records.clear();
                                      if (!header_still_stored(refusal)) return false;
                                      for (const std::size_t place : changed) {
                                        // The link is set and written on a copy, so a refused
                                        // transaction leaves the buffer's lines as they were,
                                        // still to be saved.
                                        WorkRow line = rows[place];
                                        for (const Assignment& part : link)
                                          line.set(*part.column, part.value);
                                        if (!write_line(line, refusal)) return false;
                                        // Taken straight after the write, because the next line
                                        // moves the same cursor.
                                        records.push_back(tabla(*tabla_lineas).record());
                                      }
                                      return true;
                                    },
                                .failure = kNotSaved});
  if (!done) {
    if (!refusal.empty()) {
      message_box(app, refusal, "Errores, datos NO Salvados", Icon::exclamation);
    }
    return false;
  }
  // Only now that the transaction is done do the buffer's lines learn their records. With changed
  // = {0, 3}, rows[0] takes records[0] and rows[3] takes records[1].
  for (std::size_t k = 0; k < changed.size(); ++k) {
    WorkRow& line = rows[changed[k]];
    for (const Assignment& part : link) line.set(*part.column, part.value);
    line.stored(records[k]);
  }
  lines_->start_new(link);
  return true;
}

// Lines cannot be stored under a header that is itself unsaved or that has been deleted since it
// was shown. This runs inside the lines' transaction, before the first line is written.
bool FrmBasicoDatos::header_still_stored(std::string& refusal) {
  if (main_->appended()) return refuse(refusal, "Salve antes la cabecera");
  Cursor& header = tabla(*tabla_principal);
  const Lookup stored = s.server_mode() && sys_f_sql
                            ? hold_row_by_key(s, header, key_columns(), clave_mostrada())
                            : (header.go_to(main_->record()) ? Lookup::found : Lookup::missing);
  if (stored == Lookup::missing) return refuse(refusal, kRowGone);
  // A lookup that failed gives false with the refusal left empty, so the caller adds no message of
  // its own.
  return stored == Lookup::found;
}

// A new line is inserted; a stored one is updated if its record can still be reached, and
// otherwise counts as gone.
bool FrmBasicoDatos::write_line(const WorkRow& line, std::string& refusal) {
  Cursor& row = tabla(*tabla_lineas);
  const Assignments values = line.assignments();
  const Written written = line.appended() ? insert_new_row(s, row, values, kNotSaved, sys_fl_sql)
                          : row.go_to(line.record())
                              ? update_stored_row(s, row, values, kNotSaved, sys_fl_sql)
                              : Written::gone;
  if (written == Written::failed) return false;
  return written == Written::done || refuse(refusal, why_not_written(written, true));
}

// Either permission is enough here, deletion or modification, whereas Borra insists on
// lPermisoBaja for the header.
void FrmBasicoDatos::BorraLineas() {
  if (refuse_in_edit_mode() || !lineas()) return;
  if (!lPermisoBaja && !lPermisoModificacion) {
    return message_box(app, "No tiene permiso para borrar registros", s.sys_apli,
                       Icon::information);
  }
  if (!question_box(app, "¿Borrar esta Línea?", "Proceso IRREVERSIBLE", Icon::question,
                    Answer::no)) {
    return;
  }
  if (oCapa) {
    if (in_layer([&] { oCapa->Borrar_Linea(); }, kNotDeleted, "Errores, datos NO borrados")) {
      oCapa->Empezar_interno_Linea();
      refresh();
    }
    Refresca_Grid();
    return;
  }
  delete_line_without_layer();
  refresh();
}

// A line that was never stored is just dropped from the buffer. A stored one leaves the buffer
// only once its transaction has succeeded, so after a failure it is still on show.
bool FrmBasicoDatos::delete_line_without_layer() {
  if (lines_->current().appended()) {
    lines_->erase_current();
    return true;
  }
  const bool done =
      perform(s, {.write = [this] { return erase_stored_line(); }, .failure = kNotDeleted});
  if (done) lines_->erase_current();
  return done;
}

// Opens no transaction of its own: delete_line_without_layer and erase_header call it from inside
// theirs.
bool FrmBasicoDatos::erase_stored_line() {
  Cursor& row = tabla(*tabla_lineas);
  if (!row.go_to(lines_->current().record())) return false;
  // The server goes first; if it does not take the deletion, the local row is left in place.
  if (s.server_mode() && sys_fl_sql && !sent(s, sys_fl_sql->erase(s, row), kNotDeleted)) {
    return false;
  }
  row.erase();
  return true;
}

}  // namespace compras::forms

/*
 * Finds, walks through, saves and deletes a header row and the lines under it. The user edits
 * copies, cabecera and lineas, while cursors reach the stored rows; in server mode a table with a
 * mirror is brought up from the server first. Loading goes in a fixed order: the header, then its
 * lines, then a new line that takes its link from the header's key. Saving and deleting first
 * clear cErrores and then leave there the reason for any refusal.
 */
#include "formsdv/data/business_layer.h"

#include <fmt/core.h>

#include "mirror/mirrors.h"
#include "platform/values/text.h"
#include "session/eje_sql.h"
#include "session/lookups.h"
#include "session/mirrored_row.h"

namespace compras::forms {
namespace {

constexpr std::string_view kNotSaved = "Error Salvando en el Servidor SQL";
constexpr std::string_view kNotDeleted = "Error borrando en el servidor SQL";

Assignments pairs(const ColumnList& columns, const Values& values) {
  Assignments key;
  // Stops at the shorter of the two, so a partial key pairs only its leading columns.
  for (std::size_t k = 0; k < columns.size() && k < values.size(); ++k) {
    key.push_back({&columns[k].get(), values[k]});
  }
  return key;
}

const Index* local_order(const Table& table, std::size_t index) {
  // An index past the last falls back to the first; the table must have at least one.
  const auto& indexes = table.indexes();
  return index < indexes.size() ? indexes[index] : indexes.front();
}

}  // namespace

Lookup find_row_by_key(Session& s, Cursor& row, const Values& key) {
  const Mirror* mirror = mirror_of(row.table());
  if (s.server_mode() && mirror != nullptr) return mirror->refresh(s, row, key);
  const Condition where = mirror != nullptr ? mirror->of_key(key) : Condition{};
  // This local search answers only found or missing; a failed lookup can come only from the
  // server's side.
  return row.find(where) ? Lookup::found : Lookup::missing;
}

Lookup hold_row_by_key(Session& s, Cursor& row, const ColumnList& key_columns, const Values& key) {
  if (s.server_mode() && mirror_of(row.table()) != nullptr) {
    // Writing the row as it is holds it, in every dialect, until the transaction ends.
    const std::string& first = key_columns.front().get().quoted_name();
    const sql::Result held = eje_sql(s,
                                     fmt::format("UPDATE {} SET {}={} WHERE {}", row.table().name(),
                                                 first, first, equal_to_bound(key_columns)),
                                     key);
    if (!held) return Lookup::failed;
    // No row changed means that none has this key any more, which differs from a statement that
    // failed.
    if (held.changed_rows == 0) return Lookup::missing;
  }
  // Read after the hold, so the caller sees the row as it is while nobody else can change it.
  return find_row_by_key(s, row, key);
}

Lookup move_row(Session& s, Cursor& row, Direction direction, std::size_t index) {
  const Mirror* mirror = mirror_of(row.table());
  if (s.server_mode() && mirror != nullptr) {
    const bool from_start = direction == Direction::primero || direction == Direction::ultimo;
    // The two ends need no starting place, and a cursor past the end has none to give, so both
    // send an empty one.
    const Values from = from_start || row.at_end() ? Values{} : mirror->place_of(row, index);
    return mirror->navigate(s, row, direction, index, from);
  }
  const RecordId shown = row.record();
  const AnyColumn* empresa = row.table().find_column("empresa");
  // Sets the order and keeps to the current company's rows, where the table has that column, while
  // this function runs.
  const ScopedView view(
      row, local_order(row.table(), index),
      empresa != nullptr ? compare(*empresa, Comparison::equal, s.empresa_actual) : Condition{});
  bool found = false;
  // Record 0 is no row: from there the next row is the first, and the previous one is the last.
  if (direction == Direction::primero || (shown == 0 && direction == Direction::siguiente)) {
    found = row.first();
  } else if (direction == Direction::ultimo || (shown == 0 && direction == Direction::anterior)) {
    found = row.last();
  } else if (direction == Direction::siguiente) {
    found = row.next();
  } else {
    found = row.previous() && row.record() != 0;
  }
  if (!found) {
    // A step that finds nothing puts the cursor back, so the caller still stands on the row it was
    // showing.
    if (shown != 0) row.go_to(shown);
    return Lookup::missing;
  }
  return Lookup::found;
}

CapaGenerica::CapaGenerica(Session& session, LayerTables described)
    : s(session), tables(std::move(described)), cabecera(tables.header) {
  if (tables.lines) lineas.emplace(*tables.lines);
  // Comes after lineas is made, since it also empties the lines and starts a new one.
  Limpia();
}

void CapaGenerica::PonerPermisos(bool alta, bool baja, bool modificacion) {
  alta_ = alta;
  baja_ = baja;
  modificacion_ = modificacion;
}

Values CapaGenerica::key() const {
  Values key;
  for (const AnyColumn& column : tables.key) key.push_back(cabecera[column]);
  return key;
}

// Answers false so that a bool method can return it directly; the void ones cast it away.
bool CapaGenerica::fail(std::string why) {
  cErrores = std::move(why);
  return false;
}

// Checks the permission, the key and the row's own rules before it touches storage, then looks for
// a clash of keys, and writes last. The work copy learns its record only once the write is done,
// so a failed save leaves it as it was and it can be tried again.
bool CapaGenerica::Salvar_Cabecera() {
  cErrores.clear();
  cIncidencias.clear();
  const bool adding = cabecera.appended();
  if (adding ? !alta_ : !modificacion_) {
    return fail(adding ? "No tiene Permiso para Dar Altas"
                       : "No tiene permiso para modificar registros");
  }
  const Values shown = key();
  if (std::ranges::any_of(shown, [](const Value& part) { return is_empty(part); })) {
    return fail("Falta el código");
  }
  if (std::string why = check(); !why.empty()) return fail(std::move(why));

  Cursor& row = cFich_cabecera();
  const Lookup stored = find_row_by_key(s, row, shown);
  if (stored == Lookup::failed) return fail("El servidor SQL no responde");
  if (adding && stored == Lookup::found) return fail("Ya existe un registro con ese código");
  // Tells a changed key from a row of its own. Say record 7 is changed from A to B: if record 9
  // holds B, the code is taken; if nobody does, record 7 is reached by its number and its stored
  // key A shows that the key was changed.
  if (!adding && (stored != Lookup::found || row.record() != cabecera.record())) {
    if (stored == Lookup::found) return fail("Ya existe un registro con ese código");
    if (!row.go_to(cabecera.record())) return fail("El registro ya no existe");
    // The row is stored under another key: it keeps the one that its documents know it by.
    if (key_changed(cabecera, row, tables.key)) return fail(std::string(kKeyKept));
  }
  const Assignments values = cabecera.assignments();
  const Mirror* mirror = mirror_of(tables.header);
  const Written written = adding ? insert_new_row(s, row, values, kNotSaved, mirror)
                                 : update_stored_row(s, row, values, kNotSaved, mirror);
  if (written != Written::done) return fail(why_not_written(written));
  cabecera.stored(row.record());
  // Remembered for may_store_line(), which lets a user who may only add put lines under a header
  // added here.
  if (adding) added_.push_back(shown);
  return after_save();
}

std::string CapaGenerica::in_use() { return compras::in_use(s, tables.header, key()); }

// Needs the permission, a stored header and no use of it elsewhere, in that order. The header goes
// first and its details follow only if that worked.
void CapaGenerica::Borrar_cabecera() {
  cErrores.clear();
  cIncidencias.clear();
  if (!baja_) return static_cast<void>(fail("No tiene permiso para borrar registros"));
  if (!Existe_cabecera()) return static_cast<void>(fail("El registro no está grabado"));
  if (std::string why = in_use(); !why.empty()) return static_cast<void>(fail(std::move(why)));
  Cursor& row = cFich_cabecera();
  const Values shown = key();
  // The row is looked up again because it may have been deleted since it was shown; that is
  // reported as gone, not as a server error.
  const Written erased = find_row_by_key(s, row, shown) == Lookup::found
                             ? erase_stored_row(s, row, kNotDeleted, mirror_of(tables.header))
                             : Written::gone;
  if (erased != Written::done) {
    return static_cast<void>(
        fail(erased == Written::gone ? std::string(kRowGone) : std::string(kNotDeleted)));
  }
  // Its lines, and whatever else is its own, go with it.
  if (!erase_details(s, tables.header, shown, kNotDeleted)) {
    static_cast<void>(fail(std::string(kNotDeleted)));
  }
}

// Pairs by position, so tables.link must list its columns in the same order as tables.key.
Assignments CapaGenerica::line_key() const { return pairs(tables.link, key()); }

void CapaGenerica::Salvar_Linea() {
  cErrores.clear();
  cIncidencias.clear();
  if (!lineas) return;
  if (!Existe_cabecera()) return static_cast<void>(fail("Salve antes la cabecera"));
  WorkRow& line = lineas->current();
  if (!may_store_line())
    return static_cast<void>(fail("No tiene permiso para modificar registros"));
  // Another user may have deleted the header since it was shown, or be storing a line under it:
  // a line goes only under one that is stored now, and one at a time.
  if (const Lookup header = hold_row_by_key(s, cFich_cabecera(), tables.key, key());
      header != Lookup::found) {
    return static_cast<void>(
        fail(header == Lookup::missing ? std::string(kRowGone) : "El servidor SQL no responde"));
  }
  if (std::string why = check_line(); !why.empty()) return static_cast<void>(fail(std::move(why)));
  // The link is written over whatever the line held, so it is stored under the header shown.
  for (const Assignment& part : line_key()) line.set(*part.column, part.value);
  Cursor& row = s.cursor(*tables.lines, "abmc");
  const Mirror* mirror = mirror_of(*tables.lines);
  // Stays so when the line's record can no longer be reached, and is then reported as a deleted
  // line.
  Written written = Written::gone;
  if (line.appended()) {
    // The number is the line's only once it is stored: saved again, it takes a new one.
    WorkRow numbered = line;
    if (!number_new_line(numbered)) return static_cast<void>(fail("El servidor SQL no responde"));
    written = insert_new_row(s, row, numbered.assignments(), kNotSaved, mirror);
    if (written == Written::done) line = numbered;
  } else if (row.go_to(line.record())) {
    written = update_stored_row(s, row, line.assignments(), kNotSaved, mirror);
  }
  if (written != Written::done) {
    return static_cast<void>(fail(why_not_written(written, true)));
  }
  line.stored(row.record());
}

bool CapaGenerica::may_store_line() const {
  // Permission to modify covers any line. Permission to add covers only a new line, under a header
  // whose key was added here.
  return modificacion_ || (alta_ && !Existe_linea() && added(key()));
}

// Expects the header to be held already, as Salvar_Linea() does, or two users could read the same
// highest number. A line that already has a number keeps it.
bool CapaGenerica::number_new_line(WorkRow& line) {
  if (tables.line_number == nullptr || line.get(*tables.line_number) != 0) return true;
  // The number is taken from what is stored now, which may hold lines that another user added.
  const sql::Result last =
      eje_sql(s,
              fmt::format("SELECT MAX({}) FROM {} WHERE {}", tables.line_number->name(),
                          tables.lines->name(), equal_to_bound(tables.link)),
              key());
  if (!last) return false;
  const Value& highest = last.scalar();
  // MAX over no rows is NULL, so the first line gets 1; after a highest of 7 comes 8.
  line.set(*tables.line_number, (is_null(highest) ? Int(0) : as<Int>(highest)) + 1);
  return true;
}

void CapaGenerica::Borrar_Linea() {
  cErrores.clear();
  cIncidencias.clear();
  if (!lineas || !Existe_linea()) return;
  // Either permission is enough, since removing a line also modifies its document.
  if (!baja_ && !modificacion_) {
    return static_cast<void>(fail("No tiene permiso para borrar registros"));
  }
  Cursor& row = s.cursor(*tables.lines, "abmc");
  const Written erased = row.go_to(lineas->current().record())
                             ? erase_stored_row(s, row, kNotDeleted, mirror_of(*tables.lines))
                             : Written::gone;
  if (erased != Written::done) {
    return static_cast<void>(
        fail(erased == Written::gone ? why_not_written(erased, true) : std::string(kNotDeleted)));
  }
}

void CapaGenerica::Limpia() {
  cIncidencias.clear();
  // A new row is the company's, and in the books' currency until the user says otherwise.
  const std::pair<std::string_view, Value> starts[] = {{"empresa", s.empresa_actual},
                                                       {"en_euro", s.books_in_euros()}};
  Assignments company;
  for (const auto& [name, value] : starts) {
    // Tables without one of these columns just skip it.
    if (const AnyColumn* column = tables.header.find_column(name))
      company.push_back({column, value});
  }
  // Before the new line below, whose link is read from this header.
  cabecera.blank(company);
  if (lineas) {
    lineas->set_rows({});
    Empezar_interno_Linea();
  }
  curgrid.clear();
}

void CapaGenerica::Empezar_interno_Linea() {
  if (!lineas) return;
  Assignments values = tables.new_line;
  std::ranges::copy(line_key(), std::back_inserter(values));
  lineas->start_new(values);
}

bool CapaGenerica::Encontrar_cabecera(const Values& key) {
  Cursor& row = cFich_cabecera();
  // When the key is not found, the header and lines on show stay as they are.
  if (find_row_by_key(s, row, key) != Lookup::found) return false;
  RefrescaCursorCabecera();
  return true;
}

void CapaGenerica::RefrescaCursorCabecera() {
  Cursor& row = cFich_cabecera();
  // A cursor on no row clears the form instead of loading.
  if (row.at_end()) return Limpia();
  cabecera.load(row);
  Traer_lineas();
  Empezar_interno_Linea();
}

bool CapaGenerica::Navegar(Direction direction, std::size_t index) {
  Cursor& row = cFich_cabecera();
  if (Existe_cabecera()) {
    // The shared cursor may have moved since, so it is put back on the header shown before
    // stepping. A header not yet stored has no record and starts past the end.
    row.go_to(cabecera.record());
  } else {
    row.go_to_end();
  }
  // The index counts from 1 here and from 0 in move_row(); 0 and 1 both mean the first.
  if (move_row(s, row, direction, index == 0 ? 0 : index - 1) != Lookup::found) return false;
  RefrescaCursorCabecera();
  return true;
}

void CapaGenerica::Traer_lineas() {
  curgrid.clear();
  if (!lineas) return;
  std::vector<WorkRow> rows;
  if (Existe_cabecera()) {
    const Mirror* mirror = mirror_of(tables.header);
    // A failed fetch is only an incident, not an error: the lines at hand locally are still shown.
    if (s.server_mode() && mirror != nullptr && !mirror->fetch_lines(s, *tables.lines, key())) {
      cIncidencias = "El servidor SQL no responde";
    }
    Cursor& row = s.cursor(*tables.lines, "abmc");
    const Condition of_header = matching(line_key());
    auto scan = tables.lines_order ? row.scan(of_header, *tables.lines_order) : row.scan(of_header);
    for (Cursor& line : scan) {
      // Each line is kept twice, as a row to edit and as plain values in the table's column order;
      // both lists share the same positions.
      rows.emplace_back(*tables.lines).load(line);
      Values shown;
      for (const AnyColumn& column : tables.lines->columns()) shown.push_back(line.value(column));
      curgrid.push_back(std::move(shown));
    }
  }
  // Without a stored header this sets an empty list, so no lines of an earlier one remain.
  lineas->set_rows(std::move(rows));
}

}  // namespace compras::forms

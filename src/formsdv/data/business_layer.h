#pragma once

// The one generic business layer of the data forms: a header table with a key, and optionally
// its lines, read and written in every storage mode. A form that needs rules of its own derives
// from it.

#include "formsdv/data/work_rows.h"
#include "mirror/mirror.h"

namespace compras::forms {

/// What the layer edits.
struct LayerTables {
  const Table& header;
  ColumnList key;  ///< Of the header: the company first.
  const Table* lines = nullptr;
  ColumnList link;                         ///< The lines' columns that hold the header's key.
  const IntColumn* line_number = nullptr;  ///< Tells the lines of one header apart.
  const Index* lines_order = nullptr;
  Assignments new_line = {};  ///< What a new line holds before the user types.
};

class CapaGenerica {
 public:
  CapaGenerica(Session& s, LayerTables tables);
  virtual ~CapaGenerica() = default;
  CapaGenerica(const CapaGenerica&) = delete;
  CapaGenerica& operator=(const CapaGenerica&) = delete;

  Session& s;
  const LayerTables tables;

  /// The work cursors: the shown header and its lines.
  WorkRow cabecera;
  std::optional<WorkLines> lineas;
  /// The lines as the grid shows them.
  std::vector<Values> curgrid;

  /// The real header table, standing on the shown header when it is stored.
  Cursor& cFich_cabecera() const { return s.cursor(tables.header, "abmc"); }

  std::string cErrores;        ///< The last operation's failure; empty when it succeeded.
  std::string cIncidencias;    ///< Its warnings.
  bool lModoEspecial = false;  ///< A re-post of the document is pending.

  void PonerPermisos(bool alta, bool baja, bool modificacion);

  bool Existe_cabecera() const { return !cabecera.appended(); }
  /// Whether the layer itself stored the header of that key as a new one.
  bool added(const Values& key) const { return std::ranges::find(added_, key) != added_.end(); }
  /// Whether the rights let the current line be stored. A line added to a stored header changes
  /// it; only the header that the user has just added takes its lines under the add right.
  bool may_store_line() const;
  bool Existe_linea() const { return lineas && !lineas->current().appended(); }

  // Each of these runs inside the caller's transaction, and reports in `cErrores`.

  /// True when the header was written.
  virtual bool Salvar_Cabecera();
  virtual void Borrar_cabecera();
  virtual void Salvar_Linea();
  virtual void Borrar_Linea();

  /// A new, empty header; its lines, none.
  virtual void Limpia();
  /// A new, empty current line.
  void Empezar_interno_Linea();

  /// Loads the stored header of that key; false when there is none.
  bool Encontrar_cabecera(const Values& key);
  /// Loads the header at the real table's current row.
  void RefrescaCursorCabecera();
  /// Moves by an index number, from 1; false when there is no such record.
  bool Navegar(Direction direction, std::size_t index);
  /// Refills the lines and the grid from the stored ones.
  void Traer_lineas();
  /// Converts the stored document's amounts; this layer's have no currency.
  virtual void Cambiar_Moneda(bool to_euros) { static_cast<void>(to_euros); }
  /// Runs the pending re-post; this layer has none.
  virtual void cambiar() { lModoEspecial = false; }

  /// The shown header's key.
  Values key() const;

 protected:
  /// Why the stored header may not be deleted; empty when it may. A table of the books refers to
  /// it.
  virtual std::string in_use();
  /// Why the header may not be stored as it is; empty when it may.
  virtual std::string check() { return {}; }
  /// Why the current line may not be stored as it is, with what is stored of its header; empty
  /// when it may.
  virtual std::string check_line() { return {}; }
  /// After the header has been written.
  virtual bool after_save() { return true; }

 private:
  bool fail(std::string why);
  /// Gives a new line with no number the one after the highest stored under its header. False
  /// when the server does not answer.
  bool number_new_line(WorkRow& line);
  Assignments line_key() const;

  bool alta_ = true;
  bool baja_ = true;
  bool modificacion_ = true;
  std::vector<Values> added_;  ///< The keys of the headers that it stored as new.
};

/// Stands on the stored row of the key, asking the server in its modes.
Lookup find_row_by_key(Session& s, Cursor& row, const Values& key);

/// The same, and in the server modes it holds the row until the transaction ends: no other user
/// deletes it, or writes under it what a check of it relies on, meanwhile.
Lookup hold_row_by_key(Session& s, Cursor& row, const ColumnList& key_columns, const Values& key);

/// Moves from the cursor's row by the order of an index number, counted from 0, within the
/// company. Unless a row is found the cursor stays.
Lookup move_row(Session& s, Cursor& row, Direction direction, std::size_t index);

}  // namespace compras::forms

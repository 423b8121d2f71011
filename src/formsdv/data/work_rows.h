#pragma once

// The rows that a data form edits: copies of table rows, changed in memory and written only when
// the user saves. A form's controls are bound to them, never to the tables.

#include <optional>
#include <vector>

#include "formsdv/controls/field.h"
#include "platform/tables/cursor.h"
#include "session/mirrored_row.h"

namespace compras::forms {

/// A row being edited: new, or the copy of a stored one.
class WorkRow {
 public:
  explicit WorkRow(const Table& table);

  const Table& table() const { return *table_; }

  /// Its record in the table; 0 while it is new.
  RecordId record() const { return record_; }
  bool appended() const { return record_ == 0; }
  /// Whether any column has been changed since it was loaded or blanked.
  bool edited() const { return edited_; }

  /// Copies the cursor's current row.
  void load(const Cursor& row);
  /// A new row with every column empty but those given.
  void blank(const Assignments& values = {});
  /// After it has been written: it is now that record, unchanged.
  void stored(RecordId record);

  Value operator[](const AnyColumn& column) const { return values_[column.position()]; }
  template <typename T>
  T get(const Column<T>& column) const {
    return std::get<T>(values_[column.position()]);
  }
  void set(const AnyColumn& column, const Value& value);

  /// Every column, for an insert or an update.
  Assignments assignments() const;

  /// What a control bound to the column reads and writes.
  Binding binding(const AnyColumn& column);

 private:
  const Table* table_;
  Values values_;
  RecordId record_ = 0;
  bool edited_ = false;
};

/// The lines of one header being edited, and the one that the user is on.
class WorkLines {
 public:
  explicit WorkLines(const Table& table) : table_(&table), current_(table) {}

  const Table& table() const { return *table_; }

  /// The line that the user is on, stored or new.
  WorkRow& current() { return current_; }
  const WorkRow& current() const { return current_; }

  /// The lines, in their order as loaded, with the changes kept from the current one.
  const std::vector<WorkRow>& rows() const { return rows_; }
  std::vector<WorkRow>& rows() { return rows_; }
  void set_rows(std::vector<WorkRow> rows);

  /// Makes a line the current one, keeping what was typed on the one before; false when there is
  /// none at that place.
  bool choose(std::size_t position);
  /// Keeps what was typed on the current line among the rows; a new one that was typed on joins
  /// them at the end.
  void keep();
  /// A new, empty current line; what was typed on the one before and not kept is dropped.
  void start_new(const Assignments& values = {});
  /// Takes the current line out of the rows, once it has been deleted, and starts a new one.
  void erase_current();

  /// The places of the rows that are new or changed since they were loaded or stored.
  std::vector<std::size_t> modified() const;

 private:
  const Table* table_;
  std::vector<WorkRow> rows_;
  WorkRow current_;
  std::optional<std::size_t> position_;  // Of the current line among the rows; none while new.
};

/// Whether the cursor's row has another key than the work row: a stored row keeps its key, for
/// what refers to it by that key.
bool key_changed(const WorkRow& shown, const Cursor& stored, const ColumnList& key);
inline constexpr std::string_view kKeyKept =
    "No se puede cambiar el código de un registro ya grabado";

/// What the user is told of a save of a header, or of a line, that was not written.
std::string why_not_written(Written written, bool of_line = false);

/// The column of a table that a dotted name's last part names; null when it has none.
const AnyColumn* column_named(const Table& table, std::string_view ctrlsource);

}  // namespace compras::forms

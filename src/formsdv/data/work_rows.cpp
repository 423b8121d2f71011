/*
 * Keeps edited copies of table rows in memory, so that typing touches no table. A WorkRow holds
 * one value per column, indexed by the column's position, with the record it came from and a
 * changed mark. WorkLines holds such rows plus a separate copy of the line in use: edits go to
 * that copy and join the list through keep(), which choose() calls before it moves.
 */
#include "formsdv/data/work_rows.h"

#include "platform/values/text.h"

namespace compras::forms {

WorkRow::WorkRow(const Table& table) : table_(&table) { blank(); }

void WorkRow::load(const Cursor& row) {
  for (const AnyColumn& column : table_->columns()) values_[column.position()] = row.value(column);
  record_ = row.record();
  edited_ = false;
}

void WorkRow::blank(const Assignments& values) {
  values_.clear();
  for (const AnyColumn& column : table_->columns()) values_.push_back(column.typed(Null{}));
  // Starting values do not mark the row as edited, so keep() adds no new line on which nothing
  // more was typed.
  for (const Assignment& assignment : values) {
    values_[assignment.column->position()] = assignment.column->stored(assignment.value);
  }
  record_ = 0;
  edited_ = false;
}

void WorkRow::stored(RecordId record) {
  record_ = record;
  edited_ = false;
}

void WorkRow::set(const AnyColumn& column, const Value& value) {
  // The comparison is made in stored form, so a value that converts to what is already there
  // leaves the row unedited.
  Value stored = column.stored(value);
  if (stored == values_[column.position()]) return;
  values_[column.position()] = std::move(stored);
  edited_ = true;
}

bool key_changed(const WorkRow& shown, const Cursor& stored, const ColumnList& key) {
  return std::ranges::any_of(
      key, [&](const AnyColumn& part) { return stored.value(part) != shown[part]; });
}

Assignments WorkRow::assignments() const {
  Assignments all;
  for (const AnyColumn& column : table_->columns()) {
    all.push_back({&column, values_[column.position()]});
  }
  return all;
}

// Both functions hold the addresses of this row and of the column, so neither may be moved or
// destroyed while the binding is in use.
Binding WorkRow::binding(const AnyColumn& column) {
  return {[this, &column] { return (*this)[column]; },
          [this, &column](const Value& value) { set(column, value); }, column.picture()};
}

void WorkLines::set_rows(std::vector<WorkRow> rows) {
  rows_ = std::move(rows);
  position_.reset();
}

bool WorkLines::choose(std::size_t position) {
  // This must come before the range test: it may append a new line, which makes one more position
  // valid.
  keep();
  if (position >= rows_.size()) return false;
  current_ = rows_[position];
  position_ = position;
  return true;
}

void WorkLines::keep() {
  if (position_) {
    rows_[*position_] = current_;
  } else if (current_.edited()) {
    rows_.push_back(current_);
    position_ = rows_.size() - 1;
  }
}

void WorkLines::start_new(const Assignments& values) {
  current_.blank(values);
  position_.reset();
}

void WorkLines::erase_current() {
  if (position_) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*position_));
  // The old index would now point at the following line, which keep() would overwrite.
  position_.reset();
  current_.blank();
}

std::vector<std::size_t> WorkLines::modified() const {
  std::vector<std::size_t> places;
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    if (rows_[k].appended() || rows_[k].edited()) places.push_back(k);
  }
  return places;
}

const AnyColumn* column_named(const Table& table, std::string_view ctrlsource) {
  const std::size_t point = ctrlsource.rfind('.');
  return table.find_column(point == std::string_view::npos ? ctrlsource
                                                           : ctrlsource.substr(point + 1));
}

std::string why_not_written(Written written, bool of_line) {
  switch (written) {
    case Written::gone:
      return of_line ? "La línea ya no existe" : std::string(kRowGone);
    case Written::taken:
      return of_line ? "Ya existe una línea con ese número" : std::string(kKeyTaken);
    default:
      return "Error Salvando en el Servidor SQL";
  }
}

}  // namespace compras::forms

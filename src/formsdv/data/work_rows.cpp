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
  Value stored = column.stored(value);
  if (stored == values_[column.position()]) return;
  values_[column.position()] = std::move(stored);
  edited_ = true;
}

Assignments WorkRow::assignments() const {
  Assignments all;
  for (const AnyColumn& column : table_->columns()) {
    all.push_back({&column, values_[column.position()]});
  }
  return all;
}

Binding WorkRow::binding(const AnyColumn& column) {
  return {[this, &column] { return (*this)[column]; },
          [this, &column](const Value& value) { set(column, value); }, column.picture()};
}

bool WorkLines::choose(std::size_t position) {
  if (position >= rows_.size()) return false;
  current_ = rows_[position];
  return true;
}

const AnyColumn* column_named(const Table& table, std::string_view ctrlsource) {
  const std::size_t point = ctrlsource.rfind('.');
  return table.find_column(point == std::string_view::npos ? ctrlsource
                                                           : ctrlsource.substr(point + 1));
}

}  // namespace compras::forms

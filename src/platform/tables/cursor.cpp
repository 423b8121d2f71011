#include "platform/tables/cursor.h"

#include <algorithm>

#include "platform/values/overloaded.h"

namespace compras {
namespace {

const ColumnList& columns_of(const Index* order) {
  static const ColumnList none;
  return order != nullptr ? order->columns() : none;
}

std::string order_by(const Index* order, bool backwards) {
  const std::string_view direction = backwards ? " DESC" : "";
  std::string clause = " ORDER BY ";
  for (const AnyColumn& column : columns_of(order)) {
    clause.append(column.quoted_name()).append(direction) += ',';
  }
  return clause.append("id").append(direction);
}

/// The value as a condition on the column binds it.
Value operand(const AnyColumn& column, const Value& value) {
  return std::move(compare(column, Comparison::equal, value).values.front());
}

/// For two values of one column.
bool sorts_before(const Value& a, const Value& b) {
  return std::visit(Overloaded{
                        [](const Blob&) { return false; },
                        [&]<typename T>(const T& value) { return value < std::get<T>(b); },
                    },
                    a);
}

}  // namespace

Cursor::Cursor(Database& database, const Table& table)
    : database_(&database), table_(&table), slots_(table.columns().size()) {
  // A column read on its own costs a server a round trip: its rows come whole from the start.
  if (database.connection().dialect() != sql::Dialect::sqlite) will_read(table.columns());
}

Value Cursor::value(const AnyColumn& column) const {
  if (&column.table() != table_) {
    throw std::logic_error(column.name() + " is not a column of " + table_->name());
  }
  const std::size_t slot = slots_[column.position()];
  if (!at_end() && slot == 0) return column.typed(fetch_column(column));
  if (!at_end() && version_ != database_->version(*table_)) fetch(this_record());
  return column.typed(at_end() ? Value{} : row_[slot]);
}

// From now on the column comes with every row, unless it is a picture or a sound.
Value Cursor::fetch_column(const AnyColumn& column) const {
  const std::string statement =
      "SELECT " + column.quoted_name() + " FROM " + table_->name() + " WHERE id=?";
  Value value = database_->query(statement, {record_}).scalar();
  if (column.type() != ColumnType::blob) want(column, value);
  return value;
}

void Cursor::want(const AnyColumn& column, const Value& value) const {
  select_.append(",").append(column.quoted_name());
  slots_[column.position()] = row_.size();
  row_.push_back(value);
}

void Cursor::will_read(const ColumnList& columns) const {
  for (const AnyColumn& column : columns) {
    if (slots_[column.position()] != 0 || column.type() == ColumnType::blob) continue;
    want(column, {});
    version_ = 0;
  }
}

bool Cursor::fetch(const Condition& where, std::string_view order_by) const {
  std::string statement;
  statement.reserve(select_.size() + where.sql.size() + order_by.size() + 64);
  statement.append(select_).append(" FROM ").append(table_->name());
  if (!where.empty()) statement.append(" WHERE ").append(where.sql);
  statement.append(order_by).append(" LIMIT 1");

  sql::Result result = database_->query(statement, where.values);
  record_ = as<Int>(result.scalar());
  if (at_end()) return false;
  row_ = std::move(result.rows.front());
  version_ = database_->version(*table_);
  return true;
}

bool Cursor::find(const Condition& where) { return fetch(where); }

bool Cursor::go_to(RecordId record) {
  record_ = record;
  return !at_end() && fetch(this_record());
}

void Cursor::go_to_end() { record_ = 0; }

bool Cursor::first() { return move({}, false); }
bool Cursor::last() { return move({}, true); }
bool Cursor::next() { return !at_end() && move_beyond(key(), Comparison::greater, record_); }
bool Cursor::previous() {
  return at_end() ? last() : move_beyond(key(), Comparison::less, record_);
}

bool Cursor::seek(const Values& key, Seek where) {
  if (key.size() > columns_of(order_).size()) {
    throw std::logic_error("The key is longer than the order of " + table_->name());
  }
  switch (where) {
    case Seek::at_or_after:
      return move_beyond(key, Comparison::greater_or_equal);
    case Seek::after:
      return move_beyond(key, Comparison::greater);
    case Seek::at_or_before:
      return move_beyond(key, Comparison::less_or_equal);
    case Seek::before:
      return move_beyond(key, Comparison::less);
    case Seek::exact:
      break;
  }
  Condition equal;
  for (std::size_t k = 0; k < key.size(); ++k) {
    equal = std::move(equal) && compare(order_->columns()[k], Comparison::equal, key[k]);
  }
  return move(equal, false);
}

Values Cursor::key() const {
  will_read(columns_of(order_));
  Values values;
  for (const AnyColumn& column : columns_of(order_)) values.push_back(value(column));
  return values;
}

bool Cursor::move(const Condition& bound, bool backwards) {
  will_read(columns_of(order_));
  return fetch(filter_ && bound, order_by(order_, backwards));
}

// Columns that the filter pins are compared here and left out of the statement: faced with both
// "empresa=?" and "(empresa,codigo)>(?,?)", a database may use the first and read the whole
// company.
bool Cursor::move_beyond(const Values& key, Comparison comparison, RecordId record) {
  const bool backwards = comparison == Comparison::less || comparison == Comparison::less_or_equal;
  bool inclusive =
      comparison == Comparison::less_or_equal || comparison == Comparison::greater_or_equal;
  std::vector<std::string_view> names;
  Values values;
  for (std::size_t k = 0; k < key.size(); ++k) {
    const AnyColumn& column = order_->columns()[k];
    Value wanted = operand(column, key[k]);
    const Value* pinned = filter_.pinned_value(column);
    if (pinned == nullptr) {
      names.push_back(column.quoted_name());
      values.push_back(std::move(wanted));
    } else if (*pinned != wanted) {
      // This column decides for every row that ties on the ones before it.
      inclusive = sorts_before(*pinned, wanted) == backwards;
      record = 0;
      break;
    }
  }
  if (record != 0) {
    names.emplace_back("id");
    values.emplace_back(record);
  }
  if (names.empty()) return inclusive ? move({}, backwards) : go_to(0);
  comparison = backwards ? (inclusive ? Comparison::less_or_equal : Comparison::less)
                         : (inclusive ? Comparison::greater_or_equal : Comparison::greater);
  return move(compare(names, comparison, std::move(values)), backwards);
}

Cursor::Scan Cursor::scan(const Condition& where) { return scan_in(where, nullptr); }
Cursor::Scan Cursor::scan(const Condition& where, const Index& order) {
  return scan_in(where, &order);
}

Cursor::Scan Cursor::scan_in(const Condition& where, const Index* order) {
  std::string statement = "SELECT id FROM " + table_->name() + where.where_clause();
  if (order != nullptr) statement += order_by(order, false);
  std::vector<RecordId> records;
  for (const Values& row : database_->query(statement, where.values).rows) {
    records.push_back(as<Int>(row[0]));
  }
  // Sorted here, because "ORDER BY id" can tempt a database away from the condition's index.
  if (order == nullptr) std::ranges::sort(records);
  return {*this, std::move(records)};
}

Cursor::Scan::Iterator& Cursor::Scan::Iterator::operator++() {
  while (next_ < scan_.records_.size()) {
    if (scan_.cursor_.go_to(scan_.records_[next_++])) return *this;
  }
  scan_.cursor_.go_to_end();
  done_ = true;
  return *this;
}

void Cursor::insert(const Assignments& values) { record_ = database_->insert(*table_, values); }

void Cursor::update(const Assignments& values) {
  require_row(database_->update(*table_, values, this_record()));
}

void Cursor::erase() {
  require_row(database_->erase(*table_, this_record()));
  go_to_end();
}

Condition Cursor::this_record() const { return {"id=?", {record_}}; }

void Cursor::require_row(Int changed_rows) const {
  if (changed_rows == 0) throw DatabaseError("El registro de " + table_->name() + " ya no existe");
}

ScopedView::ScopedView(Cursor& cursor, const Index* order, Condition filter)
    : cursor_(cursor), order_(cursor.order()), filter_(cursor.filter()) {
  cursor.set_order(order);
  cursor.set_filter(std::move(filter));
}

ScopedView::~ScopedView() {
  cursor_.set_order(order_);
  cursor_.set_filter(std::move(filter_));
}

}  // namespace compras

/*
 * Builds the parts of a table declaration and finds them again by name. The member initialisers of
 * a derived struct call the factories here; each `Index` and `Reference` then adds its own address
 * to the table, so those lists follow the order of the members. The lists hold bare pointers and
 * own nothing. Lookups put the wanted name in lower case and answer null when nothing matches.
 */
#include "platform/tables/table.h"

#include "platform/values/text.h"

namespace compras {

Index::Index(Table* table, std::string tag, ColumnList columns, bool unique)
    : tag_(lower(tag)), columns_(std::move(columns)), unique_(unique) {
  // This must be the address of the finished member. The factories return a braced list, which
  // builds the object directly in its final place; with a temporary and a copy, the pointer would
  // outlive what it points to.
  table->indexes_.push_back(this);
}

Reference::Reference(Table* table, std::string referred, ColumnList columns, Tie tie)
    : referred_(lower(referred)), columns_(std::move(columns)), tie_(tie) {
  table->references_.push_back(this);
}

const AnyColumn* Table::find_column(std::string_view name) const {
  const std::string wanted = lower(trim(name));
  for (const AnyColumn& column : columns_) {
    // The list holds references, so this is the address of the declared column itself, not of an
    // entry in the list.
    if (column.name() == wanted) return &column;
  }
  return nullptr;
}

const Index* Table::find_index(std::string_view tag) const {
  const std::string wanted = lower(trim(tag));
  for (const Index* index : indexes_) {
    if (index->tag() == wanted) return index;
  }
  return nullptr;
}

TextColumn Table::text(std::string name, int width) {
  return TextColumn({this, std::move(name), ColumnType::text, width});
}

TextColumn Table::memo(std::string name) {
  return TextColumn({this, std::move(name), ColumnType::memo});
}

IntColumn Table::whole(std::string name, int digits) {
  return IntColumn({this, std::move(name), ColumnType::whole, digits});
}

DecimalColumn Table::number(std::string name, int whole_digits, int decimals) {
  return DecimalColumn({this, std::move(name), ColumnType::number, whole_digits, decimals});
}

DecimalColumn Table::amount(std::string name) {
  return number(std::move(name), 0, AnyColumn::kOpenDecimals);
}

DateColumn Table::date(std::string name) {
  return DateColumn({this, std::move(name), ColumnType::date});
}

BoolColumn Table::logical(std::string name) {
  return BoolColumn({this, std::move(name), ColumnType::logical});
}

BlobColumn Table::blob(std::string name) {
  return BlobColumn({this, std::move(name), ColumnType::blob});
}

Index Table::index(std::string tag, ColumnList columns) {
  return {this, std::move(tag), std::move(columns)};
}

Index Table::key(std::string tag, ColumnList columns) {
  return {this, std::move(tag), std::move(columns), true};
}

Reference Table::refers(std::string table, ColumnList columns) {
  return {this, std::move(table), std::move(columns), Tie::uses};
}

Reference Table::belongs_to(std::string table, ColumnList columns, Tie tie) {
  return {this, std::move(table), std::move(columns), tie};
}

std::string Table::numbered(std::string_view name, std::size_t number) {
  const std::string digits = std::to_string(number);
  // With the number 2, "a#b" gives "a2b" and "tope" gives "tope2".
  return name.find('#') == name.npos ? std::string(name) + digits : replace_all(name, "#", digits);
}

}  // namespace compras

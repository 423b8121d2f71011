/*
 * Turns a query's result into a table whose columns have definite types, widths and decimals. Each
 * column takes the description of the first source column with its name that all its values can be
 * converted to. Failing that, a text column's type is inferred from its contents. The values are
 * then converted to the chosen type, and the decimals widened to hold them.
 */
#include "screenkit/printing/typed_rows.h"

#include <algorithm>

#include "platform/values/text.h"

namespace compras {
namespace {

// These sizes serve number columns whose schema leaves the width open.
constexpr int kAmountDigits = 12;
constexpr int kAmountDecimals = 2;

/// The local tables give computed numbers and dates as text, in their stored form.
ColumnType type_of_text(const std::string& text) {
  const auto number = Decimal::parse(text);
  // The text must come back unchanged, so a code such as "007" remains text and keeps its zeros.
  if (number && number->to_string() == text) return ColumnType::number;
  const auto date = Date::parse_iso(text);
  return date && date->to_iso() == text ? ColumnType::date : ColumnType::text;
}

ColumnType type_of_texts(const std::vector<Values>& rows, std::size_t k) {
  std::optional<ColumnType> common;
  for (const Values& row : rows) {
    // Empty values have no say in the type; a column with nothing else is text.
    if (is_empty(row[k])) continue;
    const ColumnType type = type_of_text(as<std::string>(row[k]));
    // The first value found sets the type, and one that differs makes the whole column text.
    if (common.value_or(type) != type) return ColumnType::text;
    common = type;
  }
  return common.value_or(ColumnType::text);
}

Value as_type(ColumnType type, const Value& value) {
  // Whole numbers also become `Decimal`, so the caller has one numeric type to look for.
  if (type == ColumnType::whole || type == ColumnType::number) return as<Decimal>(value);
  if (type == ColumnType::date) return as<Date>(value);
  if (type == ColumnType::logical) return as<bool>(value);
  if (type == ColumnType::blob) return as<Blob>(value);
  return std::string(trim_right(as<std::string>(value)));
}

/// A query may give a column's name to something else.
bool all_fit(ColumnType type, const std::vector<Values>& rows, std::size_t k) {
  try {
    // The results are dropped: only whether a conversion throws matters.
    for (const Values& row : rows) as_type(type, row[k]);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

DbfColumn described(const AnyColumn& column) {
  DbfColumn same{column.name(), column.type(), column.width()};
  if (column.type() != ColumnType::number) return same;
  const bool open = column.width() == 0;
  same.decimals = open ? kAmountDecimals : column.decimals();
  // The schema's width counts the digits before the point, while this one covers the whole text:
  // an open column gets 12 + 1 + 2 = 15.
  same.width = (open ? kAmountDigits : column.width()) + 1 + same.decimals;
  return same;
}

DbfColumn column_of(const DbfTable& table, std::size_t k, const TableList& sources,
                    const Renamed& renamed) {
  DbfColumn column = table.columns[k];
  // `renamed` is searched in lower case, so its keys must be in lower case. The source is searched
  // by the original name, but the result keeps the query's.
  const auto original = renamed.find(lower(column.name));
  const std::string& name = original != renamed.end() ? original->second : column.name;
  for (const Table* source : sources) {
    const AnyColumn* namesake = source->find_column(name);
    if (namesake && all_fit(namesake->type(), table.rows, k)) {
      DbfColumn same = described(*namesake);
      if (original != renamed.end()) same.name = column.name;
      return same;
    }
  }
  if (column.type == ColumnType::text) column.type = type_of_texts(table.rows, k);
  return column;
}

}  // namespace

DbfTable typed_rows(const sql::Result& result, const TableList& sources, const Renamed& renamed) {
  DbfTable table = table_of(result);
  for (std::size_t k = 0; k < table.columns.size(); ++k) {
    // The type is settled from the column's unconverted values, before the loop below changes
    // them.
    DbfColumn& column = table.columns[k] = column_of(table, k, sources, renamed);
    for (Values& row : table.rows) {
      row[k] = as_type(column.type, row[k]);
      if (const auto* number = std::get_if<Decimal>(&row[k])) {
        // A value with 4 decimals in a column of 2 raises the column to 4.
        column.decimals = std::max(column.decimals, number->decimals());
      }
    }
  }
  return table;
}

}  // namespace compras

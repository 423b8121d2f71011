/*
 * Holds a whole table in memory, where its cells are found by column name. `read_dbf` gathers the
 * rows that a `DbfReader` yields, and `write_dbf` measures the rows before it hands them to a
 * `DbfWriter`, whose layout is fixed once it is made. `table_of` infers types and decimals from a
 * query's values and leaves the widths to `write_dbf`.
 */
#include "platform/tables/dbf/dbf_table.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/tables/dbf/dbf_layout.h"
#include "platform/tables/dbf/dbf_reader.h"
#include "platform/tables/dbf/dbf_writer.h"
#include "platform/values/overloaded.h"
#include "platform/values/text.h"

namespace compras {
namespace {

void widen_to_hold(DbfColumn& column, const Value& value) {
  if (column.type == ColumnType::text) {
    column.width = std::max(column.width, text_width(trim_right(as<std::string>(value))));
    // From here on the column is a memo, and later values no longer widen it.
    if (column.width > kWidestDbfText) column.type = ColumnType::memo;
  } else if (column.type == ColumnType::number || column.type == ColumnType::whole) {
    column.width = std::max(column.width, text_width(as<Decimal>(value).to_fixed(column.decimals)));
  }
}

// The last value that is neither NULL nor text sets the type, while the decimals only grow.
void retype_to_hold(DbfColumn& column, const Value& value) {
  std::visit(Overloaded{
                 [](Null) {},
                 [](const std::string&) {},
                 [&](Int) { column.type = ColumnType::number; },
                 [&](const Decimal& number) {
                   column.type = ColumnType::number;
                   // For 1.25 the decimals go from 0 to 2, the first count at which rounding
                   // changes nothing. A longer fraction stops at the limit.
                   while (column.decimals < AnyColumn::kOpenDecimals &&
                          number.round(column.decimals) != number) {
                     ++column.decimals;
                   }
                 },
                 [&](Date) { column.type = ColumnType::date; },
                 [&](bool) { column.type = ColumnType::logical; },
                 [&](const Blob&) { column.type = ColumnType::blob; },
             },
             value);
}

}  // namespace

DbfTable table_of(const sql::Result& result) {
  DbfTable table{.rows = result.rows};
  for (std::size_t k = 0; k < result.columns.size(); ++k) {
    DbfColumn& column = table.columns.emplace_back(DbfColumn{result.columns[k]});
    for (const Values& row : result.rows) retype_to_hold(column, row[k]);
  }
  return table;
}

Value DbfTable::cell(const Values& row, std::string_view column) const {
  const auto position = find_column(columns, column);
  return position ? row.at(*position) : Null{};
}

FileError DbfTable::mistyped(const Values& row, std::string_view column,
                             std::string_view problem) const {
  // `row` must be an element of `rows` and not a copy, since its number comes from its address.
  // The first is 1.
  const auto number = &row - rows.data() + 1;
  return {file, fmt::format("en el registro {}, el campo {}: {}", number, column, problem)};
}

FileError DbfTable::too_large(const Values& row, std::string_view column) const {
  return mistyped(row, column, "el número es demasiado grande");
}

void DbfTable::require(std::initializer_list<std::string_view> names) const {
  for (const std::string_view name : names) {
    if (!find_column(columns, name)) throw FileError(file, fmt::format("falta el campo {}", name));
  }
}

DbfTable read_dbf(const std::filesystem::path& path) {
  DbfReader file(path);
  DbfTable table{.columns = file.columns(), .file = path};
  while (file.next()) table.rows.push_back(file.row());
  return table;
}

void write_dbf(const std::filesystem::path& path, const DbfTable& table) {
  DbfColumns columns = table.columns;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    // Done even when there are no rows, so that a number column has room for an empty cell, "0.00"
    // with two decimals, and a text declared too wide becomes a memo.
    widen_to_hold(columns[k], Null{});
    for (const Values& row : table.rows) widen_to_hold(columns[k], row.at(k));
  }
  DbfWriter file(path, columns);
  for (const Values& row : table.rows) file.add(row);
  file.commit();
}

std::optional<std::filesystem::path> find_table_file(const std::filesystem::path& folder,
                                                     std::string_view name) {
  if (is_blank(name)) return std::nullopt;
  const std::filesystem::path path = folder / trim(name);
  // The ending is added, not put in place of another: "ventas.2020" first tries "ventas.2020.dbf".
  // A name that already has ".dbf" is left to the second try.
  const auto with_extension = find_file(path.native() + ".dbf");
  return with_extension ? with_extension : find_file(path);
}

}  // namespace compras

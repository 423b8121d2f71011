/*
 * Supplies a grid with rows in batches, from a local cursor or from the server. Local rows come
 * from two cursor copies that walk apart from the starting row; server rows come from separate
 * queries, each beginning after the last row of the one before. from_key builds the condition for
 * that, and relies on an order that tells any two rows apart.
 */
#include "formsdv/finders/table_rows.h"

#include <fmt/core.h>

#include <algorithm>

#include "context/messages.h"
#include "platform/values/text.h"

namespace compras::forms {
namespace {

std::vector<RowSource::Field> fields_of(const ColumnList& columns) {
  std::vector<RowSource::Field> fields;
  for (const AnyColumn& column : columns) {
    const bool number = column.type() == ColumnType::number;
    // A number with open decimals has no fixed picture, so it gets the default one.
    const bool open = number && column.decimals() == AnyColumn::kOpenDecimals;
    fields.push_back({column.name(), open ? Picture() : column.picture(), column.type()});
  }
  return fields;
}

// The cursor stays on the first row not yet taken, so the next call goes on from there. The same
// loop serves both directions through step.
std::vector<Values> walk(Cursor& cursor, const ColumnList& columns, bool (Cursor::*step)()) {
  std::vector<Values> batch;
  for (; !cursor.at_end() && batch.size() < kRowsPerFetch; (cursor.*step)()) {
    Values& row = batch.emplace_back();
    for (const AnyColumn& column : columns) row.push_back(cursor.value(column));
    row.emplace_back(cursor.record());
  }
  return batch;
}

std::string names_of(const ColumnList& columns) {
  std::vector<std::string> names;
  for (const AnyColumn& column : columns) names.push_back(column.quoted_name());
  return join(names, ", ");
}

std::vector<Values> fetch_batch(Session& s, const ServerView& view, const Condition& beyond) {
  // The caller's restriction holds for every batch; only the starting point changes.
  const Condition where = view.where && beyond;
  const std::string query =
      fmt::format("{} FROM {}{} ORDER BY {}", names_of(view.columns), upper(view.table->name()),
                  where.where_clause(), names_of(view.order));
  sql::Result result = s.sys_conexion->read(
      s.sys_conexion->dialect() == sql::Dialect::transact_sql
          ? fmt::format("SELECT TOP {} {}", kRowsPerFetch, query)
          : fmt::format("SELECT {} FETCH FIRST {} ROWS ONLY", query, kRowsPerFetch),
      where.values);
  if (!result) f_error(s, "Error trayendo datos desde el servidor");
  for (Values& row : result.rows) {
    // Values are matched to columns by position, which holds because the query names view.columns
    // in that same order.
    for (std::size_t k = 0; k < row.size(); ++k) row[k] = view.columns[k].get().stored(row[k]);
  }
  return std::move(result.rows);
}

// The columns that the view pins are left out, so that the server can start its index at the key.
Condition after_row(const ServerView& view, const Values& row) {
  ColumnList columns;
  Values key;
  for (const AnyColumn& column : view.order) {
    // With the company fixed by the view and an order of company and code, only "code after the
    // last one" remains. If every column is fixed, from_key gets an empty list and gives a
    // condition that no row meets, as no other row can follow.
    if (view.where.pinned_value(column)) continue;
    columns.push_back(column);
    key.push_back(row[*position_in(view.columns, column)]);
  }
  return from_key(columns, key, From::after);
}

}  // namespace

RowSource local_rows(const Cursor& start, const ColumnList& columns) {
  start.will_read(columns);
  Cursor before = start;
  // The backward copy starts one row earlier, so the starting row comes only from the forward
  // walk.
  if (!before.at_end()) before.previous();
  return {fields_of(columns),
          [cursor = start, columns]() mutable { return walk(cursor, columns, &Cursor::next); },
          [cursor = before, columns]() mutable {
            std::vector<Values> batch = walk(cursor, columns, &Cursor::previous);
            // The walk gathers rows from nearest to farthest; reversing gives them in the table's
            // order.
            std::ranges::reverse(batch);
            return batch;
          }};
}

RowSource server_rows(Session& s, ServerView view) {
  // Taken before view is moved into the function below.
  std::vector<RowSource::Field> fields = fields_of(view.columns);
  return {std::move(fields),
          [&s, view = std::move(view), next = std::optional(Condition())]() mutable {
            if (!next) return std::vector<Values>();
            std::vector<Values> batch = fetch_batch(s, view, *next);
            next.reset();
            // A batch below 50 is the last. 120 rows come as 50, 50 and 20 with no further query;
            // exactly 100 need a third query, which returns nothing.
            if (batch.size() == kRowsPerFetch) next = after_row(view, batch.back());
            return batch;
          }};
}

Condition from_key(const ColumnList& columns, const Values& key, From from) {
  if (columns.empty()) return from == From::at ? Condition() : !Condition();
  std::size_t k = columns.size() - 1;
  // Built from the last column back to the first. After (1, 5) on columns a and b it gives a >= 1
  // and (a > 1 or b > 5). The outer a >= 1 follows from the rest, but states a plain lower limit
  // on the column.
  Condition rest = compare(
      columns[k], from == From::at ? Comparison::greater_or_equal : Comparison::greater, key[k]);
  while (k-- > 0) {
    rest = compare(columns[k], Comparison::greater_or_equal, key[k]) &&
           (compare(columns[k], Comparison::greater, key[k]) || rest);
  }
  return rest;
}

std::optional<std::size_t> position_in(const ColumnList& columns, const AnyColumn& column) {
  const auto found =
      std::ranges::find(columns, &column, [](const AnyColumn& each) { return &each; });
  if (found == columns.end()) return std::nullopt;
  return found - columns.begin();
}

}  // namespace compras::forms

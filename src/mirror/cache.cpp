/*
 * Replaces the local rows that meet a condition with the server's. refresh_rows fetches them,
 * replace_rows sorts them by id where they have one and swaps them in, and local_row fits a
 * fetched row to the table's columns.
 */
#include "mirror/cache.h"

#include <algorithm>

#include "platform/values/text.h"

namespace compras {

bool refresh_rows(Session& s, const Table& table, const Condition& where) {
  if (!s.server_mode()) return true;
  sql::Result fetched = s.sys_conexion->run(
      "SELECT * FROM " + upper(table.name()) + where.where_clause(), where.values);
  if (!fetched) return false;
  replace_rows(s.db, table, where, std::move(fetched));
  return true;
}

Assignments local_row(const Table& table, const sql::Result& fetched, std::size_t row) {
  Assignments values;
  values.reserve(table.columns().size());
  for (const AnyColumn& column : table.columns()) {
    // Matched by name, so the server's column order need not be the table's.
    values.push_back({&column, fetched.at(row, column.name())});
  }
  return values;
}

void replace_rows(Database& cache, const Table& table, const Condition& where,
                  sql::Result fetched) {
  // A server answers in any order, and that of insertion matters to a payment method's rules.
  if (const auto id = fetched.column("id")) {
    // Compared as numbers, so 9 comes before 10.
    std::ranges::sort(fetched.rows, {}, [&](const Values& row) { return as<Int>(row[*id]); });
  }
  // One transaction for both steps, so a failed insert does not leave the old rows erased.
  cache.transact([&] {
    cache.erase(table, where);
    for (std::size_t row = 0; row < fetched.rows.size(); ++row) {
      cache.insert(table, local_row(table, fetched, row));
    }
  });
}

}  // namespace compras

/*
 * Updates the rows that a scan of the key finds and falls back to a single insert, so that one
 * `change` serves both paths.
 */
#include "posting/accumulator.h"

#include <algorithm>
#include <iterator>

namespace compras {

void accumulate(Session& s, const Table& table, Assignments key,
                const std::function<Assignments(const Cursor& row)>& change,
                const std::function<Assignments()>& on_insert) {
  Cursor& rows = s.cursor(table, "accumulator");
  Cursor::Scan of_key = rows.scan(matching(key));
  for (Cursor& row : of_key) row.update(change(row));
  if (of_key.size() > 0) return;

  // `key` is moved from only here, once the scan has been built from it.
  Assignments values = std::move(key);
  std::ranges::move(change(rows), std::back_inserter(values));
  if (on_insert) std::ranges::move(on_insert(), std::back_inserter(values));
  rows.insert(values);
}

}  // namespace compras

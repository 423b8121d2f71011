#pragma once

// The columns that a mirror sends, written with the table's members:
//
//   in_order({t.empresa, t.recargo, through(t.calle, t.provincia)})

#include <initializer_list>

#include "platform/tables/table.h"

namespace compras {

/// Columns that were declared one after the other: a single one, a family, or `through` two.
struct ColumnRun {
  ColumnRun(const AnyColumn& first, const AnyColumn& last) : first(first), last(last) {}
  ColumnRun(const AnyColumn& column) : ColumnRun(column, column) {}
  template <typename T, std::size_t N>
  ColumnRun(const Family<T, N>& family) : ColumnRun(family.front(), family.back()) {}

  const AnyColumn& first;
  const AnyColumn& last;
};

inline ColumnRun through(ColumnRun from, ColumnRun to) { return {from.first, to.last}; }

inline ColumnList in_order(std::initializer_list<ColumnRun> runs) {
  ColumnList columns;
  for (const auto& [first, last] : runs) {
    for (std::size_t k = first.position(); k <= last.position(); ++k) {
      columns.push_back(first.table().columns()[k]);
    }
  }
  return columns;
}

/// The table's columns, less a run of them.
inline ColumnList all_but(ColumnRun run) {
  ColumnList columns = run.first.table().columns();
  std::erase_if(columns, [&](const AnyColumn& column) {
    return column.position() >= run.first.position() && column.position() <= run.last.position();
  });
  return columns;
}

}  // namespace compras

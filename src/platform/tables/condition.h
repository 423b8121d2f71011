#pragma once

// Conditions on the rows of one table, written with its columns:
//
//   lineaent.empresa == s.empresa_actual && lineaent.numero == numero && lineaent.uc != 0
//
// Every value is bound, and text compares without its trailing blanks.

#include <string>

#include "platform/tables/column.h"

namespace compras {

/// SQL and the values of its parameters. The default one holds for every row.
struct Condition {
  std::string sql;
  Values values;

  /// The columns that it holds to one value, each with that value's place in `values`.
  std::vector<std::pair<const AnyColumn*, std::size_t>> pinned;

  bool empty() const { return sql.empty(); }

  /// The one value that the column has in every row that meets it; null when it may have several.
  const Value* pinned_value(const AnyColumn& column) const;

  /// " WHERE …", or nothing.
  std::string where_clause() const { return empty() ? "" : " WHERE " + sql; }
};

Condition operator&&(Condition a, const Condition& b);
Condition operator||(Condition a, const Condition& b);
Condition operator!(Condition condition);

enum class Comparison { equal, not_equal, less, less_or_equal, greater, greater_or_equal };

/// For columns and values whose type is known only at run time.
Condition compare(const AnyColumn& column, Comparison comparison, const Value& value);

/// The same for several columns at once, the way an index orders them.
Condition compare(const std::vector<std::string_view>& quoted_names, Comparison comparison,
                  Values values);

/// Every column equals its value.
Condition matching(const Assignments& key);

/// Text that begins with `prefix`, as a range that an index can serve.
Condition begins_with(const AnyColumn& column, std::string_view prefix);

// clang-format off
template <typename T> Condition operator==(const Column<T>& c, typename Column<T>::Operand v) { return compare(c, Comparison::equal, T(v)); }
template <typename T> Condition operator!=(const Column<T>& c, typename Column<T>::Operand v) { return compare(c, Comparison::not_equal, T(v)); }
template <typename T> Condition operator<(const Column<T>& c, typename Column<T>::Operand v) { return compare(c, Comparison::less, T(v)); }
template <typename T> Condition operator<=(const Column<T>& c, typename Column<T>::Operand v) { return compare(c, Comparison::less_or_equal, T(v)); }
template <typename T> Condition operator>(const Column<T>& c, typename Column<T>::Operand v) { return compare(c, Comparison::greater, T(v)); }
template <typename T> Condition operator>=(const Column<T>& c, typename Column<T>::Operand v) { return compare(c, Comparison::greater_or_equal, T(v)); }
// clang-format on

}  // namespace compras

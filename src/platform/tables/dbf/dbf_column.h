#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/column.h"

namespace compras {

/// A column of a table file. Its cells are never NULL: a text or a memo is a `std::string`, any
/// number a `Decimal`, and the others a `Date`, a `bool` or a `Blob`.
struct DbfColumn {
  std::string name;  ///< In lower case. A file keeps its first ten characters.
  ColumnType type = ColumnType::text;
  int width = 0;  ///< Characters of a text, or of a number with its sign, point and decimals.
  int decimals = 0;

  /// Whether a table file can hold the number in this column: no more decimals than it has, and
  /// the sign, the digits, the point and the decimals within its width.
  bool holds(const Decimal& number) const;

  bool operator==(const DbfColumn&) const = default;
};
using DbfColumns = std::vector<DbfColumn>;

/// The position of a column; names match in any case.
std::optional<std::size_t> find_column(const DbfColumns& columns, std::string_view name);

}  // namespace compras

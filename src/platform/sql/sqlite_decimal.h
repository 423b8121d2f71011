#pragma once

#include <string_view>

struct sqlite3;

namespace compras::sql {

inline constexpr std::string_view kDecimalCollation = "decimal";

/// Teaches a SQLite connection exact arithmetic on numbers kept as text: the collation `decimal`,
/// a `sum()` that never goes through floating point, and `decimal_add`, `decimal_sub`,
/// `decimal_mul`, `decimal_div` and `decimal_round`, each of two arguments.
///
/// Their results are texts without a collation: to compare one, write "COLLATE decimal" after it.
void add_decimal_arithmetic(sqlite3* handle);

}  // namespace compras::sql

/*
 * Checks whether a number's fixed-point text fits a column, and looks columns up by name.
 */
#include "platform/tables/dbf/dbf_column.h"

#include <algorithm>

#include "platform/values/text.h"

namespace compras {

bool DbfColumn::holds(const Decimal& number) const {
  return number.decimals() <= decimals &&
         number.to_fixed(decimals).size() <= static_cast<std::size_t>(width);
}

std::optional<std::size_t> find_column(const DbfColumns& columns, std::string_view name) {
  // Only the wanted name is lowered, so the columns must already hold theirs in lower case.
  const auto found = std::ranges::find(columns, lower(name), &DbfColumn::name);
  if (found == columns.end()) return std::nullopt;
  return found - columns.begin();
}

}  // namespace compras

#include "platform/tables/dbf/dbf_column.h"

#include <algorithm>

#include "platform/values/text.h"

namespace compras {

std::optional<std::size_t> find_column(const DbfColumns& columns, std::string_view name) {
  const auto found = std::ranges::find(columns, lower(name), &DbfColumn::name);
  if (found == columns.end()) return std::nullopt;
  return found - columns.begin();
}

}  // namespace compras

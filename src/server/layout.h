#pragma once

#include <string>
#include <vector>

#include "platform/tables/table.h"

namespace compras {

/// The PostgreSQL statements that create a table, with its mirror's index columns, and its indexes.
std::vector<std::string> table_layout(const Table& table);

}  // namespace compras

#pragma once

#include <string>
#include <vector>

#include "platform/tables/database.h"

namespace compras {

/// The statements that give a SQLite database the tables, columns and indexes that it lacks.
std::vector<std::string> missing_layout(Database& database, const TableList& tables);

}  // namespace compras

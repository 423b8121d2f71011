#pragma once

#include "platform/tables/table.h"

namespace compras::schema {

/// Every table of the system, for whoever creates them.
const TableList& all_tables();

/// For names that come from data, in any case: null when there is no such table.
const Table* find_table(std::string_view name);

}  // namespace compras::schema

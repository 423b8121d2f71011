#pragma once

#include <string>
#include <vector>

#include "platform/tables/database.h"

namespace compras {

/// Whether a database keeps the tables' keys unique. A cache of another database's rows leaves
/// that to the other.
enum class Keys { kept, left };

/// The statements that give a SQLite database the tables, columns and indexes that it lacks. An
/// index that is kept as a plain one in older books becomes unique once no two rows share its key;
/// until then it stays as it is, and the books go on opening.
std::vector<std::string> missing_layout(Database& database, const TableList& tables,
                                        Keys keys = Keys::kept);

}  // namespace compras

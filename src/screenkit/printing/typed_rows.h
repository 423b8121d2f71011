#pragma once

#include <map>
#include <string>

#include "platform/sql/connection.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/tables/table.h"

namespace compras {

/// The columns that a query renames, by their new names in lower case: `d.cliente AS proveedor`.
using Renamed = std::map<std::string, std::string, std::less<>>;

/// The rows of a query with the same types whichever database gave them, and without NULLs.
/// A column named as one of `sources`, or renamed from one, has its type and size; any other,
/// those of its values.
DbfTable typed_rows(const sql::Result& result, const TableList& sources,
                    const Renamed& renamed = {});

}  // namespace compras

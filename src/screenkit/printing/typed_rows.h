#pragma once

#include "platform/sql/connection.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/tables/table.h"

namespace compras {

/// The rows of a query with the same types whichever database gave them, and without NULLs.
/// A column named as one of `sources` has its type and size; any other, those of its values.
DbfTable typed_rows(const sql::Result& result, const TableList& sources);

}  // namespace compras

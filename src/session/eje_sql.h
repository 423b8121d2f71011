#pragma once

#include <string_view>

#include "context/session.h"

namespace compras {

/// Runs a query, written once, on the local tables or on the server. It may carry the hint
/// "(NOLOCK)" and parameters such as "?m.empresa_actual", to which `values` are bound in the order
/// in which they stand. A server's refusal is a failed result with no message; an error on the
/// local tables throws `DatabaseError`.
sql::Result eje_sql(Session& s, std::string_view statement, const Values& values = {});

/// The condition that the columns hold the values bound to it, in their order: "empresa=?empresa
/// AND numero=?numero".
std::string equal_to_bound(const ColumnList& columns);

/// The same for a statement that users have stored: it is refused unless it only reads, and every
/// error is a failed result.
sql::Result eje_stored_sql(Session& s, std::string_view statement, const Values& values);

/// The same, leaving the rows in a table file of that name in the data folder as well.
sql::Result eje_sql(Session& s, std::string_view statement, const Values& values,
                    const std::filesystem::path& table_file);

}  // namespace compras

#pragma once

#include <map>
#include <optional>
#include <string>

#include "context/session.h"
#include "platform/tables/dbf/dbf_table.h"

namespace compras::forms {

/// By their names in lower case.
using QueryValues = std::map<std::string, Value>;

/// The rows of a stored query, which may only read. Each placeholder takes the value of its name;
/// `?empresa_actual` and `?usuario_actual` are the session's. When there are no rows to be had from
/// it, it tells the user why and answers nothing.
std::optional<DbfTable> run_stored_query(Session& s, Int numero, QueryValues values);

/// Stores a query, unless there is one of that number already. False when the server fails.
bool offer_stored_query(Session& s, Int numero, std::string_view nombre, std::string_view orden0);

}  // namespace compras::forms

#pragma once

// An installation may have the server keep columns that the mirrors do not send. It lists them in
// "w0campos.dbf" of the data folder, which is read once in a session.

#include "mirror/statement.h"

namespace compras {

/// Sends the listed columns of the row that `key_condition` finds on the server. It succeeds when
/// none is listed, and fails when the list cannot be read or names what is no column of the table.
sql::Result sq_adic(Session& s, const Cursor& row, const Statement& key_condition);

/// For diagnosis: how many tables are listed, and the assignments that are sent for each.
std::string imprime(Session& s);

}  // namespace compras

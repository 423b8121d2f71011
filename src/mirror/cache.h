#pragma once

// The local tables as a cache of the server's rows.

#include "context/session.h"

namespace compras {

/// Makes the local rows of any table that meet a condition those of the server, so that the code
/// after it reads the same in every mode. In local mode it does nothing. False, with no message
/// and nothing changed, when the server does not answer.
[[nodiscard]] bool refresh_rows(Session& s, const Table& table, const Condition& where);

/// A fetched row as the table's columns, by name. What is NULL or was not fetched is empty.
Assignments local_row(const Table& table, const sql::Result& fetched, std::size_t row);

/// Puts the fetched rows in the place of the local ones that meet the condition.
void replace_rows(Database& cache, const Table& table, const Condition& where, sql::Result fetched);

}  // namespace compras

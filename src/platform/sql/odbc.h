#pragma once

// A database server behind ODBC. Whatever its brand, it takes Transact-SQL:
//
// - Nothing lasts until it is committed. A write outside a transaction opens one, "BEGIN TRAN" adds
//   a level, and each commit or rollback closes one, also when it fails.
// - A failed statement undoes only itself.
// - Text loses its trailing blanks, and a logical is the whole number 0 or 1.
// - Once the line is down, everything fails. Where we count the levels ourselves (PostgreSQL and
//   Oracle), the first statement after they are all closed tries to connect again.

#include <memory>
#include <string>

#include "platform/sql/connection.h"

namespace compras::sql {

/// A connection, or the reason why there is none.
struct Connected {
  std::unique_ptr<Connection> connection;
  std::string error;  ///< Never holds the connection string.
};

Connected connect_odbc(std::string connection_string);

}  // namespace compras::sql

#pragma once

#include "platform/sql/connection.h"

namespace compras {

enum class SampleData { no, yes };

/// What a database that `install_server` installs is marked with. A client refuses one marked
/// otherwise: its tables and procedures are not those that this version posts through.
inline constexpr const char* kServerLayout = "compras 3";

/// Gives an empty PostgreSQL database the tables, the procedures and the first company: all of it
/// or, when it fails, nothing. The result's `error` is then a message for the user.
sql::Result install_server(const std::string& connection_string, SampleData sample);

}  // namespace compras

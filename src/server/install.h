#pragma once

#include "platform/sql/connection.h"

namespace compras {

enum class SampleData { no, yes };

/// Gives an empty PostgreSQL database the tables, the procedures and the first company: all of it
/// or, when it fails, nothing. The result's `error` is then a message for the user.
sql::Result install_server(const std::string& connection_string, SampleData sample);

}  // namespace compras

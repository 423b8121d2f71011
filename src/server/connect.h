#pragma once

#include <filesystem>

#include "platform/sql/odbc.h"

namespace compras {

/// The connection for `sys_conexion`. A Transact-SQL or Oracle server recomputes documents with
/// procedures of its own; on PostgreSQL this connection does it when it commits, by the
/// configuration of the data folder.
sql::Connected connect_server(const std::string& connection_string,
                              const std::filesystem::path& data_folder);

}  // namespace compras

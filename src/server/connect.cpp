#include "server/connect.h"

namespace compras {

sql::Connected connect_server(const std::string& connection_string, const std::filesystem::path&) {
  sql::Connected server = sql::connect_odbc(connection_string);
  if (!server.connection || server.connection->dialect() != sql::Dialect::postgresql) return server;

  const sql::Result installed = server.connection->run("SELECT to_regclass('xxxcambios')::text");
  if (!installed) return {.error = installed.error};
  if (is_null(installed.scalar())) {
    return {.error = "La base de datos no está instalada. Ejecute compras --instalar-servidor"};
  }
  return server;
}

}  // namespace compras

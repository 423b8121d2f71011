/*
 * Opens the books as the data folder's configuration directs: local tables, or a server connection
 * with private tables beside it. `SYS_BD` chooses between them in `open_storage`. Installing and
 * recomputing do not open a `Storage`; they share only the connection string, and recomputing also
 * insists on a server mode.
 */
#include "host/storage.h"

#include <fmt/core.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "context/config.h"
#include "intake/demo_tables.h"
#include "schema/all_tables.h"
#include "schema/first_start.h"
#include "server/connect.h"
#include "server/install.h"
#include "server/recompute_process.h"

namespace compras {
namespace {

std::string setting(const Options& options, std::string_view key) {
  return leecfgex(key, options.datos / kConfigFile);
}

StorageMode storage_mode(const Options& options) {
  const std::string mode = setting(options, "SYS_BD");
  // No setting counts as "0", so an unconfigured folder gets local books.
  if (mode.empty() || mode == "0") return StorageMode::local;
  if (mode == "1") return StorageMode::transact_sql;
  if (mode == "2") return StorageMode::oracle;
  throw StartError(fmt::format("SYS_BD debe ser 0, 1 o 2 en {}", kConfigFile));
}

std::string connection_string(const Options& options) {
  // The environment variable wins over the configuration file; when set but empty it counts as
  // absent.
  const char* overriding = std::getenv("COMPRAS_ODBC");
  std::string odbc = overriding != nullptr ? overriding : "";
  if (odbc.empty()) odbc = setting(options, "ODBC");
  if (odbc.empty()) {
    throw StartError(fmt::format("Falta la conexión con el servidor: ODBC en {}", kConfigFile));
  }
  return odbc;
}

}  // namespace

Storage open_storage(const Options& options) {
  // A file that reaches the size limit set for the process is a full disk to the books, which
  // then say so and keep what was committed; by default the signal would end the process first.
  std::signal(SIGXFSZ, SIG_IGN);
  std::error_code error;
  std::filesystem::create_directories(options.datos, error);
  if (error) throw StartError("No se puede crear la carpeta de datos " + options.datos.string());
  // Needs the folder created above. These import files are written in both modes, while the sample
  // data further down goes only into local books.
  if (options.demo) write_demo_import_tables(options.datos);

  Storage storage{storage_mode(options)};
  if (storage.mode == StorageMode::local) {
    storage.tables = Database::open(options.datos, schema::all_tables());
    schema::first_start(*storage.tables);
    if (options.demo) schema::add_demo_data(*storage.tables);
    return storage;
  }
  // The progress object is shared with the connection, so the `Storage` returned here holds the
  // same one.
  sql::Connected connected = connect_server(connection_string(options), options.datos,
                                            kRecomputeWait, storage.recompute_progress);
  if (!connected.connection) throw StartError("El servidor SQL no responde\n" + connected.error);
  storage.server = std::move(connected.connection);
  storage.tables = Database::open_private(schema::all_tables());
  return storage;
}

void install_on_server(const Options& options) {
  const sql::Result installed =
      install_server(connection_string(options), options.demo ? SampleData::yes : SampleData::no);
  if (!installed) throw StartError(installed.error);
}

int recompute_on_server(const Options& options) {
  // Checked before the connection string, so that a local setup is told about its mode and not
  // about a missing ODBC setting.
  if (storage_mode(options) == StorageMode::local) {
    throw StartError(
        fmt::format("El recálculo es del servidor: falta SYS_BD=1 o 2 en {}", kConfigFile));
  }
  return run_recompute_process(connection_string(options), options.datos, std::clog);
}

}  // namespace compras

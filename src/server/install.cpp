/*
 * Sets up a new PostgreSQL server database over one connection. The checks come first, then
 * tables, first rows, numbering and message procedures, and recompute objects, with a single
 * commit at the end. Each statement reports failure by throwing `DatabaseError`, which leaves
 * before that commit and becomes the refusal that the user reads.
 */
#include "server/install.h"

#include <fmt/core.h>

#include "mirror/mirrors.h"
#include "platform/sql/odbc.h"
#include "schema/all_tables.h"
#include "schema/first_start.h"
#include "server/layout.h"
#include "server/procedures.h"
#include "server/triggers.h"

namespace compras {
namespace {

sql::Result refusal(const std::string& reason) {
  return sql::Result::failure("No se ha instalado el servidor: " + reason);
}

// Looks in the current schema only: tables in other schemas do not stop the install.
bool has_tables(Database& db) {
  return !db.query("SELECT 1 FROM pg_tables WHERE schemaname = current_schema()").rows.empty();
}

void create(Database& db, const std::vector<std::string>& statements) {
  for (const std::string& statement : statements) static_cast<void>(db.query(statement));
}

void install(Database& db, SampleData sample) {
  for (const Table* table : schema::all_tables()) create(db, table_layout(*table));
  schema::first_start(db);
  if (sample == SampleData::yes) schema::add_demo_data(db);
  fill_index_columns(db);
  // Last, so that the first rows do not count as a client's changes.
  create(db, numbering_objects());
  create(db, message_objects());
  create(db, recompute_objects());
  // The layout mark is kept as the comment of `xxxcambios`, so that table has to exist by now.
  create(db, {fmt::format("COMMENT ON TABLE xxxcambios IS '{}'", kServerLayout)});
}

}  // namespace

sql::Result install_server(const std::string& connection_string, SampleData sample) {
  const auto [server, error] = sql::connect_odbc(connection_string);
  if (!server) return refusal(error);
  if (server->dialect() != sql::Dialect::postgresql) return refusal("no es PostgreSQL");
  try {
    Database db(*server);
    if (has_tables(db)) return refusal("la base de datos no está vacía");
    install(db, sample);
  } catch (const DatabaseError& failure) {
    return refusal(failure.what());
  }
  // A commit can fail too, and its error gets the same prefix as the other refusals.
  const sql::Result committed = server->commit();
  return committed ? committed : refusal(committed.error);
}

}  // namespace compras

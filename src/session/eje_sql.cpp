/*
 * Sends a statement to the server connection or to the local tables, whichever the session works
 * on, so that callers write it once. Only the local path takes out the hint; the server receives
 * the text as it was written.
 */
#include "session/eje_sql.h"

#include "platform/tables/dbf/dbf_table.h"
#include "platform/values/text.h"

namespace compras {
namespace {

std::string without_hints(std::string_view statement) {
  return replace_all(replace_all(statement, "(NOLOCK)", ""), "(nolock)", "");
}

}  // namespace

sql::Result eje_sql(Session& s, std::string_view statement, const Values& values) {
  if (s.server_mode()) return s.sys_conexion->run(statement, values);
  return s.db.query(without_hints(statement), values);
}

std::string equal_to_bound(const ColumnList& columns) {
  std::vector<std::string> parts;
  for (const AnyColumn& column : columns) parts.push_back(column.name() + "=?" + column.name());
  return join(parts, " AND ");
}

sql::Result eje_stored_sql(Session& s, std::string_view statement, const Values& values) {
  if (s.server_mode()) return s.sys_conexion->read(statement, values);
  return s.db.connection().read(without_hints(statement), values);
}

sql::Result eje_sql(Session& s, std::string_view statement, const Values& values,
                    const std::filesystem::path& table_file) {
  // The file is written only from a result that succeeded, so a refused statement leaves an
  // earlier file of that name as it was.
  sql::Result result = eje_sql(s, statement, values);
  if (result) write_dbf((s.data_folder / table_file).replace_extension("dbf"), table_of(result));
  return result;
}

}  // namespace compras

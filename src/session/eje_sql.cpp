#include "session/eje_sql.h"

#include "platform/values/text.h"

namespace compras {

sql::Result eje_sql(Session& s, std::string_view statement, const Values& values) {
  if (s.server_mode()) return s.sys_conexion->run(statement, values);
  return s.db.query(replace_all(replace_all(statement, "(NOLOCK)", ""), "(nolock)", ""), values);
}

}  // namespace compras

/*
 * Looks up a query by its number in `consulta`, runs its `orden0` text and turns the result into a
 * typed table. Placeholders are matched by name to the caller's values and to two of the
 * session's, then bound in the order in which `plain_statement` lists them. The same text is
 * afterwards scanned for table names and renamed columns, which `typed_rows` receives along with
 * the result. A second entry point adds a query when its number is still free.
 */
#include "formsdv/query/stored_query.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <regex>

#include "context/messages.h"
#include "mirror/mirrors.h"
#include "platform/values/text.h"
#include "schema/administration.h"
#include "schema/all_tables.h"
#include "screenkit/printing/typed_rows.h"
#include "session/eje_sql.h"
#include "session/lookups.h"

namespace compras::forms {
namespace {

using schema::consulta;

// Cuts the text at whatever is not a letter, digit or underscore, so `a.x=b.y` is tried as a, x, b
// and y. Words that name no table are passed over, and a table named twice is listed twice.
TableList tables_named_in(std::string statement) {
  std::ranges::replace_if(
      statement, [](unsigned char c) { return std::isalnum(c) == 0 && c != '_'; }, ' ');
  TableList tables;
  for (const std::string_view word : split(statement, ' ')) {
    if (const Table* table = schema::find_table(word)) tables.push_back(table);
  }
  return tables;
}

/// A whole item of the selection that is a column and a new name, `[alias.]column AS name`; not
/// an expression (`a + b AS c`) nor a `CAST(x AS type)`.
Renamed renamed_in(const std::string& statement) {
  // The lookahead leaves the closing comma unread, so that it can open the next match: `SELECT a.x
  // AS p, y AS q FROM t` gives both p and q.
  static const std::regex kRenaming(
      R"((?:\bSELECT\s+(?:DISTINCT\s+)?|,)\s*(?:\w+\.)?(\w+)\s+AS\s+(\w+)\s*(?=,|\bFROM\b))",
      std::regex::icase);
  Renamed renamed;
  for (auto found = std::sregex_iterator(statement.begin(), statement.end(), kRenaming);
       found != std::sregex_iterator(); ++found) {
    // The key is the new name and the value the column: `x AS p` is kept as p to x. When a new
    // name occurs twice, the first stays.
    renamed.emplace(lower((*found)[2].str()), lower((*found)[1].str()));
  }
  return renamed;
}

}  // namespace

std::optional<DbfTable> run_stored_query(Session& s, Int numero, QueryValues values) {
  const auto refuse = [&](std::string_view why) {
    f_error(s, fmt::format("La consulta {} {}", numero, why));
    return std::nullopt;
  };
  const Lookup found = ok_con(s, numero);
  if (found == Lookup::failed) return std::nullopt;
  if (found == Lookup::missing) return refuse("no existe.");
  const std::string statement = s.cursor(consulta)[consulta.orden0];
  if (is_blank(statement)) return refuse("está vacía.");

  values.emplace("empresa_actual", s.empresa_actual);
  values.emplace("usuario_actual", s.usuario_actual);
  Values bound;
  for (const std::string& placeholder : sql::plain_statement(statement).parameters) {
    const std::string name = lower(placeholder);
    // Case and a leading `m.` do not count, so `?m.Empresa_Actual` takes the value of
    // `empresa_actual`.
    const auto value = values.find(name.starts_with("m.") ? name.substr(2) : name);
    if (value == values.end()) return refuse(fmt::format("pide el valor «?{}».", placeholder));
    bound.push_back(value->second);
  }
  const sql::Result result = eje_stored_sql(s, statement, bound);
  if (!result) return refuse("no se ha podido ejecutar:\r" + result.error);
  return typed_rows(result, tables_named_in(statement), renamed_in(statement));
}

bool offer_stored_query(Session& s, Int numero, std::string_view nombre, std::string_view orden0) {
  const Lookup found = ok_con(s, numero);
  // A number already taken counts as success and its stored text is left alone; a lookup that
  // failed answers false.
  if (found != Lookup::missing) return found == Lookup::found;
  Cursor& row = s.cursor(consulta);
  row.insert({consulta.numero = numero, consulta.nombre = nombre, consulta.orden0 = orden0});
  if (!s.server_mode()) return true;
  // The commit is tried only after the insert has worked.
  if (sq_con().insert(s, row) && s.sys_conexion->commit()) return true;
  (void)s.sys_conexion->rollback();
  f_error(s, "Imposible guardar la consulta. Error del servidor SQL");
  return false;
}

}  // namespace compras::forms

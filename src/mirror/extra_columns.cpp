/*
 * Sends to the server the additional columns that a DBF list names for a table, in one UPDATE for
 * the row. The list is read when it is first needed and then kept in the session, where both the
 * sender and the diagnostic text find it. Table names are brought to one form on reading, so that
 * a row's table can be looked up by its name.
 */
#include "mirror/extra_columns.h"

#include <fmt/core.h>

#include "platform/tables/dbf/dbf_table.h"
#include "platform/values/text.h"

namespace compras {
namespace {

constexpr std::string_view kListFile = "w0campos.dbf";

using ColumnsByTable = std::map<std::string, std::vector<std::string>>;

ColumnsByTable read_list(const Session& s) {
  // Outside server mode the file is not even looked for. The list is then empty, as it is when
  // there is no file, and that empty list is kept for the session too.
  const auto file = s.server_mode() ? find_table_file(s.data_folder, kListFile) : std::nullopt;
  if (!file) return {};
  const DbfTable list = read_dbf(*file);
  ColumnsByTable as_written;
  for (const Values& row : list.rows) {
    as_written[as<std::string>(list.cell(row, "fichero"))].push_back(
        lower(trim(as<std::string>(list.cell(row, "field_name")))));
  }
  // Of two spellings of one table's name, the first holds.
  ColumnsByTable by_table;
  for (auto& [name, columns] : as_written) {
    // A row for "CLIENTES.DBF " ends under "clientes". When that key is already there, try_emplace
    // leaves the later columns aside and does not merge them.
    by_table.try_emplace(replace_all(lower(trim(name)), ".dbf", ""), std::move(columns));
  }
  return by_table;
}

const ColumnsByTable& listed_columns(Session& s) {
  // If read_list throws, the optional stays empty, so the next call tries the file again.
  if (!s.osq_adicionales) s.osq_adicionales = read_list(s);
  return *s.osq_adicionales;
}

// For the table "clientes" and the columns a and b this gives " a=?clientes.a,b=?clientes.b".
std::string set_list(std::string_view table, const std::vector<std::string>& columns) {
  std::vector<std::string> assignments;
  for (const std::string& column : columns) {
    assignments.push_back(fmt::format("{0}=?{1}.{0}", column, table));
  }
  return ' ' + join(assignments, ",");
}

}  // namespace

sql::Result sq_adic(Session& s, const Cursor& row, const Statement& key_condition) try {
  const Table& table = row.table();
  const ColumnsByTable& listed = listed_columns(s);
  const auto entry = listed.find(table.name());
  if (entry == listed.end()) return {};

  Statement update{fmt::format("UPDATE {} SET {}  ", upper(table.name()),
                               set_list(table.name(), entry->second))};
  for (const std::string& name : entry->second) {
    const AnyColumn* column = table.find_column(name);
    if (column == nullptr) {
      return sql::Result::failure(
          fmt::format("{}: la tabla {} no tiene el campo {}", kListFile, table.name(), name));
    }
    // One value for each placeholder of set_list, in the same order.
    update.values.push_back(row.value(*column));
  }
  return (update + key_condition).send(s);
} catch (const FileError& error) {
  return sql::Result::failure(error.what());
}

std::string imprime(Session& s) {
  const ColumnsByTable& listed = listed_columns(s);
  std::string text = fmt::format("Numero de ficheros mantenidos {}", listed.size());
  for (const auto& [table, columns] : listed) text += '\r' + set_list(table, columns);
  return text;
}

}  // namespace compras

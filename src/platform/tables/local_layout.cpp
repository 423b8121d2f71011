/*
 * Works out the SQL that gives a SQLite database what it lacks of a list of tables, and answers it
 * for the caller to run; here the database is only queried. `missing_layout` reads the names that
 * exist and goes table by table: first the table or its lacking columns, then its indexes, which
 * may need those columns. The statements must therefore run in the order given.
 */
#include "platform/tables/local_layout.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_set>

#include "platform/sql/sqlite_connection.h"
#include "platform/sql/sqlite_decimal.h"
#include "platform/values/text.h"

namespace compras {
namespace {

using Names = std::unordered_set<std::string>;

// The same text serves a new table and a column added to an old one. SQLite accepts a NOT NULL
// column in ALTER TABLE only with a default other than NULL, which the rows already there then
// take.
std::string definition(const AnyColumn& column) {
  const auto of_type = [&](std::string_view type, std::string_view empty) {
    return fmt::format("{} {} NOT NULL DEFAULT {}", column.quoted_name(), type, empty);
  };
  switch (column.type()) {
    case ColumnType::whole:
      return of_type("INTEGER", "0");
    case ColumnType::number:
      // As plain text "10" would sort before "9". The collation decides instead, in comparisons
      // and indexes, and has to be registered on a connection that uses them.
      return of_type(fmt::format("TEXT COLLATE {}", sql::kDecimalCollation), "'0'");
    case ColumnType::date:
      return of_type(sql::SqliteConnection::kDateType, "''");
    case ColumnType::logical:
      return of_type(sql::SqliteConnection::kLogicalType, "0");
    case ColumnType::blob:
      return of_type("BLOB", "x''");
    default:
      return of_type("TEXT", "''");
  }
}

std::string create_table(const Table& table) {
  // A record number is never given again, so neither a cursor nor a lock can meet a namesake.
  std::vector<std::string> columns{"id INTEGER PRIMARY KEY AUTOINCREMENT"};
  // Pictures and sounds go last: reading a column means walking past all that is stored before it.
  ColumnList declared = table.columns();
  // The partition is stable, so that the rest keep their order: a text, a picture and a date
  // become text, date, picture.
  std::ranges::stable_partition(
      declared, [](const AnyColumn& column) { return column.type() != ColumnType::blob; });
  for (const AnyColumn& column : declared) columns.push_back(definition(column));
  return fmt::format("CREATE TABLE {} ({})", table.name(), join(columns, ", "));
}

// Shared by `create_index` and `has_twins`, so that twins are sought on the very key that the
// index would have.
std::string index_columns(const Index& index) {
  std::vector<std::string> columns;
  for (const AnyColumn& column : index.columns()) columns.push_back(column.quoted_name());
  return join(columns, ", ");
}

std::string create_index(std::string_view name, const Table& table, const Index& index,
                         bool unique) {
  return fmt::format("CREATE {}INDEX \"{}\" ON {} ({})", unique ? "UNIQUE " : "", name,
                     table.name(), index_columns(index));
}

bool is_unique(Database& database, const Table& table, const std::string& index) {
  const sql::Result found = database.query(
      "SELECT \"unique\" FROM pragma_index_list(?) WHERE name=?", {table.name(), index});
  return !found.rows.empty() && as<Int>(found.rows.front()[0]) != 0;
}

bool has_twins(Database& database, const Table& table, const Index& index) {
  const std::string columns = index_columns(index);
  return !database
              .query(fmt::format("SELECT 1 FROM {} GROUP BY {} HAVING COUNT(*)>1 LIMIT 1",
                                 table.name(), columns))
              .rows.empty();
}

Names names_in(const sql::Result& result) {
  Names names;
  for (const Values& row : result.rows) names.insert(as<std::string>(row[0]));
  return names;
}

}  // namespace

std::vector<std::string> missing_layout(Database& database, const TableList& tables, Keys keys) {
  // Holds tables and indexes alike, as they are before the statements run, so the indexes of a new
  // table count as missing.
  const Names objects = names_in(database.query("SELECT name FROM sqlite_schema"));
  std::vector<std::string> statements;
  for (const Table* table : tables) {
    if (objects.contains(table->name())) {
      const Names columns =
          names_in(database.query("SELECT name FROM pragma_table_info(?)", {table->name()}));
      for (const AnyColumn& column : table->columns()) {
        if (columns.contains(column.name())) continue;
        statements.push_back(
            fmt::format("ALTER TABLE {} ADD {}", table->name(), definition(column)));
      }
    } else {
      statements.push_back(create_table(*table));
    }
    for (const Index* index : table->indexes()) {
      const std::string name = table->name() + '_' + index->tag();
      const bool unique = index->unique() && keys == Keys::kept;
      if (!objects.contains(name)) {
        statements.push_back(create_index(name, *table, *index, unique));
      } else if (unique && !is_unique(database, *table, name) &&
                 !has_twins(database, *table, *index)) {
        // Both indexes have the same name, so the old one must go first. Twins are looked for
        // last, since that may read the whole table; with twins present, SQLite would refuse the
        // unique index.
        statements.push_back(fmt::format("DROP INDEX \"{}\"", name));
        statements.push_back(create_index(name, *table, *index, true));
      }
    }
  }
  return statements;
}

}  // namespace compras

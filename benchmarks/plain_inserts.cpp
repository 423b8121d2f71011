/*
 * Copies the rows of some tables out of one database and replays them into another through
 * SQLite's own interface. The constructor does all the reading: for each table it builds one
 * INSERT and keeps the cells in a flat list. `write_into` binds those cells in the same order
 * inside one transaction, so that timing it leaves the reading out. Nothing but the statement's
 * parameter count tells where a row ends.
 */
#include "plain_inserts.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <memory>

#include "platform/sql/sqlite_decimal.h"
#include "platform/values/text.h"

namespace compras::bench {
namespace {

std::vector<std::string> columns_in_use(Database& source, const Table& table) {
  std::vector<std::string> names;
  for (const AnyColumn& column : table.columns()) {
    if (source.exists(table, compare(column, Comparison::not_equal, Null{}))) {
      names.push_back(column.quoted_name());
    }
  }
  return names;
}

}  // namespace

PlainInserts::PlainInserts(Database& source, const TableList& tables) {
  for (const Table* table : tables) {
    const std::vector<std::string> names = columns_in_use(source, *table);
    const std::string columns = join(names, ",");
    const std::string markers = join(std::vector<std::string>(names.size(), "?"), ",");
    Batch& batch = batches_.emplace_back(
        fmt::format("INSERT INTO {} ({}) VALUES ({})", table->name(), columns, markers));
    // Uses the column list of the INSERT, so that the nth cell of a row meets the nth marker.
    const std::string query = fmt::format("SELECT {} FROM {} ORDER BY id", columns, table->name());
    for (const Values& row : source.query(query).rows) {
      for (const Value& cell : row) {
        if (std::holds_alternative<Int>(cell) || std::holds_alternative<bool>(cell)) {
          batch.cells.emplace_back(as<Int>(cell));
        } else {
          batch.cells.emplace_back(as<std::string>(cell));
        }
      }
    }
  }
}

void PlainInserts::write_into(const std::filesystem::path& folder) const {
  sqlite3* file = nullptr;
  const auto require = [&](int status) {
    if (status != SQLITE_OK && status != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(file));
  };
  const auto run = [&](const char* sql) { require(sqlite3_exec(file, sql, {}, {}, {})); };
  require(sqlite3_open_v2((folder / "datos.db").c_str(), &file,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr));
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closing(file, sqlite3_close);
  sql::add_decimal_arithmetic(file);

  run("PRAGMA synchronous=FULL; PRAGMA cache_size=-32768; BEGIN IMMEDIATE");
  for (const Batch& batch : batches_) {
    sqlite3_stmt* insert = nullptr;
    require(sqlite3_prepare_v2(file, batch.statement.c_str(), -1, &insert, nullptr));
    const int width = sqlite3_bind_parameter_count(insert);
    int place = 0;
    for (const auto& cell : batch.cells) {
      if (const auto* text = std::get_if<std::string>(&cell)) {
        // SQLITE_STATIC keeps the pointer without a copy, which holds because the cells stay in
        // `batches_` past the step.
        sqlite3_bind_text64(insert, ++place, text->data(), text->size(), SQLITE_STATIC,
                            SQLITE_UTF8);
      } else {
        sqlite3_bind_int64(insert, ++place, std::get<Int>(cell));
      }
      // With three columns in use, every third cell completes a row: it is written, and binding
      // starts again at marker 1.
      if (place < width) continue;
      require(sqlite3_step(insert));
      sqlite3_reset(insert);
      place = 0;
    }
    sqlite3_finalize(insert);
  }
  run("COMMIT");
}

}  // namespace compras::bench

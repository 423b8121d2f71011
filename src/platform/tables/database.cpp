#include "platform/tables/database.h"

#include <fmt/core.h>

#include <thread>

#include "platform/sql/sqlite_connection.h"
#include "platform/tables/local_layout.h"

namespace compras {
namespace {

/// Marks a SQLite file as ours: "CMPR".
constexpr Int kApplicationId = 0x434D5052;

void require(const sql::Result& result) {
  if (result.status == sql::Result::Status::busy) throw DatabaseBusy(result.error);
  if (result.status == sql::Result::Status::unusable) throw BooksUnusable(result.error);
  if (!result) throw DatabaseError(result.error);
}

/// Only reads. A new file has neither our mark nor any table.
void refuse_unless_ours(Database& database, const TableList& tables) {
  const sql::Result file = database.query(
      "SELECT application_id, (SELECT count(*) FROM sqlite_schema) AS objects"
      " FROM pragma_application_id");
  const Int mark = as<Int>(file.at(0, "application_id"));
  if (mark != kApplicationId && (mark != 0 || as<Int>(file.at(0, "objects")) != 0)) {
    throw DatabaseError("no es un fichero de datos de este programa");
  }
  // Checking every page would take too long on large books; this walks into each table once.
  for (const Table* table : tables) {
    const Values name{table->name()};
    if (database.query("SELECT 1 FROM sqlite_schema WHERE name=?", name).rows.empty()) continue;
    require(database.query("SELECT max(id) FROM " + table->name()));
  }
}

/// Changing the journal does not wait for others by itself, and two first starts may meet here.
void use_write_ahead_log(sql::Connection& connection) {
  for (int tries_left = 100;; --tries_left) {
    const sql::Result result = connection.run("PRAGMA journal_mode=WAL");
    if (result.status != sql::Result::Status::busy || tries_left == 0) return require(result);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void complete_layout(Database& database, const TableList& tables, Keys keys) {
  if (missing_layout(database, tables, keys).empty()) return;
  database.transact([&] {
    require(database.connection().run(fmt::format("PRAGMA application_id={}", kApplicationId)));
    for (const std::string& statement : missing_layout(database, tables, keys)) {
      require(database.connection().run(statement));
    }
  });
}

std::string select_from(std::string_view what, const Table& table, const Condition& where) {
  return fmt::format("SELECT {} FROM {}{}", what, table.name(), where.where_clause());
}

const AnyColumn& own_column(const Table& table, const Assignment& assignment) {
  if (&assignment.column->table() == &table) return *assignment.column;
  throw std::logic_error(assignment.column->name() + " is not a column of " + table.name());
}

}  // namespace

std::unique_ptr<Database> Database::open(const std::filesystem::path& folder,
                                         const TableList& tables) {
  const std::filesystem::path file = folder / "datos.db";
  try {
    std::unique_ptr<Database> database(new Database(std::make_unique<sql::SqliteConnection>(file)));
    refuse_unless_ours(*database, tables);
    use_write_ahead_log(database->connection());
    database->command("PRAGMA synchronous=FULL");
    database->command("PRAGMA cache_size=-32768");
    // The commit that fills the log copies it into the file. On large books those pages lie far
    // apart, and the default thousand of them hold that one save up for 20 ms; a hundred at a
    // time keep each save within a frame, and cost the others nothing measurable.
    database->command("PRAGMA wal_autocheckpoint=100");
    complete_layout(*database, tables, Keys::kept);
    database->locks_ = std::make_unique<Locks>(folder / "datos.lock");
    return database;
  } catch (const DatabaseBusy&) {
    throw;
  } catch (const BooksUnusable&) {
    throw;  // It names the file already.
  } catch (const std::runtime_error& error) {
    throw DatabaseError(fmt::format("No se puede usar {}: {}", file.string(), error.what()));
  }
}

std::unique_ptr<Database> Database::open_private(const TableList& tables) {
  std::unique_ptr<Database> database(
      new Database(std::make_unique<sql::SqliteConnection>(sql::SqliteConnection::kInMemory)));
  // The server keeps the keys of the rows that this cache holds.
  complete_layout(*database, tables, Keys::left);
  return database;
}

Database::Database(sql::Connection& connection) : connection_(connection) {}

Database::Database(std::unique_ptr<sql::Connection> connection)
    : owned_connection_(std::move(connection)), connection_(*owned_connection_) {}

Database::~Database() = default;

bool Database::transact_if(const std::function<bool()>& action) {
  begin_level();
  bool kept = false;
  try {
    kept = action();
    if (kept) keep_level();
  } catch (...) {
    undo_level();
    run_deferred_tasks();
    throw;
  }
  if (!kept) undo_level();
  run_deferred_tasks();
  return kept;
}

void Database::transact(const std::function<void()>& action) {
  transact_if([&] {
    action();
    return true;
  });
}

// Whether the level that begins or ends at this depth is a whole transaction and not a savepoint.
bool Database::owns_transaction() const { return depth_ == 0 && owned_connection_ != nullptr; }

void Database::begin_level() {
  command(owns_transaction() ? "BEGIN IMMEDIATE" : "SAVEPOINT nivel");
  // Other connections may have changed rows since; in the server modes, so may the server's
  // recompute of what this connection committed. Neither shows in the cache.
  if (depth_++ == 0) forget_rows();
}

void Database::keep_level() {
  --depth_;
  try {
    command(owns_transaction() ? "COMMIT" : "RELEASE SAVEPOINT nivel");
  } catch (...) {
    ++depth_;  // Still open, for `undo_level`.
    throw;
  }
}

void Database::undo_level() {
  --depth_;
  forget_rows();
  const bool undone = owns_transaction() ? static_cast<bool>(connection_.rollback())
                                         : connection_.run("ROLLBACK TO SAVEPOINT nivel") &&
                                               connection_.run("RELEASE SAVEPOINT nivel");
  // After a full disk the database may have dropped the whole transaction. Whatever the outer
  // levels wrote next would then be committed on its own.
  transaction_lost_ = !undone && depth_ > 0;
}

void Database::after_transaction(std::function<void()> task) {
  deferred_.push_back(std::move(task));
  run_deferred_tasks();
}

void Database::run_deferred_tasks() {
  if (in_transaction()) return;
  for (const auto& task : std::exchange(deferred_, {})) task();
}

RecordId Database::insert(const Table& table, const Assignments& values) {
  std::string statement = "INSERT INTO " + table.name();
  Values bound;
  bound.reserve(values.size());
  for (const Assignment& assignment : values) {
    const AnyColumn& column = own_column(table, assignment);
    statement.append(bound.empty() ? " (" : ",").append(column.quoted_name());
    bound.push_back(column.stored(assignment.value));
  }
  for (std::size_t k = 0; k < bound.size(); ++k) statement += k == 0 ? ") VALUES (?" : ",?";
  statement += bound.empty() ? " DEFAULT VALUES" : ")";

  const bool local = connection_.dialect() == sql::Dialect::sqlite;
  if (!local) statement += " RETURNING id";
  const sql::Result result = write(table, statement, bound);
  return local ? result.inserted_id : as<Int>(result.scalar());
}

Int Database::update(const Table& table, const Assignments& values, const Condition& where) {
  if (values.empty()) return count(table, where);
  std::string statement = "UPDATE " + table.name();
  Values bound;
  bound.reserve(values.size() + where.values.size());
  for (const Assignment& assignment : values) {
    const AnyColumn& column = own_column(table, assignment);
    statement.append(bound.empty() ? " SET " : ",").append(column.quoted_name()).append("=?");
    bound.push_back(column.stored(assignment.value));
  }
  bound.insert(bound.end(), where.values.begin(), where.values.end());
  return write(table, statement + where.where_clause(), bound).changed_rows;
}

Int Database::erase(const Table& table, const Condition& where) {
  return write(table, "DELETE FROM " + table.name() + where.where_clause(), where.values)
      .changed_rows;
}

bool Database::exists(const Table& table, const Condition& where) {
  return !query(select_from("1", table, where) + " LIMIT 1", where.values).rows.empty();
}

Int Database::count(const Table& table, const Condition& where) {
  return as<Int>(query(select_from("count(*)", table, where), where.values).scalar());
}

Decimal Database::sum(const AnyColumn& column, const Condition& where) {
  return as<Decimal>(aggregate("sum", column, where));
}

Value Database::aggregate(std::string_view function, const AnyColumn& column,
                          const Condition& where) {
  const std::string what = fmt::format("{}({})", function, column.quoted_name());
  return query(select_from(what, column.table(), where), where.values).scalar();
}

void Database::command(std::string_view statement) { static_cast<void>(query(statement)); }

sql::Result Database::write(const Table& table, std::string_view statement, const Values& values) {
  ++writes_[&table];
  return query(statement, values);
}

sql::Result Database::query(std::string_view statement, const Values& values) {
  if (transaction_lost_) throw DatabaseError("La operación se ha deshecho por un error anterior");
  sql::Result result = connection_.run(statement, values);
  require(result);
  return result;
}

}  // namespace compras

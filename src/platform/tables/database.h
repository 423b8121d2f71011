#pragma once

// A set of tables behind one connection: the books in the data folder, the private cache of the
// server modes, or the server's own tables.
//
// Nothing here is expected to fail, so failures are exceptions: `DatabaseBusy` when another process
// keeps the database for too long, `BooksUnusable` when its file fails, `DatabaseError` for
// everything else.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "platform/sql/connection.h"
#include "platform/tables/condition.h"
#include "platform/tables/locks.h"

namespace compras {

class DatabaseError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class DatabaseBusy : public DatabaseError {
  using DatabaseError::DatabaseError;
};

/// The file of the books fails: what it says names the file and what to do about it.
class BooksUnusable : public DatabaseError {
  using DatabaseError::DatabaseError;
};

/// A row's record number. It is never given twice, and 0 is no row.
using RecordId = Int;

class Database {
 public:
  /// Opens `datos.db` in the folder, and gives it the tables, columns and indexes that it lacks.
  /// A file that is damaged, or is not ours, is refused and left as it is.
  static std::unique_ptr<Database> open(const std::filesystem::path& folder,
                                        const TableList& tables);

  /// Empty tables that only this process sees, and that end with it.
  static std::unique_ptr<Database> open_private(const TableList& tables);

  /// The tables that a server already holds. Whoever owns the connection commits it.
  explicit Database(sql::Connection& connection);
  ~Database();

  sql::Connection& connection() { return connection_; }
  Locks& locks() { return *locks_; }

  /// Runs `action` as one transaction, or as a nested part of the open one. All that it wrote is
  /// undone when it answers false or throws. Answers what the action answered.
  bool transact_if(const std::function<bool()>& action);
  void transact(const std::function<void()>& action);
  bool in_transaction() const { return depth_ > 0; }

  /// Runs `task` when the open transaction has ended, either way; at once when none is open.
  void after_transaction(std::function<void()> task);

  /// Adds a row whose other columns are empty.
  RecordId insert(const Table& table, const Assignments& values);

  /// Both answer the number of rows that met the condition.
  Int update(const Table& table, const Assignments& values, const Condition& where);
  Int erase(const Table& table, const Condition& where);

  bool exists(const Table& table, const Condition& where = {});
  Int count(const Table& table, const Condition& where = {});

  /// Exact; 0 when no row meets the condition.
  Decimal sum(const AnyColumn& column, const Condition& where = {});

  /// The column's highest value; the empty one when no row meets the condition.
  template <typename T>
  T max(const Column<T>& column, const Condition& where = {}) {
    return as<T>(aggregate("max", column, where));
  }

  /// A statement that only reads, for what a condition on one table cannot say.
  sql::Result query(std::string_view statement, const Values& values = {});

  /// Tells the cursors that rows may have changed behind this object's back.
  void forget_rows() { ++epoch_; }

  /// Changes whenever rows of the table may have: a cursor trusts what it read until then.
  std::uint64_t version(const Table& table) { return epoch_ + writes_[&table]; }

 private:
  friend class Cursor;

  explicit Database(std::unique_ptr<sql::Connection> connection);

  void command(std::string_view statement);
  sql::Result write(const Table& table, std::string_view statement, const Values& values);
  Value aggregate(std::string_view function, const AnyColumn& column, const Condition& where);
  void begin_level();
  void keep_level();
  void undo_level();
  bool owns_transaction() const;
  void run_deferred_tasks();

  std::unique_ptr<sql::Connection> owned_connection_;
  sql::Connection& connection_;
  std::unique_ptr<Locks> locks_ = std::make_unique<Locks>();
  int depth_ = 0;
  bool transaction_lost_ = false;
  std::vector<std::function<void()>> deferred_;
  std::uint64_t epoch_ = 1;
  std::unordered_map<const Table*, std::uint64_t> writes_;
};

}  // namespace compras

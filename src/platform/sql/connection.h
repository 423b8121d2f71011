#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/value.h"

namespace compras::sql {

/// The language that a database speaks.
enum class Dialect { sqlite, transact_sql, oracle, postgresql };

/// What a statement gave, or why it failed. A cell has the type that its database can tell, so
/// read it with `as<T>`.
struct [[nodiscard]] Result {
  enum class Status {
    ok,
    busy,      ///< Someone else holds what the statement needs; it may work later.
    failed,    ///< Refused, or no answer.
    unusable,  ///< The database's file itself fails: damaged, read-only, or out of space.
  };

  Status status = Status::ok;
  std::string error;  ///< The database's own words; never holds the connection string.
  std::vector<std::string> columns;  ///< In lower case.
  std::vector<Values> rows;
  Int changed_rows = 0;
  Int inserted_id = 0;  ///< SQLite only: the record number that an INSERT gave.

  static Result failure(std::string error) { return {Status::failed, std::move(error)}; }

  explicit operator bool() const { return status == Status::ok; }

  /// The position of a column in each row.
  std::optional<std::size_t> column(std::string_view name) const;

  /// The cell of that row and column; NULL when the result has no such row or column.
  const Value& at(std::size_t row, std::string_view column) const;

  /// The first cell of the first row; NULL when there is none.
  const Value& scalar() const;
};

/// One connection to a database. Failures are results, never exceptions.
class Connection {
 public:
  virtual ~Connection() = default;

  virtual Dialect dialect() const = 0;

  /// Runs one statement. Its parameters are written "?" or, to be readable, "?name"; either way
  /// `values` are bound to them in the order in which they stand.
  Result run(std::string_view statement, const Values& values = {}) {
    return execute(statement, values, Access::write);
  }

  /// The same for a statement that comes from stored data: refused unless it only reads.
  Result read(std::string_view statement, const Values& values = {}) {
    return execute(statement, values, Access::read_only);
  }

  /// The same for a statement run outside any transaction, which is a transaction of its own: it
  /// commits as it ends, asking nothing more of the server than the statement itself.
  Result run_by_itself(std::string_view statement, const Values& values = {}) {
    return execute(statement, values, Access::by_itself);
  }

  enum class Access { write, read_only, by_itself };
  virtual Result execute(std::string_view statement, const Values& values, Access access) = 0;

  /// A query, with the values of its parameters.
  struct Query {
    std::string text;
    Values values;
  };

  /// Runs queries that only read, each as `run` would, and gives their results in order. Outside
  /// any transaction a server may take them all in one exchange; when it then fails, the one
  /// result is that failure.
  virtual std::vector<Result> run_together(const std::vector<Query>& queries) {
    std::vector<Result> results;
    for (const Query& query : queries) results.push_back(run(query.text, query.values));
    return results;
  }

  /// Each closes one level of the open transaction; with none open it does nothing.
  virtual Result commit() = 0;
  virtual Result rollback() = 0;
};

/// A statement with its parameters' names taken out: what a database accepts, and the names in
/// their order ("" for a bare "?"). Quoted text and comments are left as they stand.
struct PlainStatement {
  std::string text;
  std::vector<std::string> parameters;
};
PlainStatement plain_statement(std::string_view statement);

}  // namespace compras::sql

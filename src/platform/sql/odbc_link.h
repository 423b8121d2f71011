#pragma once

#include <list>
#include <map>
#include <optional>
#include <string>

#include "platform/sql/odbc_statement.h"

namespace compras::sql {

/// The line to a server, which takes statements in that server's own words. Outside a
/// transaction, each commits itself.
class OdbcLink {
 public:
  explicit OdbcLink(std::string connection_string);
  ~OdbcLink() { close(); }
  OdbcLink(const OdbcLink&) = delete;
  OdbcLink& operator=(const OdbcLink&) = delete;

  /// Drops the line that it had, if any, and opens a new one.
  Result open();

  /// Whether the line is known to be down.
  bool lost() const;

  Dialect dialect() const { return dialect_; }

  /// Parameters are written "?".
  Result run(const std::string& statement, const Values& values = {});

  /// Statements joined in one text, which cross as one message; the result of each.
  std::vector<Result> run_each(const std::string& statements, const Values& values);

  /// The same, followed in its own round trip by statements of no result and no parameters, which
  /// run only if it works. The driver then writes the values into the text, which the server
  /// parses each time.
  Result run_then(const std::string& statement, const Values& values, std::string_view then);

  /// Turns manual commit on: from now on, statements belong to a transaction.
  Result hold_commits();

  /// Ends the transaction; the next statement begins another.
  Result end_transaction(bool keep);

  /// Turns manual commit off, which commits whatever is pending.
  Result release_commits();

  /// Hangs up, so that the server drops whatever is pending.
  void close();

 private:
  Result connect();
  Result outcome(SQLRETURN status) const;
  OdbcStatement& prepared(const std::string& statement);
  void forget_the_oldest();

  std::string connection_string_;
  Dialect dialect_ = Dialect::transact_sql;
  OdbcHandle environment_{SQL_HANDLE_ENV, SQL_NULL_HANDLE};
  std::optional<OdbcHandle> connection_;

  /// Each statement stays prepared as long as the line lasts, unless too many others have been
  /// used since it was last.
  struct Prepared {
    Prepared(SQLHANDLE connection, Dialect dialect, std::string_view text)
        : statement(connection, dialect, text) {}
    OdbcStatement statement;
    std::list<std::string>::iterator place;
  };
  std::map<std::string, Prepared, std::less<>> statements_;
  std::list<std::string> recent_;  ///< Their texts, the one used last first.
};

}  // namespace compras::sql

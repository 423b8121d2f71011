#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sql/connection.h"

namespace compras::test {

/// A new database on this process's own PostgreSQL, which starts when first needed and dies with
/// the process. The database is dropped when the test ends. A forked child must leave by `_exit`.
class ScratchDatabase {
 public:
  /// An empty one.
  ScratchDatabase();

  /// A copy of another, to which nobody may be connected.
  explicit ScratchDatabase(const ScratchDatabase* original);

  /// An empty one whose texts sort as people of that language expect, as "es" or "en-US".
  struct Language {
    std::string icu;
  };
  explicit ScratchDatabase(const Language& language);

  ~ScratchDatabase();
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  std::string connection_string() const;

  /// A plain ODBC connection.
  std::unique_ptr<sql::Connection> connect() const;

  /// From now on, every statement that a new connection prepares or runs is written to the
  /// server's log.
  void log_statements() const;

  /// How many connections to it were opened, as the server's log has it after `from`.
  int connections_since(std::size_t from) const;

  /// How far the server's log goes now.
  std::size_t log_end() const;

  /// What the connection served by `process` did, as logged after `from`.
  struct Logged {
    std::vector<std::string> statements;  ///< Each that it ran.
    std::vector<std::string> prepared;    ///< Each that it had to prepare first.
  };
  Logged logged_since(std::size_t from, Int process) const;

  /// Ends its connections and refuses new ones, as a server that has died, until `come_back`.
  void go_down() const;
  void come_back() const;

 private:
  std::string name_;
};

}  // namespace compras::test

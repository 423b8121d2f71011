#pragma once

#include "context/session.h"
#include "server/install.h"
#include "support/faulty_connection.h"
#include "support/postgres.h"
#include "support/scratch_folder.h"

namespace compras::test {

/// A freshly installed server.
class TestServer : public ScratchDatabase {
 public:
  explicit TestServer(SampleData sample = SampleData::yes);

  /// Its tables, to be arranged and checked as local books are: each write is committed at once,
  /// may change any column, and sets off no recompute.
  Database& books() {
    books_.forget_rows();
    return books_;
  }

  /// A connection whose rows, once committed, are stored just as they were sent.
  std::unique_ptr<sql::Connection> connect_without_recompute() const;

 private:
  std::unique_ptr<sql::Connection> connection_;
  Database books_;
};

enum class Recomputing { no, yes };

/// The first user at work on the first company in a server mode, with nobody watching.
class ServerClient {
 public:
  explicit ServerClient(const TestServer& server, StorageMode mode = StorageMode::transact_sql,
                        Recomputing recomputing = Recomputing::yes);

 private:
  ScratchFolder folder_;
  std::unique_ptr<sql::Connection> connection_;
  std::unique_ptr<Database> cache_;

 public:
  FaultyConnection wire;  ///< It is `s.sys_conexion`.
  Session s;
};

}  // namespace compras::test

#include "support/test_server.h"

#include <fmt/core.h>

#include <map>

#include "schema/all_tables.h"
#include "server/connect.h"
#include "server/triggers.h"
#include "support/books.h"

namespace compras::test {
namespace {

void require(const sql::Result& result) {
  if (!result) throw std::runtime_error(result.error);
}

/// Copying a database is much faster than installing one.
const ScratchDatabase* installed(SampleData sample) {
  static const ScratchDatabase first_use_starts_the_cluster;
  static std::map<SampleData, ScratchDatabase> originals;
  const auto [original, is_new] = originals.try_emplace(sample);
  if (is_new) require(install_server(original->second.connection_string(), sample));
  return &original->second;
}

/// Commits each statement, or each of a `Database`'s transactions.
class SelfCommitting final : public sql::Connection {
 public:
  explicit SelfCommitting(std::unique_ptr<sql::Connection> real) : real_(std::move(real)) {}

  sql::Dialect dialect() const override { return real_->dialect(); }
  sql::Result commit() override { return real_->commit(); }
  sql::Result rollback() override { return real_->rollback(); }

  sql::Result execute(std::string_view statement, const Values& values, Access access) override {
    savepoints_ += statement.starts_with("SAVEPOINT") - statement.starts_with("RELEASE");
    sql::Result result = real_->execute(statement, values, access);
    if (savepoints_ == 0) require(commit());
    return result;
  }

 private:
  std::unique_ptr<sql::Connection> real_;
  int savepoints_ = 0;
};

std::unique_ptr<sql::Connection> connect_client(const TestServer& server,
                                                const ScratchFolder& folder) {
  sql::Connected connected = connect_server(server.connection_string(), folder.path());
  if (!connected.connection) throw std::runtime_error(connected.error);
  return std::move(connected.connection);
}

}  // namespace

TestServer::TestServer(SampleData sample)
    : ScratchDatabase(installed(sample)),
      connection_(std::make_unique<SelfCommitting>(connect_without_recompute())),
      books_(*connection_) {}

std::unique_ptr<sql::Connection> TestServer::connect_without_recompute() const {
  std::unique_ptr<sql::Connection> connection = connect();
  require(connection->run(fmt::format("SET {} = on", kPostingSetting)));
  require(connection->commit());
  return connection;
}

ServerClient::ServerClient(const TestServer& server, StorageMode mode, Recomputing recomputing)
    : connection_(recomputing == Recomputing::yes ? connect_client(server, folder_)
                                                  : server.connect_without_recompute()),
      cache_(Database::open_private(schema::all_tables())),
      wire(*connection_),
      s(*cache_) {
  s.sys_bd = mode;
  s.sys_conexion = &wire;
  start_session(s, folder_.path());
  wire.reset();
}

}  // namespace compras::test

#include "server/connect.h"

#include "platform/sql/transact_sql.h"
#include "server/recompute.h"

namespace compras {
namespace {

/// Recomputes what the client has changed or queued as soon as its work is committed, so that the
/// recompute's findings are in the client's messages before it reads them.
class RecomputingConnection final : public sql::Connection {
 public:
  RecomputingConnection(std::unique_ptr<sql::Connection> real, std::filesystem::path data_folder)
      : real_(std::move(real)), data_folder_(std::move(data_folder)) {}

  sql::Dialect dialect() const override { return real_->dialect(); }

  sql::Result execute(std::string_view statement, const Values& values, Access access) override {
    sql::Result result = real_->execute(statement, values, access);
    if (result && sql::verb_of(statement) == sql::Verb::commit) after_commit();
    return result;
  }

  sql::Result commit() override {
    sql::Result result = real_->commit();
    if (result) after_commit();
    return result;
  }

  sql::Result rollback() override { return real_->rollback(); }

 private:
  // Only the commit of the outermost level makes the client's work visible to the recompute.
  void after_commit() {
    const sql::Result level = real_->run("SELECT @@TRANCOUNT");
    if (level && as<Int>(level.scalar()) == 0) recompute_queued(*real_, data_folder_);
  }

  std::unique_ptr<sql::Connection> real_;
  std::filesystem::path data_folder_;
};

}  // namespace

sql::Connected connect_server(const std::string& connection_string,
                              const std::filesystem::path& data_folder) {
  sql::Connected server = sql::connect_odbc(connection_string);
  if (!server.connection || server.connection->dialect() != sql::Dialect::postgresql) return server;

  const sql::Result installed = server.connection->run("SELECT to_regclass('xxxcambios')::text");
  if (!installed) return {.error = installed.error};
  if (is_null(installed.scalar())) {
    return {.error = "La base de datos no está instalada. Ejecute compras --instalar-servidor"};
  }
  return {std::make_unique<RecomputingConnection>(std::move(server.connection), data_folder)};
}

}  // namespace compras

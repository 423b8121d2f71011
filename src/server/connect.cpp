#include "server/connect.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/sql/transact_sql.h"
#include "platform/values/text.h"
#include "server/install.h"
#include "server/triggers.h"
#include "session/server_calls.h"

namespace compras {
namespace {

/// Only rows written to the documents' tables or the queue give the recompute work: not the
/// procedures that number documents and clear messages, nor other tables, nor withdrawing a request
/// to recompute, as a re-post does before it queues its document again.
bool gives_recompute_work(std::string_view statement) {
  const std::string text = lower(trim(statement));
  std::vector<std::string> words;
  for (const std::string_view word : split(text, ' ')) {
    if (!word.empty()) words.emplace_back(word.substr(0, word.find('(')));
    if (words.size() == 3) break;
  }
  if (words.size() < 2) return false;
  const std::string& verb = words[0];
  if (verb != "insert" && verb != "update" && verb != "delete") return false;
  const std::size_t named = words[1] == "into" || words[1] == "from" ? 2 : 1;
  if (named >= words.size()) return false;
  const std::string& table = words[named];
  if (table == "cambiar") return verb == "insert";
  return std::ranges::any_of(recomputed_documents(), [&](const DocumentTables& document) {
    return table == document.header.name() || table == document.lines.name();
  });
}

/// Has what the client has changed or queued recomputed as soon as its work is committed, so that
/// the recompute's findings are in the client's messages before it reads them.
class RecomputingConnection final : public sql::Connection {
 public:
  RecomputingConnection(std::unique_ptr<sql::Connection> real, std::filesystem::path data_folder,
                        std::chrono::milliseconds wait,
                        std::shared_ptr<const RecomputeProgress> progress)
      : real_(std::move(real)),
        data_folder_(std::move(data_folder)),
        wait_(wait),
        progress_(std::move(progress)) {}

  sql::Dialect dialect() const override { return real_->dialect(); }

  sql::Result execute(std::string_view statement, const Values& values, Access access) override {
    if (std::optional<sql::Result> messages = std::exchange(messages_, std::nullopt);
        messages && statement == kReadMessages) {
      return std::move(*messages);
    }
    sql::Result result = real_->execute(statement, values, access);
    const sql::Verb verb = sql::verb_of(statement);
    if (verb == sql::Verb::commit || verb == sql::Verb::rollback) {
      if (result) after_end(verb == sql::Verb::commit);
    } else if (gives_recompute_work(statement)) {
      sent_work_ = true;
    }
    return result;
  }

  std::vector<sql::Result> run_together(const std::vector<Query>& queries) override {
    messages_.reset();
    return real_->run_together(queries);
  }

  sql::Result commit() override {
    sql::Result result = real_->commit();
    if (result) after_end(true);
    return result;
  }

  sql::Result rollback() override {
    sql::Result result = real_->rollback();
    if (result) after_end(false);
    return result;
  }

  /// What a client finds on opening: without the process, what connections that have gone left
  /// waiting is its to post.
  void catch_up() { have_it_recomputed(); }

 private:
  // Only the end of the outermost level makes the client's work visible to the recompute, or
  // takes it back. A commit that follows no work has nothing to wait for.
  void after_end(bool committed) {
    const sql::Result level = real_->run("SELECT @@TRANCOUNT");
    if (!level || as<Int>(level.scalar()) != 0) return;
    if (std::exchange(sent_work_, false) && committed) have_it_recomputed();
  }

  // Once a wait has run out, the client is not held up again until the process has caught up
  // with what it waited for; until then each commit only asks, and the user has been told.
  void have_it_recomputed() {
    const sql::Result answer =
        real_->run("SELECT * FROM sp_xxx_espera(?, ?)",
                   {Int{wait_.count()}, behind_ ? Value(*behind_) : Value()});
    const std::string said = answer ? as<std::string>(answer.at(0, "estado")) : "nadie";
    behind_.reset();
    if (said != "nadie") keep_messages(answer);
    if (said.starts_with("tarde ")) {
      behind_ = said.substr(said.find(' ') + 1);
    } else if (said == "nadie") {
      static_cast<void>(recompute_queued(
          *real_, data_folder_,
          {.whose = Whose::own_and_left, .progress = progress_ ? *progress_ : nullptr}));
    }
  }

  /// The client reads its messages next, as they stood when the wait ended: they are answered
  /// from here, without a round trip of their own.
  void keep_messages(const sql::Result& answer) {
    sql::Result& messages = messages_.emplace();
    messages.columns = {"sp_id", "mensaje"};
    if (!is_null(answer.at(0, "mensaje"))) {
      messages.rows.push_back({answer.at(0, "conexion"), answer.at(0, "mensaje")});
    }
  }

  std::unique_ptr<sql::Connection> real_;
  std::filesystem::path data_folder_;
  std::chrono::milliseconds wait_;
  std::shared_ptr<const RecomputeProgress> progress_;
  bool sent_work_ = false;  ///< Since the outermost level was last closed.
  /// The last transaction of a wait that ran out, while the process has not caught up with it.
  std::optional<std::string> behind_;
  /// For the statement that follows the wait, when it reads the messages.
  std::optional<sql::Result> messages_;
};

}  // namespace

sql::Connected connect_server(const std::string& connection_string,
                              const std::filesystem::path& data_folder,
                              std::chrono::milliseconds wait,
                              std::shared_ptr<const RecomputeProgress> progress) {
  sql::Connected server = sql::connect_odbc(connection_string);
  if (!server.connection || server.connection->dialect() != sql::Dialect::postgresql) return server;

  const sql::Result installed = server.connection->run(
      "SELECT to_regclass('xxxcambios')::text, "
      "obj_description(to_regclass('xxxcambios'), 'pg_class')");
  if (!installed) return {.error = installed.error};
  if (is_null(installed.rows.at(0).at(0))) {
    return {.error = "La base de datos no está instalada. Ejecute compras --instalar-servidor"};
  }
  if (const Value& layout = installed.rows.at(0).at(1);
      is_null(layout) || as<std::string>(layout) != kServerLayout) {
    return {.error =
                "La base de datos se instaló con otra versión de compras y esta no puede "
                "trabajar en ella. Instale una base de datos nueva con compras "
                "--instalar-servidor"};
  }
  auto connection = std::make_unique<RecomputingConnection>(std::move(server.connection),
                                                            data_folder, wait, std::move(progress));
  connection->catch_up();
  return {std::move(connection)};
}

}  // namespace compras

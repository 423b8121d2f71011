/*
 * Provides databases with the sample company, clients of them, and the recompute program as a
 * child process. Each kind of sample is installed once per process, and every `TestServer` is a
 * copy of it. A client has private local tables and sends its statements through a
 * `FaultyConnection`, over a link made either by `connect_server` or by
 * `connect_without_recompute`. The child is watched through the server: its session shows that it
 * has started, and emptied queues show that it has caught up.
 */
#include "support/test_server.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "platform/os/file.h"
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
  // Statics are destroyed in reverse order. This one completes the cluster before `originals`
  // exists, so the databases in the map are dropped while the server still runs.
  static const ScratchDatabase first_use_starts_the_cluster;
  static std::map<SampleData, ScratchDatabase> originals;
  // A database is made only for a sample not seen before. Elements of a map stay in place, so the
  // pointer answered remains good when others are added.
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
    // The count changes before the statement runs, so the outermost RELEASE is itself followed by
    // the commit. With one savepoint inside another it goes 1, 2, 1, 0, and only the last step
    // commits; a statement outside them finds 0 and commits at once.
    savepoints_ += statement.starts_with("SAVEPOINT") - statement.starts_with("RELEASE");
    sql::Result result = real_->execute(statement, values, access);
    // Other connections do not see rows until they are committed.
    if (savepoints_ == 0) require(commit());
    return result;
  }

 private:
  std::unique_ptr<sql::Connection> real_;
  int savepoints_ = 0;
};

std::unique_ptr<sql::Connection> connect_client(const TestServer& server,
                                                const ScratchFolder& folder,
                                                const ClientLink& link) {
  sql::Connected connected = connect_server(
      link.connection_string.empty() ? server.connection_string() : link.connection_string,
      folder.path(), link.recompute_wait, link.progress);
  if (!connected.connection) throw std::runtime_error(connected.error);
  return std::move(connected.connection);
}

}  // namespace

// The base makes the database before the connection opens it, and drops it after the connection is
// closed.
TestServer::TestServer(SampleData sample)
    : ScratchDatabase(installed(sample)),
      connection_(std::make_unique<SelfCommitting>(connect_without_recompute())),
      books_(*connection_) {}

std::unique_ptr<sql::Connection> TestServer::connect_without_recompute() const {
  std::unique_ptr<sql::Connection> connection = connect();
  require(connection->run(fmt::format("SET {} = on", kPostingSetting)));
  // A rollback would undo a SET made in the same transaction; once committed, it lasts as long as
  // the session.
  require(connection->commit());
  return connection;
}

ServerClient::ServerClient(const TestServer& server, StorageMode mode, Recomputing recomputing,
                           const ClientLink& link)
    : connection_(recomputing == Recomputing::yes ? connect_client(server, folder_, link)
                                                  : server.connect_without_recompute()),
      cache_(Database::open_private(schema::all_tables())),
      wire(*connection_),
      s(*cache_) {
  s.sys_bd = mode;
  s.sys_conexion = &wire;
  start_session(s, folder_.path());
  // What was sent while the session started is forgotten, so that step 0 of a fault is the test's
  // own first call.
  wire.reset();
}

namespace {

constexpr auto kLongest = std::chrono::seconds(30);

Int count_of(sql::Connection& server, std::string_view query) {
  const sql::Result result = server.run(query);
  require(result);
  return as<Int>(result.scalar());
}

/// Checks `done` every few milliseconds, up to a limit.
void wait_for(const std::function<bool()>& done, std::string_view what) {
  // `done` is checked at least once, and an exception from it ends the wait at once.
  const auto until = std::chrono::steady_clock::now() + kLongest;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) throw std::runtime_error(std::string(what));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

RecomputeProcess::RecomputeProcess(const TestServer& server) {
  // The unnamed stream is closed at the end of this statement, so the settings are on disk before
  // the child starts.
  std::ofstream(folder_ / "compras.ini") << "SYS_BD=1\nODBC=" << server.connection_string() << '\n';
  const std::string program = COMPRAS_PROGRAM;
  const std::string data = folder_.path();
  pid_ = fork();
  if (pid_ == 0) {
    const int log = open((folder_ / "recalcular.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(log, STDERR_FILENO);
    execl(program.c_str(), program.c_str(), "--datos", data.c_str(), "--recalcular", nullptr);
    _exit(127);
  }
  const std::unique_ptr<sql::Connection> watcher = server.connect();
  wait_for(
      [&] {
        // A child that has ended is reaped here. `pid_` becomes 0 so that `stop` does not signal
        // an id that may by then belong to another process.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = 0;
          throw std::runtime_error("compras --recalcular: " +
                                   read_file(folder_ / "recalcular.log"));
        }
        return count_of(*watcher, fmt::format("SELECT count(*) FROM pg_stat_activity"
                                              " WHERE datname=current_database()"
                                              " AND application_name='{}'",
                                              kRecomputeProcessName)) > 0;
      },
      "compras --recalcular does not start");
}

// Answers the signal that ended the process, or else its exit code: 9 after SIGKILL, 0 after an
// orderly end. A second call finds `pid_` at 0 and does nothing.
int RecomputeProcess::stop(int signal) {
  if (pid_ == 0) return 0;
  kill(pid_, signal);
  int status = 0;
  waitpid(std::exchange(pid_, 0), &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status);
}

std::string RecomputeProcess::log() const { return read_file(folder_ / "recalcular.log"); }

int RecomputeProcess::wait_for_end() {
  int status = 0;
  waitpid(std::exchange(pid_, 0), &status, 0);
  // -1 stands for an end by a signal, which has no exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RecomputeProcess::wait_until_idle(const TestServer& server) const {
  const std::unique_ptr<sql::Connection> watcher = server.connect();
  wait_for(
      [&] {
        // One statement counts both tables at the same moment, so a row cannot slip from one to
        // the other between two counts. Rows marked `rechazado` are left out, and the wait can end
        // while they remain.
        return count_of(*watcher,
                        "SELECT (SELECT count(*) FROM xxxcambios WHERE NOT rechazado)"
                        " + (SELECT count(*) FROM cambiar WHERE NOT rechazado)") == 0;
      },
      "the recompute process leaves documents waiting");
}

}  // namespace compras::test

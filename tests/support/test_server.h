#pragma once

#include <sys/types.h>

#include <csignal>

#include "context/session.h"
#include "server/connect.h"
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

/// How a client reaches the server, when not as the server's own connection string says.
struct ClientLink {
  std::string connection_string;  ///< Empty for the server's own.
  std::chrono::milliseconds recompute_wait = kRecomputeWait;
  std::shared_ptr<const RecomputeProgress> progress;
};

/// The first user at work on the first company in a server mode, with nobody watching.
class ServerClient {
 public:
  explicit ServerClient(const TestServer& server, StorageMode mode = StorageMode::transact_sql,
                        Recomputing recomputing = Recomputing::yes, const ClientLink& link = {});

 private:
  ScratchFolder folder_;
  std::unique_ptr<sql::Connection> connection_;
  std::unique_ptr<Database> cache_;

 public:
  FaultyConnection wire;  ///< It is `s.sys_conexion`.
  Session s;
};

/// `compras --recalcular` at work beside the server, from the moment the server knows of it until
/// it is stopped.
class RecomputeProcess {
 public:
  explicit RecomputeProcess(const TestServer& server);
  ~RecomputeProcess() { stop(SIGTERM); }
  RecomputeProcess(const RecomputeProcess&) = delete;
  RecomputeProcess& operator=(const RecomputeProcess&) = delete;

  /// Ends it with that signal, and answers its exit status, or the signal that killed it.
  int stop(int signal);

  /// What it has logged so far.
  std::string log() const;

  /// Waits until it ends by itself, and answers its exit status.
  int wait_for_end();

  /// Stops it where it stands, as a process that no longer gets the processor, and lets it go on.
  void pause() const { kill(pid_, SIGSTOP); }
  void resume() const { kill(pid_, SIGCONT); }

  /// Waits until nothing that clients changed or queued is left waiting, but what was refused.
  void wait_until_idle(const TestServer& server) const;

 private:
  ScratchFolder folder_;
  pid_t pid_ = 0;
};

}  // namespace compras::test

/*
 * Runs one PostgreSQL server for the whole process, in a scratch folder with its socket, and makes
 * the test databases on it. The first use of `Cluster::running` creates the data, starts the
 * server and waits until it accepts a connection; the destructor of that static stops it.
 * Databases are made, altered and dropped through one administrative link, which is connected to
 * another database than theirs. What their connections did is read back from the server's log,
 * from a position that the caller took earlier with `log_end`.
 */
#include "support/postgres.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/os/file.h"
#include "platform/sql/odbc.h"
#include "platform/sql/odbc_link.h"
#include "support/scratch_folder.h"

namespace compras::test {
namespace {

namespace fs = std::filesystem;

// Paths compare as text, element by element: with 15 and 16 installed, the one of 16 is answered.
// It is empty when no version has the server.
fs::path server_programs() {
  fs::path newest;
  for (const fs::path& version : fs::directory_iterator("/usr/lib/postgresql")) {
    if (exists(version / "bin/postgres")) newest = std::max(newest, version / "bin");
  }
  return newest;
}

class Cluster {
 public:
  static Cluster& running() {
    static Cluster cluster;
    return cluster;
  }

  // SIGQUIT makes the server stop at once, without an orderly shutdown. Waiting for its end
  // matters, because `folder_` is removed right after this body and the server works in it.
  ~Cluster() {
    admin_.reset();
    kill(server_, SIGQUIT);
    waitpid(server_, nullptr, 0);
  }

  std::string connection_string(std::string_view database) const {
    // A server name that is a folder's path means the socket in that folder, not a host.
    return fmt::format("Driver=PostgreSQL Unicode;Servername={};Database={};Username=compras",
                       folder_.path().string(), database);
  }

  fs::path log_file() const { return folder_ / "log"; }

  std::string new_name() { return fmt::format("prueba{}", ++databases_); }

  /// Databases are made and dropped outside any transaction, which only this link allows.
  void administer(const std::string& statement) {
    if (const sql::Result result = admin_->run(statement); !result) {
      throw std::runtime_error(result.error);
    }
  }

 private:
  Cluster() {
    // The machine's own list of drivers makes them write logs.
    std::ofstream(folder_ / "odbcinst.ini") << "[PostgreSQL Unicode]\nDriver=psqlodbcw.so\n"
                                               "[PostgreSQL ANSI]\nDriver=psqlodbca.so\n";
    // The driver manager looks for its list of drivers here, so this has to be set before the
    // first link is opened.
    setenv("ODBCSYSINI", folder_.path().c_str(), 1);
    // The user that the server runs as must own the folder, to create the data and the socket in
    // it.
    if (owner_ != nullptr && chown(folder_.path().c_str(), owner_->pw_uid, owner_->pw_gid) != 0) {
      fail();
    }

    int status = 0;
    // "trust" lets `compras` in without a password, and the connection strings give none.
    waitpid(start("initdb", {"-U", "compras", "-A", "trust", "-E", "UTF8", "--no-locale", "-N"}),
            &status, 0);
    if (status != 0) fail();
    // An empty `-h` opens no TCP port, so test processes side by side do not compete for one. `-F`
    // and `full_page_writes=off` give up surviving a crash of the machine for speed.
    // `log_connections` writes the lines that `connections_since` counts.
    server_ = start("postgres", {"-F", "-h", "", "-k", folder_.path(), "--shared_buffers=32MB",
                                 "--full_page_writes=off", "--autovacuum=off",
                                 "--dynamic_shared_memory_type=mmap", "--log_connections=on"});
    admin_ = std::make_unique<sql::OdbcLink>(connection_string("postgres"));
    // Opening fails until the server is ready, so it is tried again every 20 ms. A `waitpid` that
    // does not answer 0 means that the server is gone and waiting longer is useless.
    while (!admin_->open()) {
      if (waitpid(server_, nullptr, WNOHANG) != 0) fail();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  pid_t start(std::string_view program, std::vector<std::string> words) const {
    words.insert(words.begin(), {server_programs() / program, "-D", folder_ / "data"});
    // The pointers lead into `words`, which must not change from here on. `execv` needs the null
    // at the end.
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const fs::path log_file = folder_ / "log";

    // Only the child goes past this line. It must leave by `execv` or `_exit`, or it would run the
    // destructors and exit handlers that it has inherited from the parent.
    if (const pid_t child = fork(); child != 0) return child;
    const int log = open(log_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    // The group changes first, since after giving up root the process could no longer change it.
    if (owner_ != nullptr && (setgid(owner_->pw_gid) != 0 || setuid(owner_->pw_uid) != 0)) _exit(1);
    prctl(PR_SET_PDEATHSIG, SIGQUIT);  // After the change of user, which would cancel it.
    if (chdir(folder_.path().c_str()) == 0) execv(arguments[0], arguments.data());
    _exit(1);
  }

  [[noreturn]] void fail() const {
    throw std::runtime_error("PostgreSQL does not start: " + read_file(folder_ / "log"));
  }

  ScratchFolder folder_;
  const passwd* owner_ = geteuid() == 0 ? getpwnam("nobody") : nullptr;  // It refuses to be root.
  pid_t server_ = 0;
  std::unique_ptr<sql::OdbcLink> admin_;
  int databases_ = 0;
};

}  // namespace

ScratchDatabase::ScratchDatabase() : ScratchDatabase(nullptr) {}

// Without an original the copy is of `template0`, PostgreSQL's own untouched database.
ScratchDatabase::ScratchDatabase(const ScratchDatabase* original)
    : name_(Cluster::running().new_name()) {
  Cluster::running().administer(fmt::format("CREATE DATABASE {} TEMPLATE {} STRATEGY file_copy",
                                            name_, original ? original->name_ : "template0"));
}

ScratchDatabase::ScratchDatabase(const Language& language) : name_(Cluster::running().new_name()) {
  // PostgreSQL allows a locale other than the template's only when copying `template0`.
  Cluster::running().administer(
      fmt::format("CREATE DATABASE {} TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE '{}'",
                  name_, language.icu));
}

ScratchDatabase::~ScratchDatabase() {
  // FORCE ends the connections that are still open, which would otherwise make the drop fail.
  Cluster::running().administer(fmt::format("DROP DATABASE {} (FORCE)", name_));
}

std::string ScratchDatabase::connection_string() const {
  return Cluster::running().connection_string(name_);
}

std::unique_ptr<sql::Connection> ScratchDatabase::connect() const {
  sql::Connected connected = sql::connect_odbc(connection_string());
  if (!connected.connection) throw std::runtime_error(connected.error);
  return std::move(connected.connection);
}

void ScratchDatabase::log_statements() const {
  // A minimum duration of 0 logs every step with its time, in the form that `logged_since` reads.
  Cluster::running().administer(
      fmt::format("ALTER DATABASE {} SET log_min_duration_statement = 0", name_));
}

int ScratchDatabase::connections_since(std::size_t from) const {
  std::ifstream log(Cluster::running().log_file());
  log.seekg(static_cast<std::streamoff>(from));
  const std::string authorized =
      fmt::format("connection authorized: user=compras database={}", name_);
  int connections = 0;
  for (std::string line; std::getline(log, line);) {
    if (line.find(authorized) != line.npos) ++connections;
  }
  return connections;
}

std::size_t ScratchDatabase::log_end() const {
  return fs::file_size(Cluster::running().log_file());
}

ScratchDatabase::Logged ScratchDatabase::logged_since(std::size_t from, Int process) const {
  std::ifstream log(Cluster::running().log_file());
  log.seekg(static_cast<std::streamoff>(from));
  // Each step of a statement is "time [process] LOG:  duration: 0.1 ms  statement: text", or
  // "parse", "bind" or "execute" and the name of its plan in place of "statement".
  // A text of several lines goes on in lines of its own, without the time.
  const std::string own = fmt::format(" [{}] LOG:  duration: ", process);
  // A time begins as `YYYY-MM-DD HH:`, which puts dashes at 4 and 7, a blank at 10 and a colon at
  // 13.
  const auto begins_entry = [](std::string_view line) {
    return line.size() > 20 && line[4] == '-' && line[7] == '-' && line[10] == ' ' &&
           line[13] == ':';
  };
  Logged logged;
  // The text added last, while further lines may still belong to it. Each new entry clears it, so
  // that the later lines of another process's entry, or of a step that is left out, are not joined
  // to it.
  std::string* last = nullptr;
  for (std::string line; std::getline(log, line);) {
    if (!begins_entry(line)) {
      if (last != nullptr) last->append("\n").append(line);
      continue;
    }
    last = nullptr;
    const std::size_t at = line.find(own);
    if (at == line.npos) continue;
    std::string_view entry = std::string_view(line).substr(at + own.size());
    // From `0.1 ms  execute q1: SELECT 1` this leaves `execute q1: SELECT 1`, and the next line
    // takes `SELECT 1` from that.
    entry.remove_prefix(std::min(entry.size(), entry.find("  ") + 2));
    const std::string_view text = entry.substr(std::min(entry.size(), entry.find(": ") + 2));
    // A "bind" step matches neither branch; counting it would list the same run twice.
    if (entry.starts_with("statement:") || entry.starts_with("execute ")) {
      last = &logged.statements.emplace_back(text);
    } else if (entry.starts_with("parse ")) {
      last = &logged.prepared.emplace_back(text);
    }
  }
  return logged;
}

// New connections are refused before the open ones are ended; the other way round, a client could
// reconnect in between. Each termination waits up to 10000 ms for the connection to be really
// gone.
void ScratchDatabase::go_down() const {
  Cluster::running().administer(fmt::format("ALTER DATABASE {} ALLOW_CONNECTIONS false", name_));
  Cluster::running().administer(fmt::format(
      "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname='{}'", name_));
}

void ScratchDatabase::come_back() const {
  Cluster::running().administer(fmt::format("ALTER DATABASE {} ALLOW_CONNECTIONS true", name_));
}

}  // namespace compras::test

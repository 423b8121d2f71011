#include "server/notifications.h"

#include <fmt/core.h>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>

#include "platform/sql/connection_string.h"
#include "platform/values/text.h"

namespace compras {
namespace {

/// A value as PostgreSQL's settings take it: quoted, with its quotes and backslashes escaped.
std::string quoted(std::string_view value) {
  return "'" + replace_all(replace_all(value, "\\", "\\\\"), "'", "\\'") + "'";
}

/// The name that PostgreSQL gives an ODBC setting, or nothing for one that it has no use for.
std::string_view libpq_name(std::string_view key) {
  if (key == "servername" || key == "server") return "host";
  if (key == "port") return "port";
  if (key == "database") return "dbname";
  if (key == "uid" || key == "username") return "user";
  if (key == "pwd" || key == "password") return "password";
  if (key == "sslmode") return "sslmode";
  return {};
}

}  // namespace

std::string libpq_settings(std::string_view connection_string) {
  std::string settings;
  for (const sql::OdbcSetting& setting : sql::odbc_settings(connection_string)) {
    if (const std::string_view name = libpq_name(setting.key); !name.empty()) {
      settings += fmt::format("{}={} ", name, quoted(setting.value));
    }
  }
  return settings;
}

struct NotificationListener::Link {
  Link() = default;
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  ~Link() {
    PQfinish(server);
    if (signals >= 0) close(signals);
    sigprocmask(SIG_SETMASK, &before, nullptr);
  }

  PGconn* server = nullptr;
  int signals = -1;
  sigset_t blocked{};
  sigset_t before{};
};

NotificationListener::NotificationListener(std::string_view connection_string,
                                           std::string_view name, std::string_view channel)
    : link_(std::make_unique<Link>()) {
  // Before any library starts a thread, which would take the signals otherwise.
  sigemptyset(&link_->blocked);
  sigaddset(&link_->blocked, SIGTERM);
  sigaddset(&link_->blocked, SIGINT);
  sigprocmask(SIG_BLOCK, &link_->blocked, &link_->before);
  link_->signals = signalfd(-1, &link_->blocked, SFD_CLOEXEC);
  const std::string settings = libpq_settings(connection_string) +
                               fmt::format("application_name={} connect_timeout=10", quoted(name));
  link_->server = PQconnectdb(settings.c_str());
  if (PQstatus(link_->server) != CONNECTION_OK) {
    throw std::runtime_error(PQerrorMessage(link_->server));
  }
  PGresult* listening = PQexec(link_->server, fmt::format("LISTEN {}", channel).c_str());
  const bool listens = PQresultStatus(listening) == PGRES_COMMAND_OK;
  PQclear(listening);
  if (!listens) throw std::runtime_error(PQerrorMessage(link_->server));
}

NotificationListener::~NotificationListener() = default;

std::string NotificationListener::database() const { return PQdb(link_->server); }

NotificationListener::Heard NotificationListener::wait(std::chrono::milliseconds limit) {
  std::array<pollfd, 2> waiting{
      {{PQsocket(link_->server), POLLIN, 0}, {link_->signals, POLLIN, 0}}};
  const int ready = poll(waiting.data(), waiting.size(), static_cast<int>(limit.count()));
  if (ready < 0) return Heard::nothing;
  if (waiting[1].revents != 0) {
    // Taken, or it would end the process when the signals are let through again.
    signalfd_siginfo signal{};
    static_cast<void>(read(link_->signals, &signal, sizeof signal));
    return Heard::stop;
  }
  if (waiting[0].revents == 0) return Heard::nothing;
  // A server that shuts down says so before it closes the connection.
  if (PQconsumeInput(link_->server) == 0 || PQstatus(link_->server) == CONNECTION_BAD) {
    return Heard::lost;
  }
  bool notified = false;
  while (PGnotify* notification = PQnotifies(link_->server)) {
    notified = true;
    PQfreemem(notification);
  }
  return notified ? Heard::notified : Heard::nothing;
}

}  // namespace compras

#pragma once

// The recompute process hears of new work through PostgreSQL's notifications, which the ODBC
// driver does not deliver: this is a connection of PostgreSQL's own client library that only
// listens, and the process's stop signals come through the same wait.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace compras {

/// PostgreSQL's settings for the server of an ODBC connection string: its host or socket folder,
/// port, database, user and password.
std::string libpq_settings(std::string_view connection_string);

class NotificationListener {
 public:
  /// Listens on `channel`, under the connection's name `name`. From here on SIGTERM and SIGINT
  /// no longer end the process: they end `wait`. Throws `std::runtime_error` with the server's
  /// words.
  NotificationListener(std::string_view connection_string, std::string_view name,
                       std::string_view channel);
  ~NotificationListener();
  NotificationListener(const NotificationListener&) = delete;
  NotificationListener& operator=(const NotificationListener&) = delete;

  /// The database that it listens on.
  std::string database() const;

  enum class Heard { notified, nothing, stop, lost };

  /// Waits, up to `limit`, for a notification (those already in are taken together) or a signal.
  Heard wait(std::chrono::milliseconds limit);

 private:
  struct Link;
  std::unique_ptr<Link> link_;
};

}  // namespace compras

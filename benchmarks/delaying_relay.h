#pragma once

// A link between clients and the server as an office network has it: clients connect to a port on
// loopback, and what crosses, in each direction, arrives a set time after it was sent. It counts
// the round trips that clients make.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace compras::bench {

class DelayingRelay {
 public:
  /// To the server that listens on the local socket `server`.
  DelayingRelay(std::filesystem::path server, std::chrono::microseconds delay);
  ~DelayingRelay();
  DelayingRelay(const DelayingRelay&) = delete;
  DelayingRelay& operator=(const DelayingRelay&) = delete;

  /// The ODBC connection string of a PostgreSQL on a local socket, rewritten to pass through here.
  std::string connection_string(const std::string& direct) const;

  /// The local socket of the server of such a connection string.
  static std::filesystem::path socket_of(const std::string& connection_string);

  void set_delay(std::chrono::microseconds delay) { delay_ = delay; }

  /// Each time a client has spoken after the server had answered, or first, since `reset`.
  int round_trips() const { return round_trips_; }

  /// How many of the clients' messages, since `reset`, held `text`.
  int messages_with() const { return sightings_; }
  void watch_for(std::string text);

  void reset();

 private:
  struct Pair;
  void accept_clients();

  std::filesystem::path server_;
  std::atomic<std::chrono::microseconds> delay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> round_trips_ = 0;
  std::atomic<int> sightings_ = 0;
  std::mutex watched_lock_;
  std::string watched_;
  std::mutex pairs_lock_;
  std::vector<std::unique_ptr<Pair>> pairs_;
  std::atomic<bool> stopping_ = false;
  std::thread acceptor_;
};

}  // namespace compras::bench

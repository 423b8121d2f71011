/*
 * Carries bytes between TCP clients on loopback and a server's local socket, late by a set delay.
 * One thread accepts clients and gives each a connection of its own to the server; four more
 * threads serve that pair, a reader and a writer for each direction. Readers stamp each piece with
 * the time it is due and queue it, and writers sleep until then. The readers also keep the relay's
 * counters, so the pairs must end before the relay's members do.
 */
#include "delaying_relay.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <stdexcept>

#include "platform/values/text.h"

namespace compras::bench {
namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(std::string_view what) {
  throw std::runtime_error(fmt::format("relay: {}", what));
}

int connect_to(const std::filesystem::path& socket_path) {
  const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
  // One byte less than the array, which starts zeroed, so the path ends in a null.
  socket_path.native().copy(address.sun_path, sizeof address.sun_path - 1);
  if (connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(peer);
    return -1;
  }
  return peer;
}

/// What one side sends, held until its time and then passed on to the other side.
class Direction {
 public:
  Direction(int from, int to) : from_(from), to_(to) {}

  /// Reads until `from` ends; calls `arrived` with each piece as it comes.
  template <typename Arrived>
  void read_all(Arrived arrived, const std::atomic<std::chrono::microseconds>& delay) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
      const ssize_t got = read(from_, buffer.data(), buffer.size());
      if (got <= 0) break;
      std::string piece(buffer.data(), static_cast<std::size_t>(got));
      // Noted before it is queued: otherwise the answer to this piece could be noted before the
      // piece itself, and the round trips would be miscounted.
      arrived(piece);
      const std::lock_guard lock(mutex_);
      // The delay runs from arrival, so pieces overlap on the way: with 5 ms, pieces read at 0 and
      // 1 ms leave at 5 and 6 ms, not at 5 and 10.
      held_.push_back({Clock::now() + delay.load(), std::move(piece)});
      ready_.notify_one();
    }
    const std::lock_guard lock(mutex_);
    ended_ = true;
    ready_.notify_one();
  }

  /// Passes each piece on at its time, until the reading side has ended and all is passed.
  void write_all() {
    for (;;) {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return ended_ || !held_.empty(); });
      // Empty after the wait means ended: whatever was still held has been passed on first.
      if (held_.empty()) break;
      auto [due, piece] = std::move(held_.front());
      held_.pop_front();
      // Sleeping with the lock would stop the reader from stamping new pieces, and the delays
      // would add up.
      lock.unlock();
      std::this_thread::sleep_until(due);
      // A side that has gone answers with an error, not with SIGPIPE.
      for (std::size_t sent = 0; sent < piece.size();) {
        const ssize_t put = send(to_, piece.data() + sent, piece.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) return;
        sent += static_cast<std::size_t>(put);
      }
    }
    // Passes the end of the stream on, while the opposite direction can still carry data.
    shutdown(to_, SHUT_WR);
  }

 private:
  struct Held {
    Clock::time_point due;
    std::string piece;
  };

  // Borrowed: Pair closes both descriptors, once its threads are done with them.
  int from_;
  int to_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Held> held_;
  bool ended_ = false;
};

}  // namespace

struct DelayingRelay::Pair {
  Pair(DelayingRelay& relay, int client, int server)
      : client(client), server(server), upward(client, server), downward(server, client) {
    threads.emplace_back([this, &relay] {
      upward.read_all(
          [&](const std::string& piece) {
            // Counts only the change of speaker: three pieces from the client, an answer and one
            // more piece make 2.
            if (!client_spoke_last.exchange(true)) ++relay.round_trips_;
            const std::lock_guard lock(relay.watched_lock_);
            if (!relay.watched_.empty() && piece.find(relay.watched_) != piece.npos) {
              ++relay.sightings_;
            }
          },
          relay.delay_);
    });
    threads.emplace_back([this, &relay] {
      downward.read_all([&](const std::string&) { client_spoke_last = false; }, relay.delay_);
    });
    threads.emplace_back([this] { upward.write_all(); });
    threads.emplace_back([this] { downward.write_all(); });
  }

  // The shutdowns wake threads blocked on the sockets, so that the joins can end; a writer asleep
  // still sleeps until its piece is due. Closing comes last, since a closed number can be given to
  // another socket while a thread still uses it.
  ~Pair() {
    shutdown(client, SHUT_RDWR);
    shutdown(server, SHUT_RDWR);
    for (std::thread& thread : threads) thread.join();
    close(client);
    close(server);
  }

  int client;
  int server;
  Direction upward;
  Direction downward;
  std::atomic<bool> client_spoke_last = false;
  std::vector<std::thread> threads;
};

DelayingRelay::DelayingRelay(std::filesystem::path server, std::chrono::microseconds delay)
    : server_(std::move(server)), delay_(delay) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{
      .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
  // Port 0 lets the kernel choose a free port, which getsockname then reads back.
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 64) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    fail("no port on loopback");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { accept_clients(); });
}

DelayingRelay::~DelayingRelay() {
  stopping_ = true;
  // Wakes the acceptor from accept4. Once it is joined no pair can be added, and the pairs end
  // here while the counters and locks that their threads use still exist.
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  const std::lock_guard lock(pairs_lock_);
  pairs_.clear();
}

void DelayingRelay::accept_clients() {
  while (!stopping_) {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) break;
    const int on = 1;
    // Without this, TCP may hold small pieces back to join them, adding a wait to the set delay.
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const int server = connect_to(server_);
    if (server < 0) {
      close(client);
      continue;
    }
    const std::lock_guard lock(pairs_lock_);
    // On the heap, because the threads keep the pair's address while the vector grows.
    pairs_.push_back(std::make_unique<Pair>(*this, client, server));
  }
}

std::filesystem::path DelayingRelay::socket_of(const std::string& connection_string) {
  for (const std::string_view setting : split(connection_string, ';')) {
    if (setting.starts_with("Servername=")) {
      return std::filesystem::path(setting.substr(setting.find('=') + 1)) / ".s.PGSQL.5432";
    }
  }
  fail("the connection string names no socket folder");
}

std::string DelayingRelay::connection_string(const std::string& direct) const {
  std::vector<std::string> settings;
  for (const std::string_view setting : split(direct, ';')) {
    settings.emplace_back(setting.starts_with("Servername=")
                              ? fmt::format("Servername=127.0.0.1;Port={}", port_)
                              : std::string(setting));
  }
  return join(settings, ";");
}

void DelayingRelay::watch_for(std::string text) {
  const std::lock_guard lock(watched_lock_);
  watched_ = std::move(text);
}

void DelayingRelay::reset() {
  round_trips_ = 0;
  sightings_ = 0;
}

}  // namespace compras::bench

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/os/resident_memory.h"
#include "platform/values/scope_guard.h"

namespace compras::reports {

/// Watches a script from a thread of its own, which does nothing else. A script that has computed
/// for too long is first overdue, so that its next call to us can stop it in good order. The alarm
/// is for one that makes no call: Qt does not survive every interruption from outside. A script
/// that has taken more than `most_bytes` of memory since it began sounds the alarm at once.
class Watchdog {
 public:
  Watchdog(std::chrono::milliseconds patience, std::uint64_t most_bytes,
           std::function<void()> alarm);

  /// A script runs, with all the patience to itself, until the guard ends.
  auto watch() {
    const Run run{.running = true, .resident_at_start = resident_bytes()};
    return ScopeGuard([this, outer = exchange(run)] { exchange(outer); });
  }

  bool overdue();

  /// Whether the script was stopped for the memory that it took.
  bool too_big();

  /// The script calls us until the guard ends. However long that takes, it counts as a moment.
  auto excuse() {
    set_calling(true);
    return ScopeGuard([this] { set_calling(false); });
  }

 private:
  struct Run {
    bool running = false;
    bool calling = false;
    bool progressed = false;  // Since the last tick.
    int ticks = 0;
    std::uint64_t resident_at_start = 0;
    bool too_big = false;
  };

  Run exchange(Run run);
  void set_calling(bool calling);
  void keep_watch(const std::stop_token& stop, std::chrono::milliseconds tick);

  std::uint64_t most_bytes_;
  std::function<void()> alarm_;
  std::mutex mutex_;
  Run run_;
  std::jthread thread_;
};

}  // namespace compras::reports

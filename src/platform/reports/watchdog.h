#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/values/scope_guard.h"

namespace compras::reports {

/// Watches a script from a thread of its own, which does nothing else. A script that has computed
/// for too long is first overdue, so that its next call to us can stop it in good order. The alarm
/// is for one that makes no call: Qt does not survive every interruption from outside.
class Watchdog {
 public:
  Watchdog(std::chrono::milliseconds patience, std::function<void()> alarm);

  /// A script runs, with all the patience to itself, until the guard ends.
  auto watch() {
    return ScopeGuard([this, outer = exchange({.running = true})] { exchange(outer); });
  }

  bool overdue();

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
  };

  Run exchange(Run run);
  void set_calling(bool calling);
  void keep_watch(const std::stop_token& stop, std::chrono::milliseconds tick);

  std::function<void()> alarm_;
  std::mutex mutex_;
  Run run_;
  std::jthread thread_;
};

}  // namespace compras::reports

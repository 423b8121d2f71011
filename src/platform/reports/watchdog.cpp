/*
 * A thread wakes at each tick, counts those in which the script computed, and compares the memory
 * in use with that at its start. The script's side and this thread share `run_`, always under the
 * mutex.
 */
#include "platform/reports/watchdog.h"

#include <condition_variable>

namespace compras::reports {
namespace {

constexpr int kTicks = 20;
constexpr int kTicksOfGrace = 10;

}  // namespace

Watchdog::Watchdog(std::chrono::milliseconds patience, std::uint64_t most_bytes,
                   std::function<void()> alarm)
    : most_bytes_(most_bytes),
      alarm_(std::move(alarm)),
      thread_(
          [this, patience](const std::stop_token& stop) { keep_watch(stop, patience / kTicks); }) {}

// The guard of `watch` puts the returned run back, so an outer script resumes with its own count.
Watchdog::Run Watchdog::exchange(Run run) {
  const std::lock_guard lock(mutex_);
  return std::exchange(run_, run);
}

bool Watchdog::overdue() {
  const std::lock_guard lock(mutex_);
  return run_.ticks > kTicks || run_.too_big;
}

bool Watchdog::too_big() {
  const std::lock_guard lock(mutex_);
  return run_.too_big;
}

void Watchdog::set_calling(bool calling) {
  const std::lock_guard lock(mutex_);
  run_.calling = calling;
  run_.progressed = true;
}

void Watchdog::keep_watch(const std::stop_token& stop, std::chrono::milliseconds tick) {
  std::condition_variable_any stopped;
  std::unique_lock lock(mutex_);
  while (!stopped.wait_for(lock, stop, tick, [&] { return stop.stop_requested(); })) {
    if (!run_.running) continue;
    const bool computing = std::exchange(run_.progressed, false) || !run_.calling;
    // With a patience of 2000 ms a tick is 100 ms: overdue at the 21st, alarm from the 31st on.
    // The alarm runs with the mutex held, so it must not call this object's methods.
    if (computing && ++run_.ticks > kTicks + kTicksOfGrace) alarm_();
    // What a script allocates can fill the memory long before its time is up.
    if (!run_.too_big && resident_bytes() > run_.resident_at_start + most_bytes_) {
      run_.too_big = true;
      alarm_();
    }
  }
}

}  // namespace compras::reports

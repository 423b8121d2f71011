#pragma once

#include <utility>

namespace compras {

/// Runs a function when its scope ends, by whichever way.
template <typename Function>
class [[nodiscard]] ScopeGuard {
 public:
  explicit ScopeGuard(Function at_exit) : at_exit_(std::move(at_exit)) {}
  ~ScopeGuard() { at_exit_(); }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  Function at_exit_;
};

/// Gives a variable another value until the returned guard ends.
template <typename T, typename U>
auto scoped_value(T& variable, U&& value) {
  return ScopeGuard([&variable, old = std::exchange(variable, std::forward<U>(value))]() mutable {
    variable = std::move(old);
  });
}

}  // namespace compras

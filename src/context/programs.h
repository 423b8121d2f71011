#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/values/value.h"

namespace compras {

struct Session;

/// Something that the menu, the command line or a jump starts by name.
struct Program {
  std::string name;

  /// Its entry in the main menu: the pad ("\<Compras") and the bar. Without them it is not listed.
  std::string menu;
  std::string caption;

  /// Takes the caller's arguments and gives back its results; most programs have none.
  std::function<Values(Session&, const Values& arguments)> run;
};

/// The installed programs, in the order in which they were added.
class Programs {
 public:
  void add(Program program);

  /// Names match in any case; null when there is no such program.
  const Program* find(std::string_view name) const;
  const std::vector<Program>& all() const { return programs_; }

 private:
  std::vector<Program> programs_;
};

/// A program's argument or result by position; the empty `T` when it was not given.
template <typename T>
T argument(const Values& values, std::size_t position) {
  return position < values.size() ? as<T>(values[position]) : T{};
}

}  // namespace compras

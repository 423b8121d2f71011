#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/values/value.h"

namespace compras {

/// What a run has to tell about its invoices, kept to one screen however many they are.
class Findings {
 public:
  /// Texts that begin with the same two words are of one kind.
  void add(Int invoice, std::string_view text);

  /// Each finding when they are few; else the first of each kind, and how many more it has.
  std::string summary() const;

 private:
  struct Kind {
    std::string opening;
    std::vector<std::string> first_lines;
    std::size_t count = 0;
  };

  std::vector<Kind> kinds_;
};

}  // namespace compras

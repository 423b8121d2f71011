#pragma once

// File and record locks between the processes that share a data folder. They never wait, and they
// vanish with their process. A process never stands in its own way.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tables/table.h"

namespace compras {

class Locks {
 public:
  /// Held for as long as it lives, which must not be longer than its `Locks`; null when refused.
  using Lock = std::shared_ptr<const void>;

  /// For tables that no other process sees: every lock is granted.
  Locks() = default;
  explicit Locks(const std::filesystem::path& lock_file);
  ~Locks();
  Locks(const Locks&) = delete;
  Locks& operator=(const Locks&) = delete;

  /// Refused while another process holds the table or any of its records.
  [[nodiscard]] Lock lock_file(const Table& table);

  /// Refused while another process holds the table or that record.
  [[nodiscard]] Lock lock_record(const Table& table, Int record);

 private:
  struct Range {
    Int start;
    Int end;
    auto operator<=>(const Range&) const = default;
  };

  Lock lock(Range range);
  void release(Range range);
  bool apply(short type, Range range) const;

  int descriptor_ = -1;
  std::vector<Range> held_;
};

}  // namespace compras

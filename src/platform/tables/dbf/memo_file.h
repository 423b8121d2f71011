#pragma once

// Long texts and pictures stand in a file beside their table, whose fields hold only the number of
// the block at which each begins. Block 0 is the header, and so means none.

#include "platform/os/atomic_file.h"
#include "platform/tables/dbf/dbf_layout.h"

namespace compras {

/// The name of a table's memo file.
std::filesystem::path memo_path(std::filesystem::path table, MemoFormat format);

class MemoReader {
 public:
  MemoReader(const std::filesystem::path& path, MemoFormat format);

  std::string read(std::uint64_t block) const;

 private:
  std::string read_to_end_mark(std::uint64_t offset) const;

  InputFile file_;
  MemoFormat format_;
  std::uint64_t block_size_;
};

/// Writes the `typed` format.
class MemoWriter {
 public:
  explicit MemoWriter(const std::filesystem::path& table);

  /// Answers the block at which it begins.
  std::uint64_t add(std::string_view bytes, ColumnType type);

  /// The whole file, ready to be committed.
  AtomicFile& finish();

 private:
  AtomicFile file_;
};

}  // namespace compras

/*
 * Keeps the long values of a table in the blocks of a second file. `MemoReader` follows a block
 * number to its bytes in three formats, while `MemoWriter` writes one of them and answers the
 * numbers that the table's fields store. `finish` must come after the last `add` and before the
 * commit, as it fills in the header that the constructor left blank.
 */
#include "platform/tables/dbf/memo_file.h"

#include <algorithm>

#include "platform/tables/dbf/bytes.h"
#include "platform/values/text.h"

namespace compras {
namespace {

constexpr std::uint64_t kHeaderSize = 512;
constexpr std::uint64_t kPrefixSize = 8;
constexpr std::uint64_t kTerminatedBlockSize = 512;
constexpr std::uint64_t kOurBlockSize = 64;
constexpr std::string_view kCountedMark{"\xFF\xFF\x08\x00", 4};

std::uint64_t block_size_of(const InputFile& file, MemoFormat format) {
  if (format == MemoFormat::terminated) return kTerminatedBlockSize;
  const std::uint64_t size = format == MemoFormat::typed ? read_big_endian(file.read(6, 2))
                                                         : read_little_endian(file.read(20, 2));
  // With a size of 0 every block number would lead to the header, and the search for an end mark
  // would never advance.
  if (size == 0) throw FileError(file.path(), "está dañado");
  return size;
}

/// An existing file keeps its spelling, or the two would stand side by side.
std::filesystem::path spelt_as_existing(const std::filesystem::path& path) {
  return find_file(path).value_or(path);
}

}  // namespace

std::filesystem::path memo_path(std::filesystem::path table, MemoFormat format) {
  const std::string extension = format == MemoFormat::typed ? ".fpt" : ".dbt";
  // "VENTAS.DBF" goes with "VENTAS.FPT", but "ventas.dbf" and "Ventas.Dbf" take a lower-case
  // ending.
  return table.replace_extension(table.extension() == ".DBF" ? upper(extension) : extension);
}

MemoReader::MemoReader(const std::filesystem::path& path, MemoFormat format)
    : file_(path), format_(format), block_size_(block_size_of(file_, format)) {}

std::string MemoReader::read(std::uint64_t block) const {
  if (block == 0) return {};
  const std::uint64_t offset = block * block_size_;
  if (format_ == MemoFormat::terminated) return read_to_end_mark(offset);

  const std::string prefix = file_.read(offset, kPrefixSize);
  const std::string length = prefix.substr(4);
  if (format_ == MemoFormat::typed)
    return file_.read(offset + kPrefixSize, read_big_endian(length));
  // Old memos keep their form when a table changes its version.
  if (!prefix.starts_with(kCountedMark)) return read_to_end_mark(offset);
  // This length counts the prefix too, unlike the typed one: a memo of 100 bytes is stored as 108.
  return file_.read(offset + kPrefixSize, read_little_endian(length) - kPrefixSize);
}

std::string MemoReader::read_to_end_mark(std::uint64_t offset) const {
  std::string memo;
  for (; offset < file_.size(); offset += block_size_) {
    const std::string block = file_.read(offset, std::min(block_size_, file_.size() - offset));
    const std::size_t end = block.find(kDbfEndMark);
    memo.append(block, 0, end);
    if (end != block.npos) return memo;
  }
  throw FileError(file_.path(), "está incompleto");
}

MemoWriter::MemoWriter(const std::filesystem::path& table)
    : file_(spelt_as_existing(memo_path(table, MemoFormat::typed))) {
  // The header fills blocks 0 to 7, so the first memo gets 8 and none can get 0.
  file_.append(std::string(kHeaderSize, '\0'));
}

std::uint64_t MemoWriter::add(std::string_view bytes, ColumnType type) {
  const std::uint64_t block = file_.size() / kOurBlockSize;
  const int kind = type == ColumnType::memo ? 1 : 2;
  file_.append(big_endian(kind, 4) + big_endian(bytes.size(), 4));
  file_.append(bytes);
  // A memo of 100 bytes takes 108 with its prefix, and 20 of filling make it two blocks. The outer
  // remainder adds nothing when the memo already ends at a block's edge.
  file_.append(std::string((kOurBlockSize - file_.size() % kOurBlockSize) % kOurBlockSize, '\0'));
  return block;
}

AtomicFile& MemoWriter::finish() {
  const std::uint64_t next_free_block = file_.size() / kOurBlockSize;
  // Written in four bytes, the size of 64 falls in bytes 6 and 7, where `block_size_of` looks for
  // it.
  file_.overwrite(0, big_endian(next_free_block, 4) + big_endian(kOurBlockSize, 4));
  return file_;
}

}  // namespace compras

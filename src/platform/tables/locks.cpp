#include "platform/tables/locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace compras {
namespace {

// Each table owns a stretch of the lock file's bytes, one for each record number. The stretch
// follows from the table's name, so that programs of different versions agree on it.
constexpr int kRecordBits = 36;
constexpr int kTableBits = 26;

Int first_byte(const Table& table) {
  std::uint32_t hash = 2166136261;  // FNV-1a
  for (const char c : table.name()) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619;
  return Int{hash % (1U << kTableBits)} << kRecordBits;
}

}  // namespace

Locks::Locks(const std::filesystem::path& lock_file)
    : descriptor_(::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
  if (descriptor_ < 0) throw std::system_error(errno, std::generic_category(), lock_file);
}

Locks::~Locks() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

Locks::Lock Locks::lock_file(const Table& table) {
  return lock({first_byte(table), first_byte(table) + (Int{1} << kRecordBits)});
}

Locks::Lock Locks::lock_record(const Table& table, Int record) {
  return lock({first_byte(table) + record, first_byte(table) + record + 1});
}

Locks::Lock Locks::lock(Range range) {
  if (!apply(F_WRLCK, range)) return nullptr;
  held_.insert(std::ranges::upper_bound(held_, range), range);
  return {this, [this, range](const void*) { release(range); }};
}

// The system merges a process's locks, so only the bytes that no other of ours covers are freed.
void Locks::release(Range range) {
  held_.erase(std::ranges::find(held_, range));
  for (const Range& kept : held_) {
    if (kept.end <= range.start || kept.start >= range.end) continue;
    if (kept.start > range.start) apply(F_UNLCK, {range.start, kept.start});
    range.start = kept.end;
  }
  if (range.start < range.end) apply(F_UNLCK, range);
}

bool Locks::apply(short type, Range range) const {
  if (descriptor_ < 0) return true;
  struct flock request {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  request.l_start = range.start;
  request.l_len = range.end - range.start;
  return ::fcntl(descriptor_, F_OFD_SETLK, &request) == 0;
}

}  // namespace compras

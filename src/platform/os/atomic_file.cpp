#include "platform/os/atomic_file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Two files cannot be renamed at once. So both are first staged as "<name>.new", the main file
// before its companion, and then take their names in that same order. Renaming the main file is
// the commit: a staged companion is in force exactly when its main file is no longer staged.

namespace compras {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBufferSize = 1 << 16;

fs::path staged(const fs::path& path) { return path.native() + ".new"; }

bool is_present(const fs::path& path) { return access(path.c_str(), F_OK) == 0; }

int open_folder_of(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void rename_durably(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) throw FileError::from_errno(to);
  // Some file systems cannot synchronise a folder, and the file has its name all the same.
  if (const int folder = open_folder_of(to); folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

}  // namespace

void replace_file(const fs::path& path, std::string_view bytes) {
  AtomicFile file(path);
  file.append(bytes);
  file.commit();
}

AtomicFile::AtomicFile(fs::path path) : path_(std::move(path)) {
  std::error_code ignored;
  fs::create_directories(path_.parent_path(), ignored);
  for (int attempt = 0; descriptor_ < 0; ++attempt) {
    draft_ = fmt::format("{}.{}.tmp", path_.native(), attempt);
    descriptor_ = open(draft_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ < 0 && errno != EEXIST) throw FileError::from_errno(path_);
  }
  if (struct stat old{}; stat(path_.c_str(), &old) == 0) fchmod(descriptor_, old.st_mode);
}

AtomicFile::~AtomicFile() {
  close(descriptor_);
  if (!draft_.empty()) unlink(draft_.c_str());
}

void AtomicFile::append(std::string_view bytes) {
  buffer_ += bytes;
  if (buffer_.size() >= kBufferSize) flush();
}

void AtomicFile::overwrite(std::uint64_t offset, std::string_view bytes) {
  flush();
  write_at(offset, bytes);
}

void AtomicFile::commit() { finish_as(path_); }

void AtomicFile::commit_with(AtomicFile& companion) {
  const FilePair pair(path_);
  const fs::path staged_companion = staged(companion.path_);
  if (is_present(staged_companion) && !is_present(staged(path_))) {
    rename_durably(staged_companion, companion.path_);
  }
  finish_as(staged(path_));
  companion.finish_as(staged_companion);
  rename_durably(staged(path_), path_);
  rename_durably(staged_companion, companion.path_);
}

void AtomicFile::write_at(std::uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = TEMP_FAILURE_RETRY(
        pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset)));
    if (done < 0) throw FileError::from_errno(path_);
    bytes.remove_prefix(done);
    offset += done;
  }
}

void AtomicFile::flush() {
  write_at(written_, buffer_);
  written_ += buffer_.size();
  buffer_.clear();
}

void AtomicFile::finish_as(const fs::path& name) {
  flush();
  if (fsync(descriptor_) != 0) throw FileError::from_errno(path_);
  rename_durably(draft_, name);
  draft_.clear();
}

// A folder that cannot be locked, as on some shared drives, is still worth reading.
FilePair::FilePair(fs::path main) : main_(std::move(main)), folder_(open_folder_of(main_)) {
  if (folder_ >= 0) TEMP_FAILURE_RETRY(flock(folder_, LOCK_EX));
}

FilePair::~FilePair() {
  if (folder_ >= 0) close(folder_);
}

std::optional<fs::path> FilePair::find_companion(const fs::path& name) const {
  const auto committed = is_present(staged(main_)) ? std::nullopt : find_file(staged(name));
  return committed ? committed : find_file(name);
}

}  // namespace compras

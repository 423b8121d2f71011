#pragma once

// Replacing files so that a reader, or the next start after a crash, finds all of the old content
// or all of the new. Failures throw `FileError`.

#include "platform/os/file.h"

namespace compras {

/// Gives the file this content, creating it and its folder when they are missing.
void replace_file(const std::filesystem::path& path, std::string_view bytes);

/// New content for a file, written piece by piece. Without a commit the file stays as it was.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  std::uint64_t size() const { return written_ + buffer_.size(); }
  void append(std::string_view bytes);

  /// Changes bytes that have been appended.
  void overwrite(std::uint64_t offset, std::string_view bytes);

  void commit();

  /// Commits two files of one folder that only make sense together. Read them under a `FilePair`.
  void commit_with(AtomicFile& companion);

 private:
  void write_at(std::uint64_t offset, std::string_view bytes);
  void flush();
  void finish_as(const std::filesystem::path& name);

  std::filesystem::path path_;
  std::string draft_;
  int descriptor_ = -1;
  std::uint64_t written_ = 0;
  std::string buffer_;
};

/// While it lives, nobody replaces a file together with its companion.
class FilePair {
 public:
  explicit FilePair(std::filesystem::path main);
  ~FilePair();
  FilePair(const FilePair&) = delete;
  FilePair& operator=(const FilePair&) = delete;

  /// Where the companion of that name is, also after a crash in the middle of their commit.
  std::optional<std::filesystem::path> find_companion(const std::filesystem::path& name) const;

 private:
  std::filesystem::path main_;
  int folder_;
};

}  // namespace compras

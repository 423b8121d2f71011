#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace compras {

/// A file cannot be read or written, or does not hold what it should. `what()` names the file, and
/// is fit to be shown to the user.
class FileError : public std::runtime_error {
 public:
  FileError(const std::filesystem::path& file, std::string_view problem);

  /// The failure that `errno` tells of.
  static FileError from_errno(const std::filesystem::path& file);
};

/// The file that `path` names when capitals do not count; the exact spelling comes first.
/// "\" separates folders as "/" does.
std::optional<std::filesystem::path> find_file(const std::filesystem::path& path);

/// Whether a name taken from data is one component of a path, and so cannot lead out of its folder.
bool is_plain_file_name(std::string_view name);

/// A file open for reading. It stays the same file when another takes its name.
class InputFile {
 public:
  explicit InputFile(std::filesystem::path path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::uint64_t size() const { return size_; }

  /// Exactly those bytes. Asking for more than the file holds throws before anything is allocated.
  std::string read(std::uint64_t offset, std::uint64_t count) const;

 private:
  std::filesystem::path path_;
  int descriptor_;
  std::uint64_t size_ = 0;
};

/// All the bytes of a small file.
std::string read_file(const std::filesystem::path& path);

}  // namespace compras

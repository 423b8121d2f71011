/*
 * Finds, opens and reads files, and turns system failures into `FileError` messages for the user.
 * `find_file` resolves a path one component at a time through `find_entry`. `InputFile` checks the
 * file and notes its size once, at opening; its reads give their own offset and so do not depend
 * on one another.
 */
#include "platform/os/file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/values/text.h"

namespace compras {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCutShort = "está incompleto";

std::string explain(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "no existe";
    case EACCES:
    case EPERM:
    case EROFS:
      return "no hay permiso para usarlo";
    case ENOSPC:
    case EDQUOT:
      return "no queda espacio en el disco";
    default:
      return fmt::format("no se puede usar ({})", std::strerror(error));
  }
}

std::optional<fs::path> find_entry(const fs::path& folder, const fs::path& name) {
  std::error_code ignored;
  if (fs::exists(folder / name, ignored)) return folder / name;
  const std::string wanted = lower(name.native());
  std::optional<fs::path> found;
  // A folder that cannot be opened yields no entries here, so the name counts as not found. An
  // empty `folder` is the start of a relative path.
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ignored)) {
    const fs::path candidate = folder / entry.path().filename();
    // Folders list their entries in no fixed order, so the smallest spelling wins: for
    // "datos.dbf", "DATOS.DBF" is taken before "Datos.dbf".
    if (lower(candidate.filename().native()) == wanted && (!found || candidate < *found)) {
      found = candidate;
    }
  }
  return found;
}

}  // namespace

FileError::FileError(const fs::path& file, std::string_view problem)
    : std::runtime_error(fmt::format("Fichero {}: {}", file.native(), problem)) {}

// Call it right after the failure, before another call can change `errno`.
FileError FileError::from_errno(const fs::path& file) { return {file, explain(errno)}; }

std::optional<fs::path> find_file(const fs::path& path) {
  // Starts as an empty path, not as `nullopt`, because each step looks inside the previous one:
  // "DATOS\a.dbf" looks for "DATOS", then for "a.dbf" in what was found.
  std::optional<fs::path> found = fs::path();
  for (const fs::path& name : fs::path(replace_all(path.native(), "\\", "/"))) {
    found = find_entry(*found, name);
    if (!found) return std::nullopt;
  }
  std::error_code ignored;
  return fs::is_regular_file(*found, ignored) ? found : std::nullopt;
}

// Without O_NONBLOCK, opening a pipe by mistake would wait for ever.
bool is_plain_file_name(std::string_view name) {
  using namespace std::string_view_literals;
  // The `sv` suffix keeps the NUL in the set; as a plain C string the set would end before it.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:\0"sv) == name.npos;
}

InputFile::InputFile(fs::path path)
    : path_(std::move(path)), descriptor_(open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
  if (descriptor_ < 0) throw FileError::from_errno(path_);
  struct stat status {};
  if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
    // The destructor does not run when a constructor throws, so the descriptor is closed here.
    close(descriptor_);
    throw FileError(path_, "no es un fichero");
  }
  size_ = status.st_size;
}

InputFile::~InputFile() { close(descriptor_); }

std::string InputFile::read(std::uint64_t offset, std::uint64_t count) const {
  // Subtracting avoids the overflow that `offset + count` could have. With size 100, offset 90 and
  // count 20, 20 > 10 throws.
  if (offset > size_ || count > size_ - offset) throw FileError(path_, kCutShort);
  std::string bytes(count, '\0');
  for (std::uint64_t done = 0; done < count;) {
    const ssize_t got = TEMP_FAILURE_RETRY(
        pread(descriptor_, &bytes[done], count - done, static_cast<off_t>(offset + done)));
    if (got < 0) throw FileError::from_errno(path_);
    // The range was inside the size noted at opening, so an early end means the file has shrunk
    // since.
    if (got == 0) throw FileError(path_, kCutShort);
    done += got;
  }
  return bytes;
}

std::string read_file(const fs::path& path) {
  const InputFile file(path);
  return file.read(0, file.size());
}

}  // namespace compras

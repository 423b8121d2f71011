/*
 * Makes a uniquely named folder with `mkdtemp`, which writes the name into `pattern` itself, and
 * ignores errors on removal because a destructor should not throw.
 */
#include "support/scratch_folder.h"

#include <cstdlib>
#include <system_error>

namespace compras::test {

ScratchFolder::ScratchFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "compras-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), pattern);
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace compras::test

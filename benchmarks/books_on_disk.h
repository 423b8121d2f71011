#pragma once

#include <filesystem>
#include <memory>

#include "import_table.h"

namespace compras::bench {

/// A copy of the books that an intake of that shape makes on new books, in a scratch folder,
/// with a session of ADM in them. The books themselves are made once and kept under build/, since
/// the large ones take a while.
class BooksOnDisk {
 public:
  explicit BooksOnDisk(const ImportShape& shape);

  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  test::ScratchFolder folder_;
  std::unique_ptr<Database> database_;

 public:
  Database& db;
  Session s;
};

}  // namespace compras::bench

#pragma once

#include <filesystem>
#include <memory>

#include "import_table.h"

namespace compras::bench {

/// The books that an intake of that shape makes on new books, with a session of ADM in them. They
/// are made once and kept under build/, since the large ones take minutes; each run works on a
/// copy of its own in a scratch folder.
class BooksOnDisk {
 public:
  explicit BooksOnDisk(const ImportShape& shape);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Database> database_;

 public:
  Database& db;
  Session s;
};

}  // namespace compras::bench

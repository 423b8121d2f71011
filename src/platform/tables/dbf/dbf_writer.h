#pragma once

#include <memory>

#include "platform/os/atomic_file.h"
#include "platform/tables/dbf/dbf_column.h"
#include "platform/values/code_page.h"

namespace compras {

class MemoWriter;
struct DbfField;
struct DbfLayout;

/// Writes a table file row by row. The file and its memos replace those of that name on `commit`,
/// both or neither. Failures throw `FileError`, and so does a value too wide for its column.
class DbfWriter {
 public:
  /// Names are cut to ten characters, and numbered when that makes two alike.
  DbfWriter(const std::filesystem::path& path, const DbfColumns& columns,
            CodePage code_page = CodePage::cp1252);
  ~DbfWriter();

  /// One value for each column, of any type that converts to the column's; NULL is empty.
  void add(const Values& row);
  void commit();

 private:
  std::string encode(const DbfField& field, const Value& value);

  std::filesystem::path path_;
  std::unique_ptr<DbfLayout> layout_;
  AtomicFile file_;
  std::unique_ptr<MemoWriter> memos_;
};

}  // namespace compras

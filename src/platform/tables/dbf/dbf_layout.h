#pragma once

// The header of a table file, which says how its rows are laid out. A row is one byte, "*" when it
// is deleted, and then its fields side by side.

#include "platform/os/file.h"
#include "platform/tables/dbf/dbf_column.h"
#include "platform/values/code_page.h"

namespace compras {

inline constexpr int kWidestDbfText = 254;
inline constexpr char kDbfEndMark = '\x1A';

/// How the memo file of a header version keeps its memos.
enum class MemoFormat {
  terminated,  ///< ".dbt": each runs to an end mark.
  counted,     ///< ".dbt": each begins with its length.
  typed,       ///< ".fpt": each begins with its kind and length.
};

struct DbfField {
  DbfColumn column;
  char letter;  ///< The type as the file names it.
  std::size_t offset;
  std::size_t size;
};

struct DbfLayout {
  std::vector<DbfField> fields;
  CodePage code_page = CodePage::cp1252;
  MemoFormat memo_format = MemoFormat::typed;
  std::size_t header_size = 0;
  std::size_t row_size = 1;
  Int row_count = 0;

  /// That of an existing file, checked against the file's size.
  static DbfLayout read(const InputFile& file);

  /// That of a new file.
  static DbfLayout plan(const std::filesystem::path& path, const DbfColumns& columns,
                        CodePage code_page);

  bool has_memos() const;
  std::string header() const;
};

}  // namespace compras

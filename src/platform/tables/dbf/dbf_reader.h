#pragma once

#include <memory>

#include "platform/os/file.h"
#include "platform/tables/dbf/dbf_column.h"

namespace compras {

class MemoReader;
struct DbfLayout;

/// Reads a table file row by row, in the same little memory whatever its size. A file that is
/// missing, cut short or malformed throws `FileError`, when it is opened or on reaching the fault.
///
///   DbfReader file(path);
///   const std::size_t precio = file.column("precio");
///   while (file.next()) total += as<Decimal>(file.value(precio));
class DbfReader {
 public:
  explicit DbfReader(const std::filesystem::path& path);
  ~DbfReader();

  const std::filesystem::path& path() const { return file_->path(); }
  const DbfColumns& columns() const { return columns_; }

  /// The position of a column that the file must have.
  std::size_t column(std::string_view name) const;

  /// How many rows the file has, those marked as deleted among them.
  Int row_count() const;

  /// Moves to the next row that is not marked as deleted; false when there is none.
  bool next();

  /// The current row's place in the file, from 1.
  Int row_number() const { return row_number_; }

  /// A cell of the current row. Text comes without its trailing blanks.
  Value value(std::size_t column) const;
  Values row() const;

 private:
  std::optional<Value> decode(std::size_t column) const;

  std::unique_ptr<InputFile> file_;
  std::unique_ptr<const DbfLayout> layout_;
  std::unique_ptr<MemoReader> memos_;
  DbfColumns columns_;
  Int row_number_ = 0;
  std::string buffer_;       // Whole rows, read ahead.
  std::string_view unread_;  // Those of them that follow the current one.
  std::string_view row_;
};

}  // namespace compras

#pragma once

// Small table files, read and written whole. Failures throw `FileError`.

#include "platform/os/file.h"
#include "platform/sql/connection.h"
#include "platform/tables/dbf/dbf_column.h"

namespace compras {

struct DbfTable {
  DbfColumns columns;
  std::vector<Values> rows;
  std::filesystem::path file;  ///< Where it was read from, if it was.

  /// A row's cell in the column of that name; NULL, which `as` reads as empty, when there is none.
  ///
  ///   for (const Values& row : table.rows) add(as<std::string>(table.cell(row, "titulo")));
  Value cell(const Values& row, std::string_view column) const;

  /// The same cell as a `T`, for a file that people edit: a value that makes no sense as one, or
  /// a number too large for one, throws `FileError`, naming the row and the column.
  template <typename T>
  T value(const Values& row, std::string_view column) const {
    try {
      return as<T>(cell(row, column));
    } catch (const ConversionError& error) {
      throw mistyped(row, column, error.what());
    } catch (const ArithmeticError&) {
      throw too_large(row, column);
    }
  }

  /// Throws `FileError` naming the first of `names` that the file has no column for. For a file
  /// that people edit, whose columns without a value would read as empty.
  void require(std::initializer_list<std::string_view> names) const;

 private:
  FileError mistyped(const Values& row, std::string_view column, std::string_view problem) const;
  FileError too_large(const Values& row, std::string_view column) const;
};

/// The result of a query, each column with the type and the decimals that its values call for.
DbfTable table_of(const sql::Result& result);

/// The rows that are not marked as deleted.
DbfTable read_dbf(const std::filesystem::path& path);

/// Creates or replaces the file, and its folder when missing. Columns grow to hold their values,
/// so their widths may be left at 0; a text too long for any column becomes a memo.
void write_dbf(const std::filesystem::path& path, const DbfTable& table);

/// The table file that a name designates, with or without ".dbf" and in any case. A name that is
/// not a whole path is looked for under `folder`, as a rule the data folder.
std::optional<std::filesystem::path> find_table_file(const std::filesystem::path& folder,
                                                     std::string_view name);

}  // namespace compras

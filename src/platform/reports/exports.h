#pragma once

// Rows as files for other programs. Each replaces its file whole or not at all, and throws
// `FileError` when it cannot. A table file is written by `write_dbf`.

#include "platform/tables/dbf/dbf_table.h"

namespace compras::reports {

/// An .xlsx workbook of one sheet, headed by the columns' names, with numbers and dates as such.
void write_spreadsheet(const std::filesystem::path& path, const DbfTable& table);

/// One line for each row, in code page 1252, with the fields side by side at their full width:
/// numbers to the right, dates as yyyymmdd, logicals as T or F. Columns grow to hold their values.
void write_fixed_width(const std::filesystem::path& path, const DbfTable& table);

}  // namespace compras::reports

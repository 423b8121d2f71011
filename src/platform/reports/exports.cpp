/*
 * Writes a table in memory out as a workbook or as lines of fixed width. Both measure their
 * columns with `full_widths`, which goes through all the rows before the first is written. The
 * workbook is built in a temporary draft and its bytes then replace the target; the lines go to an
 * `AtomicFile` that is committed after the last one. A failure on the way therefore leaves the
 * target as it was.
 */
#include "platform/reports/exports.h"

#include <xlsxwriter.h>

#include <QTemporaryFile>

#include <algorithm>
#include <charconv>

#include "platform/os/atomic_file.h"
#include "platform/values/code_page.h"
#include "platform/values/text.h"

namespace compras::reports {
namespace {

// In characters. It limits the width on screen, not the text in the cell.
constexpr int kWidestSheetColumn = 50;
// The most characters that Excel holds in one cell.
constexpr int kLongestSheetText = 32'767;

bool is_numeric(const DbfColumn& column) {
  return column.type == ColumnType::number || column.type == ColumnType::whole;
}

// The text of a value in a fixed-width file. `full_widths` measures this same text, so the two
// agree.
std::string field_text(const DbfColumn& column, const Value& value) {
  if (is_numeric(column)) return as<Decimal>(value).to_fixed(column.decimals);
  if (column.type == ColumnType::date) return as<Date>(value).to_key();
  if (column.type == ColumnType::logical) return as<bool>(value) ? "T" : "F";
  if (column.type == ColumnType::blob) return "";
  std::string text = as<std::string>(value);
  // A line break inside a value would split its record in two. The parameter is unsigned because
  // the bytes of accented letters, negative as `char`, would otherwise count as below a blank.
  std::ranges::replace_if(
      text, [](unsigned char c) { return c < ' '; }, ' ');
  return text;
}

// Begins with the declared width and widens to the longest value: a column of 5 that holds
// `1234.50` becomes 7. Each row needs a value for every column.
std::vector<int> full_widths(const DbfTable& table) {
  std::vector<int> widths;
  for (std::size_t k = 0; const DbfColumn& column : table.columns) {
    int width = column.width;
    for (const Values& row : table.rows) {
      width = std::max(width, text_width(field_text(column, row[k])));
    }
    widths.push_back(width);
    ++k;
  }
  return widths;
}

/// A sheet knows no other numbers. The nearest one reads back with the same first 15 digits.
double sheet_number(const Decimal& number) {
  const std::string digits = number.to_string();
  double nearest = 0;
  // `from_chars` ignores the locale, so a system with decimal commas reads the same number.
  std::from_chars(digits.data(), digits.data() + digits.size(), nearest);
  return nearest;
}

lxw_format* format_of(lxw_workbook* book, const DbfColumn& column) {
  lxw_format* format = workbook_add_format(book);
  if (column.type == ColumnType::date) format_set_num_format(format, "dd/mm/yyyy");
  if (column.type == ColumnType::number && column.decimals > 0) {
    // Two decimals give `#,##0.00`.
    format_set_num_format(format, ("#,##0." + std::string(column.decimals, '0')).c_str());
  }
  return format;
}

lxw_error write_cell(lxw_worksheet* sheet, lxw_row_t y, lxw_col_t x, const DbfColumn& column,
                     const Value& value, lxw_format* format) {
  if (is_numeric(column)) {
    return worksheet_write_number(sheet, y, x, sheet_number(as<Decimal>(value)), format);
  }
  if (column.type == ColumnType::logical) {
    return worksheet_write_boolean(sheet, y, x, as<bool>(value), format);
  }
  // Numbers and logicals have been written by now, so a zero or a false gets its cell whatever
  // `is_empty` makes of it.
  if (column.type == ColumnType::blob || is_empty(value)) return LXW_NO_ERROR;
  if (column.type == ColumnType::date) {
    const auto date = as<Date>(value);
    lxw_datetime day{date.year(), date.month(), date.day(), 0, 0, 0};
    return worksheet_write_datetime(sheet, y, x, &day, format);
  }
  // The library refuses a longer text, and that would fail the whole sheet.
  const std::string text(left(as<std::string>(value), kLongestSheetText));
  return worksheet_write_string(sheet, y, x, text.c_str(), format);
}

bool fill_sheet(lxw_workbook* book, const DbfTable& table) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Datos");
  if (sheet == nullptr) return false;
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  worksheet_freeze_panes(sheet, 1, 0);

  const std::vector<int> widths = full_widths(table);
  std::vector<lxw_format*> formats;
  for (lxw_col_t x = 0; const DbfColumn& column : table.columns) {
    // Values 8 wide under a name of 12 give 12 + 4 = 16; a text of 200 gives 50 + 4 = 54.
    const int width = std::min(std::max(widths[x], text_width(column.name)), kWidestSheetColumn);
    worksheet_set_column(sheet, x, x, width + 4, nullptr);
    worksheet_write_string(sheet, 0, x++, column.name.c_str(), bold);
    formats.push_back(format_of(book, column));
  }
  // With `constant_memory` a row is flushed once a later one begins, so rows must be written from
  // top to bottom, headings first.
  for (lxw_row_t y = 1; const Values& row : table.rows) {
    for (lxw_col_t x = 0; x < row.size(); ++x) {
      if (write_cell(sheet, y, x, table.columns[x], row[x], formats[x]) != LXW_NO_ERROR)
        return false;
    }
    ++y;
  }
  return true;
}

}  // namespace

void write_spreadsheet(const std::filesystem::path& path, const DbfTable& table) {
  // The headings take one row of the sheet, hence `>=`.
  if (table.rows.size() >= LXW_ROW_MAX) throw FileError(path, "no caben tantas filas en una hoja");
  // Removes its file when it goes out of scope, also after an exception.
  QTemporaryFile draft;
  if (!draft.open()) throw FileError(path, "no se ha podido crear");
  const std::string draft_name = draft.fileName().toStdString();

  lxw_workbook_options options{.constant_memory = LXW_TRUE};
  std::unique_ptr<lxw_workbook, lxw_error (*)(lxw_workbook*)> book(
      workbook_new_opt(draft_name.c_str(), &options), workbook_close);
  // Closing is what writes the file, so its result has to be checked. `release` comes first
  // because `workbook_close` frees the book even when it fails, and the deleter must not close it
  // again.
  if (!book || !fill_sheet(book.get(), table) || workbook_close(book.release()) != LXW_NO_ERROR) {
    throw FileError(path, "no se ha podido crear");
  }
  replace_file(path, read_file(draft_name));
}

void write_fixed_width(const std::filesystem::path& path, const DbfTable& table) {
  const std::vector<int> widths = full_widths(table);
  AtomicFile file(path);
  for (const Values& row : table.rows) {
    std::string line;
    for (std::size_t k = 0; k < widths.size(); ++k) {
      const std::string text = field_text(table.columns[k], row[k]);
      line += is_numeric(table.columns[k]) ? pad_left(text, widths[k]) : pad_right(text, widths[k]);
    }
    // Converted after padding, since the widths were measured on the UTF-8 text.
    file.append(from_utf8(line, CodePage::cp1252) + "\r\n");
  }
  file.commit();
}

}  // namespace compras::reports

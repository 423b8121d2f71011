/*
 * Turns the bytes of a table file into values, one row at a time. The constructor reads the
 * layout, and opens the memo file when the layout calls for one. `next` cuts rows from a buffer
 * that it refills as needed, and `value` decodes a cell of the row where it stopped, so a cell can
 * be read only after `next` has answered true. The decoders answer an empty optional for bytes
 * that make no sense, which `value` turns into a `FileError`.
 */
#include "platform/tables/dbf/dbf_reader.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <charconv>

#include "platform/tables/dbf/bytes.h"
#include "platform/tables/dbf/memo_file.h"
#include "platform/values/text.h"

namespace compras {
namespace {

constexpr std::size_t kReadAhead = 1 << 17;  // Bytes; more than the widest row.
constexpr long kFirstJulianDay = 1'721'426;  // 1 January of the year 1.

/// Some writers fill with zero bytes instead of blanks.
std::string_view without_filling(std::string_view bytes) {
  return trim_right(bytes.substr(0, bytes.find('\0')));
}

/// Digits with "." or "," as the decimal mark, and perhaps a power of ten: "1.5E+03".
std::optional<Decimal> written_number(std::string_view text) {
  if (const auto plain = Decimal::parse(text)) return plain;
  // A field left empty, or with nothing but its decimal mark, is zero and not an error.
  if (text.empty() || trim(text) == ".") return Decimal{};
  const std::size_t mark = std::min(text.find_first_of("eE"), text.size());
  // In "1,5E+03" the mark is at 3: "1.5" is parsed, then multiplied by 10 three times, giving
  // 1500. The limit on the exponent bounds that loop.
  auto number = Decimal::parse(replace_all(text.substr(0, mark), ",", "."));
  if (!number || mark == text.size()) return number;
  const auto exponent = Decimal::parse(text.substr(mark + 1));
  if (!exponent || exponent->abs() > 400) return std::nullopt;
  const Decimal step = *exponent < 0 ? 0.1_d : 10;
  for (Int k = exponent->abs().to_int(); k > 0; --k) *number *= step;
  return number;
}

/// The shortest decimal that gives that binary number: what its writer meant.
std::optional<Decimal> binary_number(std::string_view bytes) {
  // The shortest form of a double takes at most 24 characters. It may carry an exponent, as
  // "1e+25" does, which `written_number` can read.
  char text[32];
  const auto number = std::bit_cast<double>(read_little_endian(bytes));
  return written_number({text, std::to_chars(text, std::end(text), number).ptr});
}

std::optional<Decimal> number_in(std::string_view bytes, char letter) {
  switch (letter) {
    case 'I':
      // The cast brings back the sign: four bytes of FF are read as 4294967295 and become -1.
      return static_cast<std::int32_t>(read_little_endian(bytes));
    case 'Y':
      return static_cast<Int>(read_little_endian(bytes)) * 0.0001_d;
    case 'B':
      return binary_number(bytes);
    default:
      return written_number(without_filling(bytes));
  }
}

/// Of a date with a time, only the day.
std::optional<Date> date_in(std::string_view bytes, char letter) {
  if (letter == 'T') {
    const auto julian_day = static_cast<long>(read_little_endian(bytes.substr(0, 4)));
    // Day 2451545 lies 730119 days after 1 January of the year 1, and so is 1 January 2000.
    return Date(1, 1, 1) + (julian_day - kFirstJulianDay);
  }
  return bytes == "00000000" ? Date{} : Date::parse_iso(without_filling(bytes));
}

std::optional<bool> logical_in(char letter) {
  if (std::string_view("TtYySs").find(letter) != std::string_view::npos) return true;
  // A zero byte is tested apart because the list, made from a C string, cannot hold one. Unset
  // marks such as "?" read as false, not as NULL.
  if (letter == 0 || std::string_view("FfNn? ").find(letter) != std::string_view::npos)
    return false;
  return std::nullopt;
}

std::optional<std::uint64_t> block_in(std::string_view bytes) {
  // Blanks are tested first: taken as a binary number, four of them would name block 538976288.
  if (is_blank(bytes)) return 0;
  if (bytes.size() == 4) return read_little_endian(bytes);
  const std::string_view digits = trim(without_filling(bytes));
  if (!digits.empty() && !all_digits(digits)) return std::nullopt;
  return Decimal::leading_number(digits).to_int();
}

}  // namespace

DbfReader::DbfReader(const std::filesystem::path& path) {
  const FilePair pair(path);
  file_ = std::make_unique<InputFile>(path);
  layout_ = std::make_unique<DbfLayout>(DbfLayout::read(*file_));
  for (const DbfField& field : layout_->fields) columns_.push_back(field.column);
  if (!layout_->has_memos()) return;

  const std::filesystem::path name = memo_path(path, layout_->memo_format);
  const auto memos = pair.find_companion(name);
  if (!memos) throw FileError(path, "falta su fichero de textos " + name.filename().native());
  memos_ = std::make_unique<MemoReader>(*memos, layout_->memo_format);
}

DbfReader::~DbfReader() = default;

std::size_t DbfReader::column(std::string_view name) const {
  if (const auto position = find_column(columns_, name)) return *position;
  throw FileError(path(), fmt::format("falta la columna «{}»", name));
}

Int DbfReader::row_count() const { return layout_->row_count; }

bool DbfReader::next() {
  const std::size_t size = layout_->row_size;
  while (row_number_ < row_count()) {
    if (unread_.empty()) {
      // Rows of 100 bytes are read 1310 at a time, or as many as are left, so the end mark is
      // never taken for a row.
      const auto rows = std::min<std::size_t>(kReadAhead / size, row_count() - row_number_);
      buffer_ = file_->read(layout_->header_size + row_number_ * size, rows * size);
      unread_ = buffer_;
    }
    row_ = unread_.substr(0, size);
    unread_.remove_prefix(size);
    // Deleted rows count too, and the number goes up before the check, so that an error names the
    // row's true place.
    ++row_number_;
    if (row_.front() == ' ' || row_.front() == '\0') return true;
    if (row_.front() != '*') {
      throw FileError(path(), fmt::format("la fila {} está dañada", row_number_));
    }
  }
  return false;
}

Value DbfReader::value(std::size_t column) const {
  if (auto value = decode(column)) return std::move(*value);
  throw FileError(path(), fmt::format("la fila {} tiene un valor incorrecto en la columna «{}»",
                                      row_number_, columns_[column].name));
}

Values DbfReader::row() const {
  Values cells;
  for (std::size_t column = 0; column < columns_.size(); ++column) cells.push_back(value(column));
  return cells;
}

std::optional<Value> DbfReader::decode(std::size_t column) const {
  const DbfField& field = layout_->fields.at(column);
  const std::string_view bytes = row_.substr(field.offset, field.size);
  switch (field.column.type) {
    case ColumnType::text:
      return to_utf8(without_filling(bytes), layout_->code_page);
    case ColumnType::whole:
    case ColumnType::number:
      // The letter decides, not the column's type, since a number may be stored as digits or in
      // binary.
      return number_in(bytes, field.letter);
    case ColumnType::date:
      return date_in(bytes, field.letter);
    case ColumnType::logical:
      return logical_in(bytes.front());
    case ColumnType::memo:
    case ColumnType::blob:
      break;
  }
  const auto block = block_in(bytes);
  if (!block) return std::nullopt;
  if (field.column.type == ColumnType::blob) return Blob{memos_->read(*block)};
  return to_utf8(memos_->read(*block), layout_->code_page);
}

}  // namespace compras

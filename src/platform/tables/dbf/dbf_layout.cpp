/*
 * Turns the header of a DBF file into a list of fields with their places in a row, and back into
 * bytes. Reading takes the prologue first, since it gives the code page that decodes the names and
 * the length of the descriptors that follow. Planning builds the same structure from wanted
 * columns, and the header is then written from it. On both paths the row size grows field by
 * field, and its value before each step is that field's offset, so the order of the fields
 * matters.
 */
#include "platform/tables/dbf/dbf_layout.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "platform/tables/dbf/bytes.h"
#include "platform/values/text.h"

namespace compras {
namespace {

// The header is a prologue, one descriptor for each field, and an end mark.
constexpr std::size_t kPrologueSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kCodePageAt = 29;
constexpr char kEndOfFields = '\r';
constexpr char kNullFlags = '0';  // The type of a hidden field.
constexpr int kLongestName = 10;
constexpr std::size_t kMostFields = 255;

constexpr char kPlainVersion = '\x03';
constexpr char kMemoVersion = '\xF5';
constexpr std::string_view kNotATable = "no es una tabla DBF, o está dañado";

// The version is taken as unsigned so that a byte such as 0xF5 meets its case; as a signed char it
// would be negative and match none.
std::optional<MemoFormat> memo_format_of(unsigned char version) {
  switch (version) {
    case 0x03:
    case 0x83:
      return MemoFormat::terminated;
    case 0x8B:
      return MemoFormat::counted;
    case 0x30:
    case 0x31:
    case 0x32:
    case 0xF5:
      return MemoFormat::typed;
    default:
      return std::nullopt;
  }
}

// The marks of each code page, one for each language that uses it; we write the first. Those of
// 437 count as 850, which has its Spanish letters in the same places.
constexpr std::string_view kMarksOf1252 = "\x03\x57\x58\x59";
constexpr std::string_view kMarksOf850 =
    "\x02\x0A\x0E\x10\x12\x14\x16\x18\x1A\x1D\x25\x37\x01\x09\x0B\x0D\x0F\x11\x15\x19\x1B";

std::optional<CodePage> code_page_of(char mark) {
  // Zero, a file without a mark, is tested apart because the list of marks does not contain it.
  if (mark == 0 || kMarksOf1252.find(mark) != kMarksOf1252.npos) return CodePage::cp1252;
  if (kMarksOf850.find(mark) != kMarksOf850.npos) return CodePage::cp850;
  return std::nullopt;
}

struct FieldType {
  char letter;
  std::size_t size;  // 0 for any.
  ColumnType type;
};

// We write each type of column as the first of its rows.
constexpr FieldType kFieldTypes[] = {
    {'C', 0, ColumnType::text},   {'N', 0, ColumnType::number}, {'F', 0, ColumnType::number},
    {'I', 4, ColumnType::number}, {'Y', 8, ColumnType::number}, {'B', 8, ColumnType::number},
    {'D', 8, ColumnType::date},   {'T', 8, ColumnType::date},   {'L', 1, ColumnType::logical},
    {'M', 10, ColumnType::memo},  {'M', 4, ColumnType::memo},   {'G', 10, ColumnType::blob},
    {'G', 4, ColumnType::blob},   {'P', 10, ColumnType::blob},  {'P', 4, ColumnType::blob},
    {'B', 10, ColumnType::blob},
};

std::optional<ColumnType> column_type_of(char letter, std::size_t size) {
  for (const FieldType& known : kFieldTypes) {
    // Letter and size decide together: 'B' of 8 bytes is a number and 'B' of 10 a blob. A field of
    // no bytes has no type.
    if (known.letter == letter && size > 0 && (known.size == 0 || known.size == size)) {
      return known.type;
    }
  }
  return std::nullopt;
}

void add_described(DbfLayout& layout, std::string_view descriptor, const InputFile& file) {
  const char letter = descriptor[11];
  const std::size_t size = static_cast<unsigned char>(descriptor[16]);
  // The old row size becomes the offset: at 11, a field of 8 bytes gets offset 11 and leaves 19.
  // This comes before hidden fields are dropped, because their bytes still push the later ones
  // along.
  const std::size_t offset = std::exchange(layout.row_size, layout.row_size + size);
  if (letter == kNullFlags) return;

  const std::string_view raw_name =
      descriptor.substr(0, std::min<std::size_t>(descriptor.find('\0'), 11));
  const std::string name = lower(to_utf8(trim(raw_name), layout.code_page));
  const auto type = column_type_of(letter, size);
  if (!type) {
    throw FileError(file.path(), fmt::format("la columna «{}» es de un tipo desconocido", name));
  }
  const int decimals = type == ColumnType::number ? static_cast<unsigned char>(descriptor[17]) : 0;
  layout.fields.push_back({{name, *type, static_cast<int>(size), decimals}, letter, offset, size});
}

/// The name within what a file keeps, and unlike those of the fields before it.
std::string distinct_name(std::string_view wanted, const std::vector<DbfField>& fields) {
  const auto is_taken = [&](const std::string& name) {
    return std::ranges::any_of(fields, [&](const DbfField& f) { return f.column.name == name; });
  };
  std::string name = lower(left(wanted, kLongestName));
  // After "descripcio", a second "descripcion" becomes "descripci2". From 10 on, the suffix takes
  // two places and the name keeps eight.
  for (int number = 2; is_taken(name); ++number) {
    const std::string suffix = std::to_string(number);
    name = lower(left(wanted, kLongestName - text_width(suffix))) + suffix;
  }
  return name;
}

}  // namespace

DbfLayout DbfLayout::read(const InputFile& file) {
  const std::string bytes = file.read(0, kPrologueSize);
  const std::string_view prologue = bytes;
  const auto memo_format = memo_format_of(prologue[0]);
  const auto code_page = code_page_of(prologue[kCodePageAt]);
  const std::size_t header_size = read_little_endian(prologue.substr(8, 2));
  // The size is checked here because the prologue's is subtracted from it below, and an unsigned
  // result would wrap round to a huge length.
  if (!memo_format || header_size <= kPrologueSize) throw FileError(file.path(), kNotATable);
  if (!code_page) throw FileError(file.path(), "su página de códigos no es la 1252 ni la 850");

  DbfLayout layout{.code_page = *code_page,
                   .memo_format = *memo_format,
                   .header_size = header_size,
                   .row_count = static_cast<Int>(read_little_endian(prologue.substr(4, 4)))};
  const std::string descriptors = file.read(kPrologueSize, header_size - kPrologueSize);
  // Stops at the end mark and ignores what follows it in the header. Running out of bytes before
  // the mark means a damaged file.
  for (std::string_view rest = descriptors; !rest.starts_with(kEndOfFields);) {
    if (rest.size() < kDescriptorSize) throw FileError(file.path(), kNotATable);
    add_described(layout, rest.substr(0, kDescriptorSize), file);
    rest.remove_prefix(kDescriptorSize);
  }
  // The sum of the sizes, hidden fields included, must equal the row size that the prologue
  // states; otherwise the offsets could not be relied on.
  if (layout.fields.empty() || layout.row_size != read_little_endian(prologue.substr(10, 2))) {
    throw FileError(file.path(), kNotATable);
  }
  // A count of 32 bits times a row size of 16 fits in 64 bits. Bytes after the last row are
  // accepted.
  if (header_size + layout.row_count * layout.row_size > file.size()) {
    throw FileError(file.path(), "está incompleto: le faltan filas");
  }
  return layout;
}

DbfLayout DbfLayout::plan(const std::filesystem::path& path, const DbfColumns& columns,
                          CodePage code_page) {
  if (columns.empty() || columns.size() > kMostFields) {
    throw FileError(path, fmt::format("una tabla tiene de 1 a {} columnas", kMostFields));
  }
  // Three columns, for instance, take 32 + 3 * 32 + 1 = 129 bytes, the last being the end mark.
  DbfLayout layout{.code_page = code_page,
                   .header_size = kPrologueSize + columns.size() * kDescriptorSize + 1};
  for (DbfColumn column : columns) {
    // This goes before whole columns become numbers, so that they lose their decimals too.
    if (column.type != ColumnType::number) column.decimals = 0;
    // The table of field types has no row for whole columns, and the search below is dereferenced
    // without a check.
    if (column.type == ColumnType::whole) column.type = ColumnType::number;
    column.name = distinct_name(column.name, layout.fields);
    const FieldType& type = *std::ranges::find(kFieldTypes, column.type, &FieldType::type);
    const std::size_t size =
        type.size > 0 ? type.size : std::clamp(column.width, 1, kWidestDbfText);
    layout.fields.push_back({column, type.letter, layout.row_size, size});
    layout.row_size += size;
  }
  return layout;
}

bool DbfLayout::has_memos() const {
  return std::ranges::any_of(fields, [](const DbfField& field) {
    return field.column.type == ColumnType::memo || field.column.type == ColumnType::blob;
  });
}

std::string DbfLayout::header() const {
  const Date today = Date::today();
  std::string bytes{has_memos() ? kMemoVersion : kPlainVersion,
                    static_cast<char>(today.year() - 1900), static_cast<char>(today.month()),
                    static_cast<char>(today.day())};
  bytes += little_endian(row_count, 4) + little_endian(header_size, 2) + little_endian(row_size, 2);
  bytes.resize(kPrologueSize);
  bytes[kCodePageAt] = (code_page == CodePage::cp850 ? kMarksOf850 : kMarksOf1252).front();

  for (const DbfField& field : fields) {
    std::string descriptor = from_utf8(upper(field.column.name), code_page);
    // Cuts or pads the name to 11 bytes, which puts the letter at 11, the size at 16 and the
    // decimals at 17, where reading looks for them.
    descriptor.resize(kLongestName + 1);
    descriptor += field.letter + little_endian(field.offset, 4) + little_endian(field.size, 1) +
                  little_endian(field.column.decimals, 1);
    descriptor.resize(kDescriptorSize);
    bytes += descriptor;
  }
  return bytes + kEndOfFields;
}

}  // namespace compras

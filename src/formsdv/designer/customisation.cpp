/*
 * Converts a form's stored changes between a DBF file, a `DbfTable` and `ObjectRow`s, and works
 * out where the file lies. `columns` and `cells_of` agree by position, whereas `row_of` looks
 * cells up by name. `read` is strict and refuses the whole file for one bad row; `of`, which takes
 * a table already in memory, drops that row and keeps the others. Objects are looked up by their
 * path without the form's name, whatever the capitals.
 */
#include "formsdv/designer/customisation.h"

#include <algorithm>

#include "platform/values/text.h"

namespace compras::forms {
namespace {

// Limits sizes, lengths and tab indexes as well as positions. The longest value, -10000, takes six
// characters, the width of those columns.
constexpr int kFarthest = 10'000;
constexpr int kLargestFont = 200;
constexpr Colour kWhite = 0xffffff;

// The order is shared with `cells_of`: a column added or moved here needs its cell added or moved
// there, and `row_of` has to read it too.
DbfColumns columns() {
  using enum ColumnType;
  return {{"name", text, 40},       {"class", text, 20},        {"top", number, 6},
          {"left", number, 6},      {"height", number, 6},      {"width", number, 6},
          {"caption", text, 100},   {"visible", logical, 1},    {"enabled", logical, 1},
          {"ctrlsource", text, 80}, {"format", text, 10},       {"inputmask", text, 60},
          {"maxlength", number, 6}, {"tabindex", number, 6},    {"fontname", text, 60},
          {"fontsize", number, 3},  {"fontitalic", logical, 1}, {"fontbold", logical, 1},
          {"forecolor", number, 8}, {"backcolor", number, 8},   {"jerarquia", text, 200}};
}

// Follows `columns`, not the structs: top comes before left and height before width, and italic
// before bold, the reverse of how `row_of` fills `Rect` and `Font`.
Values cells_of(const ObjectRow& row) {
  const auto n = [](int number) { return Decimal(number); };
  return {row.name,           row.class_name,       n(row.bounds.top),
          n(row.bounds.left), n(row.bounds.height), n(row.bounds.width),
          row.caption,        row.visible,          row.enabled,
          row.ctrlsource,     row.format,           row.inputmask,
          n(row.maxlength),   n(row.tabindex),      row.font.name,
          n(row.font.size),   row.font.italic,      row.font.bold,
          n(row.forecolor),   n(row.backcolor),     row.jerarquia};
}

// Columns are found by name, so their order in the file does not matter and extra ones are
// ignored. Callers check `has_every_column` first and catch the `ConversionError` of a cell that
// is not of its type.
ObjectRow row_of(const DbfTable& table, const Values& cells) {
  const auto text = [&](std::string_view column) {
    return std::string(trim(as<std::string>(table.cell(cells, column))));
  };
  const auto flag = [&](std::string_view column) { return as<bool>(table.cell(cells, column)); };
  // Clamps before converting, so that a huge stored number cannot overflow the int: a left of
  // 99999 becomes 10000 and a width of -3 becomes 0. The lower limit of `backcolor` is
  // `kNoBackcolor`, which lets that mark through.
  const auto number = [&](std::string_view column, int lowest = 0, int highest = kFarthest) {
    const auto stored = as<Decimal>(table.cell(cells, column));
    return static_cast<int>(std::clamp<Decimal>(stored, lowest, highest).to_int());
  };
  return {.name = text("name"),
          .class_name = text("class"),
          .bounds = {number("left", -kFarthest), number("top", -kFarthest), number("width"),
                     number("height")},
          .caption = text("caption"),
          .visible = flag("visible"),
          .enabled = flag("enabled"),
          .ctrlsource = text("ctrlsource"),
          .format = text("format"),
          .inputmask = text("inputmask"),
          .maxlength = number("maxlength"),
          .tabindex = number("tabindex"),
          .font = {text("fontname"), number("fontsize", 0, kLargestFont), flag("fontbold"),
                   flag("fontitalic")},
          .forecolor = number("forecolor", 0, kWhite),
          .backcolor = number("backcolor", kNoBackcolor, kWhite),
          .jerarquia = text("jerarquia")};
}

bool has_every_column(const DbfTable& table) {
  return std::ranges::all_of(columns(), [&](const DbfColumn& c) {
    return find_column(table.columns, c.name).has_value();
  });
}

bool is_name(std::string_view text) {
  // Bytes from 0x80 up are the parts of accented letters in UTF-8, so "año" is a name. The
  // parameter is unsigned because `std::isalnum` is undefined for negative values.
  const auto is_letter = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
  return !text.empty() && std::ranges::all_of(text, is_letter);
}

}  // namespace

std::optional<Customisation> Customisation::read(const std::filesystem::path& file,
                                                 std::string_view form_name, std::string* why) {
  // No file means that nothing has been changed yet, which is not an error: callers get an empty
  // customisation, not `nullopt`.
  if (!find_file(file)) return Customisation{};
  const auto refuse = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  try {
    const DbfTable table = read_dbf(file);
    if (!has_every_column(table)) return refuse("le falta alguna columna");
    Customisation customisation;
    for (const Values& cells : table.rows) {
      customisation.rows.push_back(row_of(table, cells));
      // A view into the row just added; the next `push_back` may move that row, so it must not be
      // kept beyond this turn.
      const std::string_view path = customisation.rows.back().jerarquia;
      // "Pedidos.Page1.txtA" is compared as "Pedidos". A path without a dot is compared whole,
      // since `substr` accepts `npos` as a length.
      if (lower(path.substr(0, path.find('.'))) != lower(form_name)) {
        return refuse("es de otra pantalla");
      }
    }
    return customisation;
  } catch (const FileError&) {
    return refuse("está dañada");
  } catch (const ConversionError&) {
    return refuse("está dañada");
  }
}

void Customisation::write(const std::filesystem::path& file) const { write_dbf(file, table()); }

Customisation Customisation::of(const DbfTable& table) {
  // A table that lacks a column would blank that property in every object.
  if (!has_every_column(table)) return {};

  Customisation customisation;
  // `row_of` throws before anything is added, so a bad row leaves no half-filled object behind and
  // the others keep their order.
  for (const Values& cells : table.rows) {
    try {
      customisation.rows.push_back(row_of(table, cells));
    } catch (const ConversionError&) {
      continue;
    }
  }
  return customisation;
}

// Without rows it still has every column, so the result always passes `has_every_column`.
DbfTable Customisation::table() const {
  DbfTable table{columns()};
  for (const ObjectRow& row : rows) table.rows.push_back(cells_of(row));
  return table;
}

// "Form1.Page1.txtA" finds a row stored as "form2.page1.TXTA". Of duplicate rows the first wins.
// The pointer leads into `rows` and lasts only until rows are added or removed.
ObjectRow* Customisation::find(std::string_view jerarquia) {
  const auto found =
      std::ranges::find(rows, lower(within_form(jerarquia)),
                        [](const ObjectRow& row) { return lower(within_form(row.jerarquia)); });
  return found == rows.end() ? nullptr : &*found;
}

bool is_dotted_name(std::string_view text) {
  return !text.empty() && std::ranges::all_of(split(text, '.'), is_name);
}

std::string_view within_form(std::string_view jerarquia) {
  // "Form1.a.b" gives ".a.b" and "Form1" gives an empty view. Without the `min`, a path with no
  // dot would make `substr` throw, as `npos` lies past the end.
  return jerarquia.substr(std::min(jerarquia.find('.'), jerarquia.size()));
}

std::optional<std::filesystem::path> customisation_path(const App& app, std::string_view cTablaSet,
                                                        Owner owner) {
  // " pedidos.dbf" becomes "PEDIDOS"; the extension is put back by `customisation_file`.
  const std::string base = replace_all(upper(trim(cTablaSet)), ".DBF", "");
  const std::string_view folder = owner == Owner::user ? trim(app.s.usuario_actual) : "defecto";
  if (!is_plain_file_name(base) || !is_plain_file_name(folder)) return std::nullopt;
  return app.cSys_DirComun / "personal" / "pantalla" / folder / base;
}

std::filesystem::path customisation_file(const std::filesystem::path& path) {
  // Appended as text, because `replace_extension` would cut a name that has a dot of its own. When
  // no such file exists, this spelling is the one answered, ready for a first write.
  const std::filesystem::path file = path.string() + ".DBF";
  return find_file(file).value_or(file);
}

}  // namespace compras::forms

/*
 * Turns the text of a report format into a `Layout`, line by line. Settings such as the paper come
 * before the first band; from there on each line adds a row to the current band or changes how
 * later rows are read. `Parser` holds that state: the band, its columns and style, and the
 * condition and repetition that wait for the next row. Expressions are stored with their line and
 * are not checked here beyond being present. The first fault throws with the number of its line.
 */
#include "platform/reports/layout.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/os/file.h"
#include "platform/values/code_page.h"
#include "platform/values/text.h"

namespace compras::reports {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kRuleHeight = 20;
// The same 2 mm are the least that `set_columns` accepts for a width in figures.
constexpr int kNarrowestColumn = 2 * kMillimetre;

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words = split(text, ' ');
  // Blanks in a row leave empty pieces between them.
  std::erase(words, "");
  return words;
}

/// The first word, and what follows it.
std::pair<std::string_view, std::string_view> head_and_rest(std::string_view text) {
  const std::size_t blank = std::min(text.find(' '), text.size());
  return {text.substr(0, blank), trim(text.substr(blank))};
}

/// Where the expression that opens `text` closes; `npos` when it does not.
std::size_t closing_brace(std::string_view text) {
  int depth = 0;
  char quote = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (quote != 0) {
      // Skips the escaped character, so `\"` does not end the quote.
      if (c == '\\') ++at;
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'' || c == '`') {
      quote = c;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      return at;
    }
  }
  return text.npos;
}

// Good for one text, as `parse` moves the layout out.
class Parser {
 public:
  explicit Parser(const std::filesystem::path& file) { layout_.file = file; }

  Layout parse(std::string_view text) {
    for (const std::string_view line : lines_of(text)) {
      ++line_;
      // The line without tabs is a temporary that ends with this call, so the layout must hold
      // copies, not views of it.
      read_line(trim(replace_all(line, "\t", " ")));
    }
    if (band_ == nullptr) refuse("el formato no tiene ninguna banda");
    return std::move(layout_);
  }

 private:
  struct Column {
    // Distance from the left edge of the paper, margin included.
    int left;
    int width;
    Align align;
  };

  [[noreturn]] void refuse(std::string_view fault) const {
    refuse_line(layout_.file, line_, fault);
  }

  [[noreturn]] void refuse_word(std::string_view word) const {
    refuse(fmt::format("no se entiende «{}»", left(word, 40)));
  }

  void read_line(std::string_view line) {
    if (line.empty() || line.starts_with('#')) return;
    if (line.starts_with('[') && line.ends_with(']')) {
      return begin_band(trim(line.substr(1, line.size() - 2)));
    }
    const auto [word, rest] = head_and_rest(line);
    // Once a band has begun, settings are no longer understood. The columns are worked out from
    // the paper and the margin, which therefore cannot change under them.
    if (band_ == nullptr) return read_setting(word, rest);
    if (line.starts_with('|')) return add({.cells = cells(line.substr(1))});
    if (word == "espacio") return add({.height = length(rest, 0, 100)});
    if (word == "raya") return add_rule(rest);
    if (word == "columnas") return set_columns(rest);
    if (word == "estilo") {
      // Starts afresh instead of adding to the previous style, and lasts until the next `estilo`
      // or band.
      style_ = styled({}, rest);
    } else if (word == "si") {
      condition_ = expression(rest);
    } else if (word == "repite") {
      // `length` answers in units of the layout; dividing gives the plain count back, so `repite
      // 3` is 3.
      times_ = length(rest, 1, 100) / kMillimetre;
    } else {
      refuse_word(word);
    }
  }

  void read_setting(std::string_view word, std::string_view rest) {
    if (word == "papel") {
      const auto [width, height] = head_and_rest(rest);
      layout_.paper.width = length(width, 50, 1000);
      layout_.paper.height = length(height, 50, 1000);
    } else if (word == "margen") {
      layout_.paper.margin = length(rest, 0, 50);
    } else if (word == "documento") {
      layout_.document = expression(rest);
    } else if (word == "suma") {
      // The name ends at a blank, so `suma total=precio` is refused for lack of one before the
      // sign.
      const auto [name, addend] = head_and_rest(rest);
      if (!addend.starts_with('=')) refuse("se escribe «suma nombre = expresión»");
      layout_.sums.push_back({std::string(name), expression(addend.substr(1))});
    } else {
      refuse_word(word);
    }
  }

  // Groups open from the outermost inwards, and each `fin de grupo` closes the innermost one still
  // open. With two groups, the first footing goes to index 2 - 1 = 1 and the second to 2 - 2 = 0.
  // That count needs the number of groups to be final, so none may open after the first footing.
  void begin_band(std::string_view title) {
    const auto [word, rest] = head_and_rest(title);
    if (word == "grupo") {
      if (closed_groups_ > 0) refuse("los grupos empiezan antes del primer «fin de grupo»");
      // Growing the vector may move the groups, which is harmless as `band_` is set anew here.
      band_ = &layout_.groups.emplace_back(Group{expression(rest)}).heading;
    } else if (title == "fin de grupo") {
      if (closed_groups_ == layout_.groups.size()) refuse("no hay ningún grupo que terminar");
      band_ = &layout_.groups[layout_.groups.size() - ++closed_groups_].footing;
    } else {
      band_ = &plain_band(title);
    }
    // Style, condition and repetition end with their band; the columns carry over to the next.
    style_ = {};
    condition_.reset();
    times_ = 1;
    // Until told otherwise, one column takes the whole width.
    if (columns_.empty()) set_columns("*");
  }

  Band& plain_band(std::string_view title) {
    if (title == "cabecera") return layout_.page_heading;
    if (title == "detalle") return layout_.detail;
    if (title == "resumen") return layout_.summary;
    if (title == "pie") return layout_.page_footing;
    refuse_word(title);
  }

  void add(Row row) {
    // Taking them also resets them, so they hold for a single row.
    row.condition = std::exchange(condition_, std::nullopt);
    row.times = std::exchange(times_, 1);
    band_->push_back(std::move(row));
  }

  // A rule is a low row with one filled cell from margin to margin and no text. Without a colour
  // of its own it takes the ink of the current style.
  void add_rule(std::string_view ink) {
    const Style style{.fill = ink.empty() ? style_.ink : colour(ink)};
    add({.cells = {{layout_.paper.margin, room(), style}}, .height = kRuleHeight});
  }

  // Zero or less when the margins use up the paper; `set_columns` then refuses any column.
  int room() const { return layout_.paper.width - 2 * layout_.paper.margin; }

  // Widths in figures are taken first, and the `*` columns share what is left. With 190 mm of
  // room, `30 * 20> *` leaves 140, so each `*` gets 70.
  void set_columns(std::string_view text) {
    columns_.clear();
    int spare = room();
    for (std::string_view word : words_of(text)) {
      const Align align = word.ends_with('>')   ? Align::right
                          : word.ends_with('^') ? Align::centre
                                                : Align::left;
      if (align != Align::left) word.remove_suffix(1);
      // A width of 0 marks a `*` until the loop below; one in figures is at least 2 mm, so the two
      // cannot be confused.
      columns_.push_back({0, word == "*" ? 0 : length(word, 2, 1000), align});
      spare -= columns_.back().width;
      if (spare < 0) refuse("las columnas no caben en la página");
    }
    const auto stretching = static_cast<int>(std::ranges::count(columns_, 0, &Column::width));
    if (spare < stretching * kNarrowestColumn) refuse("las columnas no caben en la página");
    int edge = layout_.paper.margin;
    for (Column& column : columns_) {
      // Not reached when `stretching` is 0, as no width is 0 then.
      if (column.width == 0) column.width = spare / stretching;
      column.left = std::exchange(edge, edge + column.width);
    }
  }

  /// A bar right after another makes the cell before it one column wider.
  std::vector<Cell> cells(std::string_view text) const {
    std::vector<Cell> found;
    for (std::size_t k = 0; !text.empty(); ++k) {
      if (k == columns_.size()) refuse("la fila tiene más celdas que columnas");
      if (text.starts_with('|') && !found.empty()) {
        found.back().width += columns_[k].width;
      } else {
        found.push_back(take_cell(text, columns_[k]));
      }
      // Drops the bar that ended the cell. One that closes the row leaves nothing behind, so it
      // starts no further cell.
      if (!text.empty()) text.remove_prefix(1);
    }
    return found;
  }

  // Consumes `text` up to the next bar, which it leaves for `cells`.
  Cell take_cell(std::string_view& text, const Column& column) const {
    Cell cell{column.left, column.width, style_};
    text = trim(text);
    if (const std::size_t end = text.find('>'); text.starts_with('<') && end != text.npos) {
      cell.style = styled(style_, text.substr(1, end - 1));
      text = trim(text.substr(end + 1));
    }
    // A word in the cell's own style goes first, then the current style, then the column.
    cell.style.align = cell.style.align.value_or(column.align);
    while (!text.empty() && !text.starts_with('|')) {
      std::size_t end = std::min(text.find_first_of("{|"), text.size());
      if (end > 0) {
        cell.pieces.emplace_back(std::string(text.substr(0, end)));
      } else {
        // Jumps over the whole expression, so the bars in `{a || b}` do not end the cell.
        end = closing_brace(text);
        if (end == text.npos) refuse("falta la llave que cierra la expresión");
        // For `{x}`, `end` is 2: the field is the 1 character inside, and `end` moves to 3, past
        // the brace.
        cell.pieces.emplace_back(field(text.substr(1, end++ - 1)));
      }
      text.remove_prefix(end);
    }
    return cell;
  }

  Cell::Field field(std::string_view text) const {
    const std::size_t at = text.rfind('@');
    // What follows the last `@` is a picture if it is made up of nines, commas, points and blanks.
    // `total @ 9,999.99` has one; in `"a@b"` the sign belongs to the expression.
    if (at == text.npos || text.find_first_not_of("9,. ", at + 1) != text.npos) {
      return {expression(text), {}};
    }
    return {expression(text.substr(0, at)), Picture(left(trim(text.substr(at + 1)), 30))};
  }

  // Words are applied in order over the given style, so a later one overrides an earlier one.
  Style styled(Style style, std::string_view text) const {
    for (const std::string_view word : words_of(text)) {
      if (word == "negrita" || word == "normal") {
        style.bold = word == "negrita";
      } else if (word == "cursiva") {
        style.italic = true;
      } else if (word == "izquierda" || word == "derecha") {
        style.align = word == "derecha" ? Align::right : Align::left;
      } else if (word == "centro") {
        style.align = Align::centre;
      } else if (word.starts_with('#')) {
        style.ink = colour(word);
      } else if (word.starts_with("fondo#")) {
        style.fill = colour(word.substr(word.find('#')));
      } else {
        // Any other word must be a size in points, from 4 to 72; `length` refuses what is not a
        // number.
        style.points = length(word, 4, 72) / kMillimetre;
      }
    }
    return style;
  }

  Rgb colour(std::string_view word) const {
    Rgb rgb = 0;
    // A `#` and six hexadecimal digits; `from_chars` has to reach the end, so `#12x456` is
    // refused.
    if (word.size() != 7 || !word.starts_with('#') ||
        std::from_chars(&word[1], word.end(), rgb, 16).ptr != word.end()) {
      refuse_word(word);
    }
    return rgb;
  }

  // Both limits are in millimetres and included; the result is in units of the layout.
  int length(std::string_view word, int least, int most) const {
    const auto millimetres = Decimal::parse(word);
    if (!millimetres) refuse_word(word);
    if (*millimetres < least || *millimetres > most) {
      refuse(fmt::format("«{}» no está entre {} y {}", left(word, 40), least, most));
    }
    return static_cast<int>((*millimetres * kMillimetre).to_int());
  }

  Expression expression(std::string_view code) const {
    if (is_blank(code)) refuse("falta la expresión");
    return {std::string(trim(code)), line_};
  }

  Layout layout_;
  int line_ = 0;
  // Points into `layout_`; null until the first band begins.
  Band* band_ = nullptr;
  std::size_t closed_groups_ = 0;
  std::vector<Column> columns_;
  Style style_;
  std::optional<Expression> condition_;  // Of the next row, as `times_` is.
  int times_ = 1;
};

}  // namespace

Layout read_layout(const std::filesystem::path& name) {
  // Appended, not replaced: `pedido` is sought as `pedido.txt` first and then as it stands.
  const std::filesystem::path with_extension = name.string() + ".txt";
  auto file = find_file(with_extension);
  if (!file) file = find_file(name);
  if (!file) throw FileError(with_extension, "no existe este formato");
  return parse_layout(read_file(*file), *file);
}

Layout parse_layout(std::string_view text, const std::filesystem::path& file) {
  // Left in place, the mark would hide the `[` or `#` that opens the first line.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return Parser(file).parse(guess_utf8(text));
}

void refuse_line(const std::filesystem::path& file, int line, std::string_view fault) {
  throw FileError(file, fmt::format("línea {}: {}", line, fault));
}

}  // namespace compras::reports

/*
 * Lays rows out into pages of positioned marks. For each row it compares the keys of the document
 * and the groups with those of the row before, closes the levels that changed, opens them anew and
 * adds the detail. Bands first become strips, with their expressions already turned into text, and
 * the strips are then placed down the page, breaking it where they do not fit. The evaluator is
 * shared state: the current row, the sums and the page's names must be set before a band is
 * evaluated.
 */
#include "platform/reports/report.h"

#include <algorithm>
#include <optional>

#include "platform/os/file.h"
#include "platform/reports/typesetter.h"
#include "platform/values/text.h"

namespace compras::reports {
namespace {

/// Stands for `paginas` until the document has ended: a character of private use.
constexpr std::string_view kPageCount = "\uE000";

/// A slice of a band that no page break divides. Its marks count from its own top.
struct Strip {
  // The sum of these heights decides the page breaks; no strip is ever cut.
  int height = 0;
  std::vector<Mark> marks;
};
using Strips = std::vector<Strip>;

int height_of(const Strips& strips) {
  int height = 0;
  for (const Strip& strip : strips) height += strip.height;
  return height;
}

void append(Strips& to, Strips more) { std::ranges::move(more, std::back_inserter(to)); }

/// Levels nest: 0 is the document, and the groups follow from the outermost.
class Writer {
  using Sums = std::vector<std::vector<Decimal>>;

 public:
  // One level more than there are groups, for the document, so level n belongs to group n - 1.
  // Each level keeps a total for every sum of the format.
  Writer(const Layout& layout, const Rows& rows, Evaluator& evaluator)
      : layout_(layout),
        rows_(rows),
        evaluator_(evaluator),
        levels_(layout.groups.size() + 1),
        sums_(levels_, std::vector<Decimal>(layout.sums.size())) {
    evaluator_.define("paginas", std::string(kPageCount));
  }

  std::vector<Page> write() {
    Values keys;
    for (std::size_t row = 0; row < rows_.count; ++row) {
      rows_.go_to(row);
      // Empty before the first row, so the comparison stops at once and gives level 0: the first
      // row opens everything.
      const Values previous = std::exchange(keys, current_keys());
      // The outermost level whose key differs, or `levels_` when none does. With two groups, going
      // from keys (-, A, 1) to (-, B, 1) gives 1: level 2 is closed and opened as well, although
      // its own key is equal.
      const auto changed =
          static_cast<std::size_t>(std::ranges::mismatch(previous, keys).in1 - previous.begin());
      if (row > 0 && changed < levels_) {
        // A footing belongs to the last row of what it closes, so its expressions must see that
        // row and not the one that brought the change.
        rows_.go_to(row - 1);
        end_levels(changed);
        rows_.go_to(row);
      }
      write_row(changed);
    }
    // The evaluator still stands at the last row here. Without rows no page was begun and there is
    // nothing to close.
    if (rows_.count > 0) end_levels(0);
    return std::move(pages_);
  }

 private:
  Value value_of(const Expression& expression) {
    Outcome outcome = evaluator_.evaluate(expression.code);
    if (!outcome) refuse_line(layout_.file, expression.line, outcome.error->message);
    return std::move(outcome.value);
  }

  Values current_keys() {
    // Without a document expression the first key is the same empty value for every row, so the
    // report is a single document.
    Values keys{layout_.document ? value_of(*layout_.document) : Value()};
    for (const Group& group : layout_.groups) keys.push_back(value_of(group.key));
    return keys;
  }

  /// The headings of the groups that a row begins stay on its page.
  void write_row(std::size_t first_new_level) {
    // Sums restart from the level that changed inwards, and the outer ones run on. This comes
    // before the new page, whose heading may print the document's sums.
    for (std::size_t level = first_new_level; level < levels_; ++level) {
      std::ranges::fill(sums_[level], Decimal());
    }
    if (first_new_level == 0) {
      // Must be set before the page begins, as `pagina` is counted from it.
      document_start_ = pages_.size();
      begin_page();
    }
    Strips strips;
    for (std::size_t level = std::max<std::size_t>(first_new_level, 1); level < levels_; ++level) {
      // Headings are set with the sums as they stand before this row, which is zero for the level
      // just opened.
      append(strips, set(layout_.groups[level - 1].heading, sums_[level]));
    }
    // A footing that this row pushes out carries forward only what its page shows; once the row
    // has begun on a page, every page it runs on to carries it.
    Sums with_row = sums_with_row();
    const std::size_t detail = strips.size();
    append(strips, set(layout_.detail, with_row.back()));
    place(std::move(strips), Carry{detail, std::move(with_row)});
  }

  // Works on a copy, leaving `sums_` without the row until `place` knows on which page it begins.
  // Each addend is evaluated once and added at every level.
  Sums sums_with_row() {
    auto sums = sums_;
    for (std::size_t k = 0; k < layout_.sums.size(); ++k) {
      const Expression& addend = layout_.sums[k].addend;
      try {
        const auto amount = as<Decimal>(value_of(addend));
        for (auto& level : sums) level[k] += amount;
      } catch (const ConversionError& error) {
        refuse_line(layout_.file, addend.line, error.what());
      }
    }
    return sums;
  }

  void end_levels(std::size_t outermost) {
    // Footings go from the innermost group outwards. Stopping at 1 leaves level 0 to the summary
    // and keeps the unsigned counter from passing below zero.
    for (std::size_t level = levels_ - 1; level >= std::max<std::size_t>(outermost, 1); --level) {
      place(set(layout_.groups[level - 1].footing, sums_[level]));
    }
    if (outermost > 0) return;
    place(set(layout_.summary, sums_[0]));
    end_page(false);
    // The count is known once the last page is closed. A document that starts at position 3 when
    // there are 5 pages in all has 2, and only its own pages are rewritten.
    const std::string count = std::to_string(pages_.size() - document_start_);
    for (std::size_t page = document_start_; page < pages_.size(); ++page) {
      for (Mark& mark : pages_[page]) mark.text = replace_all(mark.text, kPageCount, count);
    }
  }

  void begin_page() {
    pages_.emplace_back();
    evaluator_.define("pagina", static_cast<Int>(pages_.size() - document_start_));
    // Whether the page will continue is not known yet, so the taller of the two footings is
    // reserved. The footing's expressions are therefore evaluated here too, just to measure it.
    const int footing = std::max(height_of(page_footing(true)), height_of(page_footing(false)));
    bottom_ = layout_.paper.height - layout_.paper.margin - footing;
    y_ = layout_.paper.margin;
    for (Strip& strip : set(layout_.page_heading, sums_[0])) draw(strip);
    top_ = y_;
    if (top_ >= bottom_)
      throw FileError(layout_.file, "la cabecera y el pie no caben en la página");
  }

  void end_page(bool continued) {
    Strips footing = page_footing(continued);
    // Set against the lower margin, whatever was reserved. On A4 with a margin of 1500, a footing
    // of 1000 starts at 29700 - 1500 - 1000 = 27200.
    y_ = layout_.paper.height - layout_.paper.margin - height_of(footing);
    for (Strip& strip : footing) draw(strip);
  }

  Strips page_footing(bool continued) {
    evaluator_.define("sigue", continued);
    return set(layout_.page_footing, sums_[0]);
  }

  /// The sums that hold from one of the strips being placed on, for the pages that follow it.
  struct Carry {
    std::size_t from;
    Sums sums;
  };

  /// On one page, unless no page could hold them all.
  void place(Strips strips, std::optional<Carry> carry = std::nullopt) {
    // A block that fits on an empty page moves to the next one whole. A taller one starts where it
    // is and is divided between its strips by the loop below.
    if (const int height = height_of(strips); height <= bottom_ - top_) make_room(height);
    for (std::size_t k = 0; k < strips.size(); ++k) {
      make_room(strips[k].height);
      // Comes after `make_room`, whose footing and heading must still show the old sums, and
      // before any later break. If ten rows of 5 fill a page, the eleventh closes it with 50, not
      // 55.
      if (carry && k == carry->from) sums_ = carry->sums;
      draw(strips[k]);
    }
    // Needed also when the row printed no detail: the loop then never reaches `from`, yet the row
    // must count.
    if (carry) sums_ = std::move(carry->sums);
  }

  void make_room(int height) {
    // At the top of a page a new one would give no more room, so a strip that is too tall is drawn
    // there instead of leaving an empty page behind.
    if (y_ + height <= bottom_ || y_ == top_) return;
    end_page(true);
    begin_page();
  }

  void draw(Strip& strip) {
    for (Mark& mark : strip.marks) {
      // From the strip's own top to the page's. The mark is moved out, so a strip can be drawn
      // once.
      mark.top += y_;
      pages_.back().push_back(std::move(mark));
    }
    y_ += strip.height;
  }

  Strips set(const Band& band, const std::vector<Decimal>& sums) {
    // All levels share the names of the sums, so they are defined again for each band with the
    // totals of its level.
    for (std::size_t k = 0; k < sums.size(); ++k) evaluator_.define(layout_.sums[k].name, sums[k]);
    Strips strips;
    for (const Row& row : band) {
      for (Int vez = 1; vez <= row.times; ++vez) {
        evaluator_.define("vez", vez);
        // The condition is evaluated for each repetition, after `vez` is set, so it can drop some
        // of them and keep others.
        if (!row.condition || !is_empty(value_of(*row.condition))) append(strips, set(row));
      }
    }
    return strips;
  }

  /// One strip for each line of the row's longest text.
  Strips set(const Row& row) {
    std::vector<std::vector<std::string>> texts;
    std::size_t lines = 1;
    int height = row.height;
    for (const Cell& cell : row.cells) {
      texts.push_back(typesetter_.lines(text_of(cell), cell.style, cell.width));
      lines = std::max(lines, texts.back().size());
      // A height given by the row wins; otherwise the tallest line among its cells serves for all
      // of its strips.
      if (row.height == 0) height = std::max(height, line_height(cell.style));
    }
    Strips strips(lines, {height});
    for (std::size_t k = 0; k < texts.size(); ++k) {
      const Cell& cell = row.cells[k];
      // Shorter texts are filled up with empty lines. Next to a text of three lines, a cell of one
      // line still gets its colour in all three strips if it has a fill, and a single mark if it
      // has none.
      texts[k].resize(lines);
      for (std::size_t line = 0; line < lines; ++line) {
        if (texts[k][line].empty() && !cell.style.fill) continue;
        strips[line].marks.push_back(
            {cell.left, 0, cell.width, height, cell.style, texts[k][line]});
      }
    }
    return strips;
  }

  std::string text_of(const Cell& cell) {
    std::string text;
    for (const auto& piece : cell.pieces) {
      const auto* field = std::get_if<Cell::Field>(&piece);
      if (field == nullptr) {
        text += std::get<std::string>(piece);
      } else {
        const Value value = value_of(field->value);
        const auto* words = std::get_if<std::string>(&value);
        // Text goes in as it is, and the picture formats the other kinds of value.
        text += words != nullptr ? *words : field->picture.format(value);
      }
    }
    return text;
  }

  const Layout& layout_;
  const Rows& rows_;
  Evaluator& evaluator_;
  Typesetter typesetter_;
  std::size_t levels_;
  Sums sums_;  // By level.
  std::vector<Page> pages_;
  std::size_t document_start_ = 0;
  int top_ = 0;  // The room between the page's heading and its footing.
  int bottom_ = 0;
  int y_ = 0;
};

}  // namespace

Report write_report(std::string title, const Layout& layout, const Rows& rows,
                    Evaluator& evaluator) {
  return {std::move(title), layout.paper, Writer(layout, rows, evaluator).write()};
}

}  // namespace compras::reports

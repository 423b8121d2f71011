/*
 * Breaks text into the lines that fit a cell and draws pages of marks through a `QPainter`.
 * Measuring and drawing take their fonts from one cache, filled as styles first appear, so text is
 * as wide on the page as it was when it was broken. Everything is reckoned in layout units, and
 * only the painter's scale turns them into dots.
 */
#include "platform/reports/typesetter.h"

#include <QPainter>
#include <QTextLayout>

#include "platform/ui/qt/shell.h"
#include "platform/values/text.h"

namespace compras::reports {
namespace {

/// Between a cell's sides and its text.
constexpr int kPadding = 120;

// A point is 1/72 of an inch, and an inch has 2540 units: 10 points give 352, the fraction
// dropped.
int size_of(const Style& style) { return style.points * 2540 / 72; }

void break_into(std::vector<std::string>& lines, const QString& text, const QFont& font, int room) {
  QTextOption option;
  // A word wider than the room is split inside, so it cannot run out of the cell.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QTextLayout layout(text, font);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(room);
    lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed().toStdString());
  }
  layout.endLayout();
}

}  // namespace

int line_height(const Style& style) { return size_of(style) * 8 / 5; }

std::vector<std::string> Typesetter::lines(std::string_view text, const Style& style, int width) {
  const auto& [font, metrics] = face(style);
  const int room = width - 2 * kPadding;
  std::vector<std::string> lines;
  for (std::string_view line : lines_of(text)) {
    line = trim(line);
    if (style.align == Align::right || metrics.horizontalAdvance(ui::to_qt(line)) <= room) {
      lines.emplace_back(line);
    } else {
      break_into(lines, ui::to_qt(line), font, room);
    }
  }
  return lines;
}

void Typesetter::paint(QPainter& painter, const Page& page, double scale) {
  painter.save();
  painter.scale(scale, scale);
  // All fills come before any text: each reaches 4 units beyond its mark and would cover a
  // neighbour's words drawn earlier.
  for (const Mark& mark : page) {
    if (!mark.style.fill) continue;
    // Fills overlap by a hair, or a seam would show between neighbours; none is thinner than a dot.
    const QRectF box(mark.left, mark.top, mark.width + 4, std::max(mark.height + 4.0, 1 / scale));
    painter.fillRect(box, QColor(*mark.style.fill));
  }
  for (const Mark& mark : page) {
    if (!mark.text.empty()) paint_text(painter, mark);
  }
  painter.restore();
}

void Typesetter::paint_text(QPainter& painter, const Mark& mark) {
  const auto& [font, metrics] = face(mark.style);
  const QString text = ui::to_qt(mark.text);
  // A cell narrower than its padding still gets a positive room, which keeps the shrinking below
  // meaningful.
  const double room = std::max(mark.width - 2 * kPadding, kPadding);
  const double wanted = metrics.horizontalAdvance(text);
  const double spare = std::max(room - wanted, 0.0);
  const double indent = mark.style.align == Align::right    ? spare
                        : mark.style.align == Align::centre ? spare / 2
                                                            : 0;
  QFont fitting = font;
  if (wanted > room) {
    // With a size of 352, a room of 1000 and a wanted width of 1600, the text is drawn at 220. Qt
    // refuses a pixel size of 0, hence the minimum.
    fitting.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * room / wanted)));
  }
  painter.setFont(fitting);
  painter.setPen(QColor(mark.style.ink));
  // The point given to `drawText` is on the baseline, not at the top of the text.
  painter.drawText(QPointF(mark.left + kPadding + indent, mark.top + mark.height * 0.72), text);
}

const Typesetter::Face& Typesetter::face(const Style& style) {
  // The key holds all that shapes the font. Styles that differ only in colour or alignment share a
  // face; a new property that alters the font must join the key. References to a face stay good,
  // since a map does not move its elements.
  const std::tuple key{style.points, style.bold, style.italic};
  if (const auto known = faces_.find(key); known != faces_.end()) return known->second;
  QFont font("Noto Sans");
  font.setPixelSize(size_of(style));
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  return faces_.emplace(key, Face{font, QFontMetricsF(font)}).first->second;
}

}  // namespace compras::reports

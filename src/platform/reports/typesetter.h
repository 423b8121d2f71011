#pragma once

#include <QFont>
#include <QFontMetricsF>

#include <map>
#include <tuple>

#include "platform/reports/report.h"

class QPainter;

namespace compras::reports {

int line_height(const Style& style);

/// Measures and draws text in the units of a layout, so that it breaks alike on screen and paper.
class Typesetter {
 public:
  /// The lines of a text in a cell. What is aligned to the right, as amounts are, is never broken:
  /// it is drawn smaller.
  std::vector<std::string> lines(std::string_view text, const Style& style, int width);

  /// `scale` is the device's dots for each unit.
  void paint(QPainter& painter, const Page& page, double scale);

 private:
  struct Face {
    QFont font;
    QFontMetricsF metrics;
  };

  const Face& face(const Style& style);
  void paint_text(QPainter& painter, const Mark& mark);

  std::map<std::tuple<int, bool, bool>, Face> faces_;
};

}  // namespace compras::reports

#pragma once

// The report writer: rows, laid out by a format, become pages.

#include "platform/reports/evaluator.h"
#include "platform/reports/layout.h"

namespace compras::reports {

/// One line of text in a box, or a filled box alone.
struct Mark {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  Style style;
  std::string text;
};

using Page = std::vector<Mark>;

struct Report {
  std::string title;
  Paper paper;
  std::vector<Page> pages;
};

struct Rows {
  std::size_t count = 0;

  /// Makes the evaluator's names stand for the row at that position.
  std::function<void(std::size_t)> go_to;
};

/// No rows give no pages. An expression that fails throws `FileError`, with its line.
Report write_report(std::string title, const Layout& layout, const Rows& rows,
                    Evaluator& evaluator);

}  // namespace compras::reports

#pragma once

// Browse lists. A list asks its source for one page at a time as the user scrolls, from the key of
// the row at its edge: it never counts the rows and never holds more than it has shown.

#include <functional>
#include <string>
#include <vector>

#include "platform/values/picture.h"

namespace compras::ui {

struct ListColumn {
  std::string heading;  ///< May have two lines, parted by "\r".
  Picture picture{};    ///< A numeric one aligns the column to the right.
  int width = 0;        ///< In characters; the picture's when 0. The widest text column stretches.
};

struct ListRow {
  Values cells;  ///< One for each column; further ones are carried along unseen.
  Values key{};  ///< Its place in the source's order. Unique.
};
using ListRows = std::vector<ListRow>;

struct PageRequest {
  enum class From {
    start,   ///< The row on which the list opens, and those after it. None gives an empty list.
    first,   ///< The first rows of all (Home).
    after,   ///< The rows after `key`.
    before,  ///< The rows before `key`, nearest first.
    last,    ///< The last rows of all, last first (End).
  };

  From from;
  Values key;
  int count;

  bool backwards() const { return from == From::before || from == From::last; }
};

/// Gives `count` rows, or fewer when there are no more that way.
using ListSource = std::function<ListRows(const PageRequest&)>;

/// A source for a few rows that are at hand. `rows` is called for every page, and its rows need no
/// keys: the source numbers them from 0, and the list opens on the row `start`.
ListSource source_of(std::function<ListRows()> rows, Int start = 0);

}  // namespace compras::ui

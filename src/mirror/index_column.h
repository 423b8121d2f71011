#pragma once

#include <string>
#include <vector>

#include "platform/tables/cursor.h"

namespace compras {

/// A column that only the server's table has: a text whose order is that of a navigation.
struct IndexColumn {
  /// Text is filled with blanks or cut to `width`, a number stands at its right, and a date is
  /// yyyymmdd. The pieces follow each other without separators.
  struct Piece {
    const AnyColumn* column;
    int width;
  };

  std::string name;  ///< In capitals.
  std::vector<Piece> pieces;

  int width() const;

  /// The row's value of each piece.
  Values values_of(const Cursor& row) const;

  /// The text for one value of each piece, or for the cursor's row.
  std::string text_of(const Values& values) const;
  std::string text_of(const Cursor& row) const { return text_of(values_of(row)); }
};

}  // namespace compras

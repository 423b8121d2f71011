/*
 * Composes the text of an index column piece by piece, from a cursor's row or from values taken
 * earlier, so that plain text order follows the order of the pieces.
 */
#include "mirror/index_column.h"

#include "platform/values/text.h"

namespace compras {
namespace {

std::string piece_text(const IndexColumn::Piece& piece, const Value& value) {
  switch (piece.column->type()) {
    case ColumnType::whole:
      // Blanks on the left make text order agree with number order: in width 3, "  9" comes before
      // " 10".
      return pad_left(std::to_string(as<Int>(value)), piece.width);
    case ColumnType::date:
      // The piece's width plays no part here, so a date piece has to state 8 for width() to be
      // right.
      return as<Date>(value).to_key();
    default:
      return pad_right(as<std::string>(value), piece.width);
  }
}

}  // namespace

int IndexColumn::width() const {
  int total = 0;
  for (const Piece& piece : pieces) total += piece.width;
  return total;
}

Values IndexColumn::values_of(const Cursor& row) const {
  Values values;
  for (const Piece& piece : pieces) values.push_back(row.value(*piece.column));
  return values;
}

std::string IndexColumn::text_of(const Values& values) const {
  std::string text;
  // With fewer values than pieces, at() throws.
  for (std::size_t k = 0; k < pieces.size(); ++k) text += piece_text(pieces[k], values.at(k));
  return text;
}

}  // namespace compras

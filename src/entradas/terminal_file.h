#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "context/keys.h"

namespace compras::entradas {

/// One item of material that a portable terminal has counted into the warehouse.
struct TerminalRecord {
  ArticleKey article;
  Decimal largo;  ///< In metres.
  Decimal ancho;
  Decimal cantidad;
};

inline constexpr std::string_view kBadTerminalFile = "ERROR FICHERO DEL TERMINAL PORTATIL";

/// What a terminal's file holds, or why it cannot be taken.
struct TerminalFile {
  std::vector<TerminalRecord> records;
  std::string refusal;  ///< Empty when every record can be taken.
};

/// Reads a terminal's file, which has three lines for each record: the article's root and size, its
/// length and width in centimetres, and the quantity. What is not a number counts as 0. The whole
/// file is refused when its last record is cut short, or a record has no article, a code that is
/// not printable text, or a quantity too large for an invoice line.
TerminalFile read_terminal_file(std::string_view bytes);

}  // namespace compras::entradas

#pragma once

#include <optional>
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

/// Reads a terminal's file, which has three lines for each record: the article's root and size, its
/// length and width in centimetres, and the quantity. What is not a number counts as 0. Nothing
/// when the last record is cut short, or one has no article.
std::optional<std::vector<TerminalRecord>> read_terminal_file(std::string_view bytes);

}  // namespace compras::entradas

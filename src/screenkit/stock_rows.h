#pragma once

// The rows behind the stock enquiries. One whose three quantities are all 0 is never among them.

#include <optional>
#include <vector>

#include "context/session.h"

namespace compras {

/// An article in a warehouse.
struct StockRow {
  ArticleKey article;
  std::string almacen;
  Decimal stock;
  Decimal stock_rese;
  Decimal stock_pedi;
  std::string ubicacion;
  Decimal stock_min;
  Decimal stock_max;

  /// In stock, available, reserved, still to be received, and foreseen.
  std::array<Decimal, 5> figures() const {
    return {stock + stock_rese, stock, stock_rese, stock_pedi, stock + stock_rese + stock_pedi};
  }
};
using StockRows = std::vector<StockRow>;

/// Whether it holds "*", which stands for any run of characters, or "?", for any one.
bool has_wildcards(std::string_view part);

/// The stock of the articles whose root, size and colour each match the pattern's or, where that
/// has no wildcards, begin with it. In the order of their codes; nothing when the server fails.
std::optional<StockRows> stock_like(Session& s, const ArticleKey& pattern);

/// The stock of one article, by warehouse; nothing when the server fails.
std::optional<StockRows> stock_of(Session& s, const ArticleKey& article);

}  // namespace compras

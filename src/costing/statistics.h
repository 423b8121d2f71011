#pragma once

// Units and value bought, by article, supplier and month (`acump`), in the book currency.

#include "costing/stock_value.h"

namespace compras {

/// A line of a supplier invoice. The value of its goods is in the document's currency.
struct Purchase {
  Movement goods;
  std::string supplier;
  Date fecha;
  bool from_note = false;  ///< A delivery note has already put the goods into stock.
};

/// Posts the line into the statistics, and into stock unless it comes from a delivery note.
void i0s_len(Session& s, const Purchase& purchase, const CostPrice& price);

/// Takes it out again.
void d0s_len(Session& s, const Purchase& purchase);

/// The names by which the screens know them.
inline constexpr auto& i1s_len = i0s_len;
inline constexpr auto& d1s_len = d0s_len;

}  // namespace compras

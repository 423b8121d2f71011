#pragma once

#include "costing/line.h"

namespace compras {

/// Goods that arrive against a purchase order; with a negative quantity, that are taken back.
struct Receipt {
  ArticleKey article;
  std::string almacen;
  Decimal cantidad;
};

/// Adds the quantity to what the order's line has been served, and takes it from the stock that is
/// pending to receive. The order is the header's `pedido`, in the header's series. Answers its
/// line, current in `lineacom`; null, with nothing posted, when there is none.
Cursor* serve_order(Session& s, const Header& header, Int lineaped, const Receipt& goods);

}  // namespace compras

#pragma once

// Purchased goods going into stock and out again with their value: `arti2` keeps each article's
// value, units, average cost and last cost. A quantity of 0 and a service post nothing. The lines
// of a document are posted through `Repost`.

#include <optional>
#include <string>

#include "context/session.h"

namespace compras {

/// A line of a customer order.
struct OrderLine {
  DocumentKey pedido;
  Int linea = 0;
};

struct Movement {
  ArticleKey article;
  std::string almacen;
  Decimal cantidad;
  Decimal value;         ///< Of the whole quantity.
  bool en_euro = false;  ///< The currency of the document that moves the goods.

  /// Moves the stock that is reserved for that line, instead of the stock on hand.
  std::optional<OrderLine> reserved_for;

  /// A stock of no units keeps its value for now; `clear_empty_stock` must follow.
  bool reposting = false;
};

/// What becomes the article's cost price, in companies that keep it from their purchases.
struct CostPrice {
  std::string divisa;
  std::optional<Decimal> precio;  ///< When not given, the movement's value of one unit.
};

/// Goods in. The value is in the book currency for `im0_alm`, in the document's for `im1_alm`.
void im0_alm(Session& s, const Movement& goods, const CostPrice& price = {});
void im1_alm(Session& s, Movement goods, const CostPrice& price = {});

/// `im0_alm`, except that a new `arti2` row is never marked as being in euros.
void ime_alm(Session& s, const Movement& goods, const CostPrice& price = {});

/// Takes out again what `im0_alm`, or `im1_alm`, put in. The last cost and the cost price stay.
void ds0_alm(Session& s, const Movement& goods);
void ds1_alm(Session& s, Movement goods);

/// The same goods with their value in the book currency.
Movement in_books(const Session& s, Movement goods);

/// No units, no value.
void clear_empty_stock(Session& s, const ArticleKey& article);

/// Gives the article, when it is on file, the price of that purchase as its cost price. The value
/// of the goods is in the book currency.
void set_cost_price(Session& s, const Movement& goods, const CostPrice& price);

}  // namespace compras

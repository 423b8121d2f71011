#pragma once

#include <string_view>

#include "context/session.h"

namespace compras {

/// The money in which a document's prices are typed.
struct PriceCurrency {
  bool en_euro = false;
  std::string_view divisa;
  Decimal cambio = 1;
};

/// A price in euros or pesetas, in the document's currency.
Decimal price_in(const Session& s, const Decimal& price, bool in_euros,
                 const PriceCurrency& wanted);

/// The cost price of the article on which the cursor stands, in the document's currency.
Decimal cost_in(Session& s, const Cursor& article, const PriceCurrency& wanted);

/// What a unit of a currency costs on a date, in euros or pesetas: 1 when no rate is on file, and 0
/// when the server does not answer.
Decimal exchange_rate(Session& s, std::string_view divisa, Date fecha, bool en_euro);

}  // namespace compras

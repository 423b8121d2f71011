#pragma once

// The arithmetic of one line. Nothing is rounded here: the header's totals do that.

#include "costing/line.h"

namespace compras {

/// Works the net price and the total out of the price, the discount, the quantity and the
/// measures. A dimension of 0 becomes 1.
void total_from_price(Line& line, const Decimal& cambio);

/// The other way round, for those who type the total: the price is that of one unit.
void price_from_total(Line& line, const Decimal& cambio);

/// Gives the line's three amounts their twins in euros or pesetas.
void apply_rate(Line& line, const Decimal& cambio);

}  // namespace compras

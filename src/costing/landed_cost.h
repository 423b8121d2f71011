#pragma once

#include "costing/header.h"

namespace compras {

/// The landed cost of a line whose `total_l` is `amount`: less the header's discounts, plus its
/// share of the charges that the company spreads over the goods. Not rounded. `en_euro` is the
/// currency of the amount and of the result.
Decimal aj_a_imp(const Session& s, const Decimal& amount, bool en_euro, const Header& header,
                 const ChargeRules& rules);

}  // namespace compras

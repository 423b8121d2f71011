/*
 * Turns a line's amount into its landed cost by taking off the discounts and adding a share of the
 * spread charges in proportion to that amount.
 */
#include "costing/landed_cost.h"

#include "posting/money.h"

namespace compras {

Decimal aj_a_imp(const Session& s, const Decimal& amount, bool en_euro, const Header& header,
                 const ChargeRules& rules) {
  Decimal charges;
  const auto spread = [&](const Decimal& charge) {
    charges += convert(s, charge, header.en_euro, en_euro).round(money_decimals(en_euro));
  };
  if (rules.por) {
    for (const Decimal& freight : header.recargo) spread(freight);
  }
  for (std::size_t k = 0; k < kExpenses; ++k) {
    if (rules.expenses[k].rep) spread(header.gasto[k]);
  }
  if (rules.reparancel) spread(header.arancelt);

  const Decimal discount = percent_of(amount, discount_rate(header, s.sys_cascada));
  // An amount of 200 in a document of 1000, with a 10 per cent discount and charges of 50: 200 -
  // 20 + 10 = 190.
  return amount - discount + ratio_or_zero(charges * amount, sum(header.suma));
}

}  // namespace compras

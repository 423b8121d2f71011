/*
 * Converts amounts between the two currencies with the session's two factors.
 */
#include "posting/money.h"

namespace compras {

Decimal convert(const Session& s, const Decimal& amount, bool from_euros, bool to_euros) {
  if (from_euros == to_euros) return amount;
  return amount * (to_euros ? s.sy_c2 : s.sy_c1);
}

Decimal convert_money(const Session& s, const Decimal& amount, bool from_euros, bool to_euros) {
  // An amount that stays in its currency keeps all its decimals.
  if (from_euros == to_euros) return amount;
  return convert(s, amount, from_euros, to_euros).round(money_decimals(to_euros));
}

// Rounds even when the currency is the same, unlike `convert_money`.
Decimal in_books(const Session& s, const Decimal& amount, bool en_euro) {
  return convert(s, amount, en_euro, s.books_in_euros()).round(AnyColumn::kOpenDecimals);
}

}  // namespace compras

/*
 * Settles the source and the target currency as flags for euros, and leaves the arithmetic to
 * `convert`. An amount whose currency is not given takes that of the document, `en_euro`.
 */
#include "posting/currency_display.h"

#include "posting/money.h"

namespace compras {
namespace {

std::string_view letter(bool euros) { return euros ? "e" : "p"; }

}  // namespace

bool CurrencyDisplay::shows_euros(InEuros in_euros) const {
  // Only `own` looks at the amount's currency; under the other two settings the argument has no
  // effect.
  if (sy_m_act == DisplayCurrency::own) return in_euros.value_or(en_euro);
  return sy_m_act == DisplayCurrency::euros;
}

Decimal CurrencyDisplay::v_e(const Decimal& value, InEuros in_euros) const {
  return convert(s, value, in_euros.value_or(en_euro), true);
}

Decimal CurrencyDisplay::v_p(const Decimal& value, InEuros in_euros) const {
  return convert(s, value, in_euros.value_or(en_euro), false);
}

// With `own` and a document in euros, an amount given in pesetas is converted to euros.
Decimal CurrencyDisplay::v_s(const Decimal& value, InEuros in_euros) const {
  // A document shows all its amounts in its own currency, whichever each of them is in.
  return shows_euros(en_euro) ? v_e(value, in_euros) : v_p(value, in_euros);
}

Decimal CurrencyDisplay::v_c(const Decimal& value, InEuros in_euros) const {
  return shows_euros(in_euros) ? v_p(value, in_euros) : v_e(value, in_euros);
}

// `in_euros` is a plain `bool` here, so leaving it out means pesetas and not the document's
// currency.
Decimal CurrencyDisplay::va(const Decimal& value, bool in_euros) const {
  return shows_euros(in_euros) ? ve(value, in_euros) : vp(value, in_euros);
}

std::string_view CurrencyDisplay::moneda_s(InEuros in_euros) const {
  return shows_euros(in_euros) ? "euros" : "pesetas";
}

std::string_view CurrencyDisplay::abrev_s(InEuros in_euros) const {
  return letter(shows_euros(in_euros));
}

std::string_view CurrencyDisplay::abrev_c(InEuros in_euros) const {
  return letter(!shows_euros(in_euros));
}

std::string_view CurrencyDisplay::abrev(InEuros in_euros) const {
  return letter(in_euros.value_or(en_euro));
}

}  // namespace compras

#include "document/article_cost.h"

#include "context/suite.h"
#include "posting/money.h"
#include "schema/articles.h"
#include "schema/currencies.h"

namespace compras {
namespace {

/// As many as the price's field shows: what the user sees is what is multiplied.
constexpr int kPriceDecimals = 4;

}  // namespace

Decimal price_in(const Session& s, const Decimal& price, bool in_euros,
                 const PriceCurrency& wanted) {
  return ratio_or_zero(convert(s, price, in_euros, wanted.en_euro), wanted.cambio)
      .round(kPriceDecimals);
}

// A cost that a purchase in a foreign currency has left on the article is still in that currency.
Decimal cost_in(Session& s, const Cursor& article, const PriceCurrency& wanted) {
  using schema::articulo;
  const bool in_euros = article[articulo.en_eurodf];
  const std::string divisa = article[articulo.divisa];
  const Decimal rate =
      divisa == wanted.divisa ? wanted.cambio : exchange_rate(s, divisa, Date::today(), in_euros);
  return price_in(s, article[articulo.prec_coste] * rate, in_euros, wanted);
}

Decimal exchange_rate(Session& s, std::string_view divisa, Date fecha, bool en_euro) {
  using schema::cambios;
  const Lookup rate = divisa.empty() ? Lookup::missing : s.suite->ok_cam2(s, divisa, fecha);
  if (rate != Lookup::found) return rate == Lookup::missing ? 1 : 0;
  const Cursor& row = s.cursor(cambios);
  return convert(s, row[cambios.compra], row[cambios.en_euro], en_euro)
      .round(cambios.compra.decimals());
}

}  // namespace compras

/*
 * Works out a document's discounts, taxes and total from its bracket sums and percentages. Each
 * engine turns the three header discounts into one rate and puts every VAT bracket through
 * `discount_and_tax`, then applies its own deductions and surcharges to the total. The supplier
 * engines convert to the twin amounts only once `a_total` is final.
 */
#include "posting/totals.h"

#include "posting/money.h"

namespace compras {
namespace {

Decimal share(const Decimal& amount, const Decimal& percent, int decimals) {
  return percent_of(amount, percent).round(decimals);
}

struct Taxed {
  Brackets dto, base, iva, re;

  Decimal total() const { return sum(base) + sum(iva) + sum(re); }
};

Taxed discount_and_tax(const Brackets& sums, const Brackets& additions, const Decimal& discount,
                       const TaxRates& rates, int decimals) {
  Taxed taxed;
  for (std::size_t k = 0; k < kBrackets; ++k) {
    // With a sum of 100, discount 10, addition 5, VAT 21 and surcharge 5.2, to 2 decimals: `dto`
    // 10, `base` 95, `iva` 19.95, `re` 4.94, total 119.89. The addition joins after the discount
    // and is not reduced by it.
    taxed.dto[k] = share(sums[k], discount, decimals);
    taxed.base[k] = (sums[k] - taxed.dto[k] + additions[k]).round(decimals);
    taxed.iva[k] = share(taxed.base[k], rates.iva[k], decimals);
    taxed.re[k] = share(taxed.base[k], rates.rec[k], decimals);
  }
  return taxed;
}

void compute_supplier_currency(SupplierAmounts& a, const TaxRates& rates, bool cascada,
                               int decimals) {
  const Taxed taxed =
      discount_and_tax(a.a_suma, a.a_rec, discount_rate(a, cascada), rates, decimals);
  a.a_dto = taxed.dto;
  a.a_base = taxed.base;
  a.a_iva = taxed.iva;
  a.a_re = taxed.re;
  a.a_total = taxed.total();
}

/// Each twin comes from its own `a_` amount, never from other twins.
void compute_twins(SupplierAmounts& a) {
  const auto twin = [&](const Decimal& amount) {
    return (amount * a.cambio).round(money_decimals(a.en_euro));
  };
  for (std::size_t k = 0; k < kBrackets; ++k) {
    a.suma[k] = twin(a.a_suma[k]);
    a.dto[k] = twin(a.a_dto[k]);
    a.recargo[k] = twin(a.a_rec[k]);
    a.base[k] = twin(a.a_base[k]);
    a.iva[k] = twin(a.a_iva[k]);
    a.re[k] = twin(a.a_re[k]);
  }
  a.impret = twin(a.a_impret);
  a.total = twin(a.a_total);
}

}  // namespace

Decimal discount_rate(const Discounts& d, bool cascada) {
  // With 10, 5 and 2 the plain rate is 10 - 5 + 2 = 7. In cascade each step works on what the last
  // one left: 10 less 5% of 90 is 5.5, and 2% of 94.5 brings it to 7.39.
  if (!cascada) return d.dto_c - d.dto_rec + d.dto_p;
  const Decimal commercial = d.dto_c - percent_of(100 - d.dto_c, d.dto_rec);
  return commercial + percent_of(100 - commercial, d.dto_p);
}

void compute_sales_totals(SalesAmounts& a, const TaxRates& rates, bool cascada) {
  const int decimals = money_decimals(a.en_euro);
  const Taxed taxed =
      discount_and_tax(a.suma, a.recargo, discount_rate(a, cascada), rates, decimals);
  a.dto = taxed.dto;
  a.base = taxed.base;
  a.iva = taxed.iva;
  a.re = taxed.re;
  a.imp_ret = share(sum(a.base), a.p_reten, decimals);
  a.total = taxed.total() - a.imp_ret;
  // Reckoned on the total after withholding: 119.89 - 14.25 = 105.64, to which 2 per cent adds
  // 2.11.
  a.total += share(a.total, a.rec_fin, decimals);
}

void compute_stored_totals(SupplierAmounts& a, const TaxRates& rates, bool cascada) {
  const int decimals = money_decimals(a.en_euro);
  compute_supplier_currency(a, rates, cascada, decimals);
  // Taken off before the twins are made, so that `total` converts the reduced amount.
  a.a_total -= share(a.a_total, a.rec_fin, decimals);
  compute_twins(a);
}

void compute_screen_totals(SupplierAmounts& a, const TaxRates& rates, bool cascada, int decimals) {
  compute_supplier_currency(a, rates, cascada, decimals);
  a.a_impret = share(sum(a.a_base), a.retencion, decimals);
  a.a_total -= a.a_impret;
  a.a_total -= share(a.a_total, a.rec_fin, decimals);
  compute_twins(a);
  // Overwrites the rounded twins, so it has to follow `compute_twins`: 10.33 at 1.1 stays 11.363.
  for (std::size_t k = 0; k < kBrackets; ++k) a.suma[k] = a.a_suma[k] * a.cambio;
}

}  // namespace compras

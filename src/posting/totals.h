#pragma once

// The arithmetic of a document's totals. The three engines share the discount and tax steps. Each
// amount is rounded on its own, and a sum of rounded amounts is not rounded again.

#include "posting/vat.h"

namespace compras {

/// A header's percentages: commercial discount, surcharge and prompt-payment discount.
struct Discounts {
  Decimal dto_c;
  Decimal dto_rec;
  Decimal dto_p;
};

/// Header discount in per cent. A surcharge is a negative discount.
Decimal discount_rate(const Discounts& d, bool cascada);

/// The amounts of a sales document.
struct SalesAmounts : Discounts {
  bool en_euro = false;
  Brackets suma;     ///< The sums of the lines.
  Brackets recargo;  ///< Added to the taxable bases.
  Decimal p_reten;   ///< Withholding, per cent of the bases.
  Decimal rec_fin;   ///< Financial surcharge, per cent of the total.

  // Computed
  Brackets dto, base, iva, re;
  Decimal imp_ret;
  Decimal total;
};

/// The amounts of a supplier document. Those named `a_` are in the supplier's currency; their twins
/// are in euros or pesetas, at the rate `cambio`.
struct SupplierAmounts : Discounts {
  bool en_euro = false;
  Decimal cambio = 1;
  Brackets a_suma;    ///< The sums of the lines.
  Brackets a_rec;     ///< Freight, added to the taxable bases.
  Decimal retencion;  ///< Withholding, per cent of the bases.
  Decimal rec_fin;    ///< Per cent kept back from the total. Only invoices have it.

  // Computed
  Brackets a_dto, a_base, a_iva, a_re;
  Decimal a_impret;
  Decimal a_total;
  Brackets suma, dto, recargo, base, iva, re;
  Decimal impret;
  Decimal total;
};

/// The arithmetic of `calculax`.
void compute_sales_totals(SalesAmounts& a, const TaxRates& rates, bool cascada);

/// The arithmetic of `calculay`: it takes `a_impret` as it finds it, and does not deduct it.
void compute_stored_totals(SupplierAmounts& a, const TaxRates& rates, bool cascada);

/// The arithmetic of `calcula2`: it computes and deducts the withholding, rounds the `a_` amounts
/// to `decimals`, and leaves `suma` unrounded.
void compute_screen_totals(SupplierAmounts& a, const TaxRates& rates, bool cascada, int decimals);

}  // namespace compras

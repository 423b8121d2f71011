/*
 * Recalculates a header in two passes: the document's own totals, then the import costs that build
 * on them. The VAT table is checked first, so a refusal comes before the header is touched. The
 * supplier's row gives a different VAT regime for each pass.
 */
#include "costing/screen_totals.h"

#include "context/messages.h"
#include "platform/values/text.h"
#include "posting/money.h"
#include "schema/currencies.h"
#include "schema/parties.h"
#include "session/lookups.h"

namespace compras {
namespace {

using schema::proveedo;

/// The decimals of the supplier's currency; without one on file, those of the document's own.
int currency_decimals(Session& s, const Header& header) {
  if (is_blank(header.divisa) || ok_div(s, header.divisa) != Lookup::found) {
    return money_decimals(header.en_euro);
  }
  return static_cast<int>(s.cursor(schema::divisa)[schema::divisa.redondeo]);
}

void calimp(Session& s, Header& header, const VatTable& vat, Int tipoiva2) {
  const Brackets rates = vat.rates({tipoiva2}, header.fecha).iva;
  // The header goes in twice, as the import costs to fill and as the supplier amounts to read; its
  // `a_base` and `total` must therefore be computed already.
  compute_import_costs(header, header, read_charge_rules(s), rates);
}

}  // namespace

bool calcula2(Session& s, Header& header) {
  if (s.server_mode()) return true;
  const VatTable vat = read_vat_table(s);
  if (const std::string_view refusal = vat.refusal(header.fecha); !refusal.empty()) {
    f_error(s, refusal);
    return false;
  }
  ok_pro(s, header.supplier);
  const Cursor& supplier = s.cursor(proveedo);
  const TaxRates rates =
      vat.rates({supplier[proveedo.tipoiva], s.sys_recargo}, header.fecha, header.serie);
  // Cleared before the totals are computed, so that they see 0 on a note.
  if (!header.is_invoice()) header.rec_fin = 0;
  compute_screen_totals(header, rates, s.sys_cascada, currency_decimals(s, header));
  calimp(s, header, vat, supplier[proveedo.tipoiva2]);
  return true;
}

}  // namespace compras

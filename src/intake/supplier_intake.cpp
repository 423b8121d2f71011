/*
 * Supplies what is particular to supplier invoices, as functions gathered in one IntakeKind. For
 * an invoice, InvoiceWriter calls find_supplier first, then assign_supplier_line for its lines and
 * assign_supplier_totals for its header, and adds the risk last if the invoice could be totalled.
 */
#include "intake/intake_kind.h"
#include "posting/money.h"
#include "posting/stored_totals.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/purchases.h"
#include "session/lookups.h"

namespace compras {
namespace {

using schema::entrada;
using schema::lineaent;
using schema::proveedo;

InvoicedParty find_supplier(Session& s, const ImportedInvoice& invoice) {
  // Whether ok_pro finds the supplier or the insert creates it, the reads below take its tax type
  // and payment method from this cursor's current row.
  Cursor& supplier = s.cursor(proveedo);
  if (ok_pro(s, invoice.party) == Lookup::missing) {
    // In the books' currency, as a supplier that a user creates.
    supplier.insert({proveedo.empresa = s.empresa_actual, proveedo.codigo = invoice.party,
                     proveedo.tipoiva = 1, proveedo.pago = invoice.cod_f_pago,
                     proveedo.en_euro = s.books_in_euros(),
                     proveedo.en_eurodf = s.books_in_euros()});
  }
  // The payment method comes from the supplier's row. The invoice's cod_f_pago therefore counts
  // only when the supplier has just been created from it.
  return {.codigo = invoice.party,
          .taxes = {supplier[proveedo.tipoiva], s.sys_recargo},
          .header = {entrada.pago = supplier[proveedo.pago], entrada.cambio = 1}};
}

Decimal cost_price(const Session& s, const ImportedLine& line, bool line_in_euros,
                   bool cost_in_euros) {
  // The cost is the price after discount, in the currency that the article's cost is kept in,
  // which may differ from the line's.
  return convert(s, line.net_price(), line_in_euros, cost_in_euros);
}

// The unit price follows from the rounded total.
void assign_supplier_line(Assignments& to, const ImportedLine& line, const Decimal& total) {
  // For 8 units at a net 1.234, the product 9.872 rounds at two decimals to 9.87, and the price
  // becomes 1.23375. A quantity of zero would divide by zero, so such a line keeps its net price.
  const Decimal price = line.cantidad.is_zero() ? line.net_price() : total / line.cantidad;
  to.insert(to.end(),
            {lineaent.precio = price, lineaent.a_pre_s = line.precio, lineaent.a_pre = price,
             lineaent.a_tot_l = total, lineaent.albaran = line.albaran});
}

void assign_supplier_totals(Assignments& to, const InvoiceSums& sums, bool cascada) {
  SupplierAmounts amounts;
  amounts.en_euro = sums.en_euro;
  amounts.a_suma = sums.suma;
  // Without rates, the bracket sums are still stored and the other amounts keep their initial
  // values.
  if (sums.rates) compute_stored_totals(amounts, *sums.rates, cascada);
  assign_totals(to, entrada, amounts);
}

}  // namespace

const IntakeKind& supplier_intake() {
  // Built on the first call and kept until the program ends, so callers may hold on to its
  // address, as the menu programs do.
  static const IntakeKind kind{.program = "reclib2",
                               .rights_code = "RECLIB2",
                               .menu_caption = "Recepción de facturas de \\<proveedor",
                               .title = " Recepción facturas proveedor",
                               .default_table = "FACTURAS_PROVEEDOR",
                               .columns = {.party = "cod_provee", .discount = "dto_compra"},
                               .headers = entrada,
                               .header_albaran = entrada.albaran,
                               .lines = lineaent,
                               .price_column = schema::articulo.prec_coste,
                               .find_party = find_supplier,
                               .article_price = cost_price,
                               .assign_line = assign_supplier_line,
                               .assign_totals = assign_supplier_totals,
                               .add_risk = i1rp};
  return kind;
}

}  // namespace compras

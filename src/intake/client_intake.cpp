/*
 * Gathers in one `IntakeKind` what is particular to importing sales invoices: finding or creating
 * the client, pricing articles, and filling in lines and totals. The functions are local to this
 * file and are reached through the kind that `client_intake` returns. The client functions work on
 * the session's shared `clientes` cursor, so where each leaves it matters to the next.
 */
#include <fmt/core.h>

#include "context/messages.h"
#include "intake/intake_kind.h"
#include "posting/money.h"
#include "posting/stored_totals.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/sales.h"
#include "session/lookups.h"

namespace compras {
namespace {

using schema::clientes;
using schema::factura;
using schema::lineafac;

constexpr Int kInvoicedThroughParent = 3;  // A value of `tipomad`.

// Leaves the cursor on the parent, or on the original client with an error noted when the parent
// is not found.
void move_to_parent(Session& s, Cursor& client) {
  const RecordId child = client.record();
  // Copied first, because the lookup moves the cursor that it is read from.
  const std::string madre = client[clientes.madre];
  if (ok_cli(s, madre) == Lookup::found) return;
  // The message and `find_client` both read the cursor afterwards, so it has to be back on the
  // child.
  client.go_to(child);
  mete_err(s, fmt::format("No existe el cliente madre «{}»: se ha facturado al cliente «{}»", madre,
                          client[clientes.codigo]));
}

InvoicedParty find_client(Session& s, const ImportedInvoice& invoice) {
  Cursor& client = s.cursor(clientes);
  if (ok_cli(s, invoice.party) == Lookup::missing) {
    // A new client is its own parent with `tipomad` 1, so the step to a parent below does not
    // apply to it. Its payment code comes from the invoice.
    client.insert({clientes.empresa = s.empresa_actual, clientes.codigo = invoice.party,
                   clientes.tipoiva = 1, clientes.pago = invoice.cod_f_pago, clientes.copias = 1,
                   clientes.madre = invoice.party, clientes.tipomad = 1,
                   clientes.en_euro = s.books_in_euros(), clientes.en_eurodf = s.books_in_euros()});
  }
  if (client[clientes.tipomad] == kInvoicedThroughParent) move_to_parent(s, client);
  // Read after the possible move: an invoice for a child takes the parent's code, taxes, payment
  // and agent.
  return {.codigo = client[clientes.codigo],
          .taxes = {client[clientes.tipoiva], client[clientes.recargo] == "S"},
          .header = {factura.pago = client[clientes.pago],
                     factura.comercial = client[clientes.comercial], factura.tarifa = 1}};
}

Decimal first_sale_price(const Session& s, const ImportedLine& line, bool line_in_euros, bool) {
  // Converts the gross price; the line's discount plays no part, and the last parameter is not
  // needed for sales.
  return convert(s, line.precio, line_in_euros, s.sy_v[0] == "E");
}

void assign_sales_line(Assignments& to, const ImportedLine& line, const Decimal&) {
  // Added after whatever the caller has already assigned. The price is net: 69.9 less 10 % is
  // stored as 62.91.
  to.insert(to.end(), {lineafac.precio = line.net_price(), lineafac.tarifa_l = 5,
                       lineafac.albaran = line.albaran});
}

void assign_sales_totals(Assignments& to, const InvoiceSums& sums, bool cascada) {
  SalesAmounts amounts;
  amounts.en_euro = sums.en_euro;
  amounts.suma = sums.suma;
  // Without rates only the sum and its currency are filled in, and the other amounts keep their
  // initial values.
  if (sums.rates) compute_sales_totals(amounts, *sums.rates, cascada);
  assign_totals(to, factura, amounts);
}

}  // namespace

const IntakeKind& client_intake() {
  static const IntakeKind kind{.program = "reclib1",
                               .rights_code = "RECALB1",
                               .menu_caption = "Recepción de facturas de \\<clientes",
                               .title = " Recepción facturas clientes ",
                               .default_table = "FACTURAS_CLIENTES",
                               .columns = {.party = "cod_client", .discount = "dto_venta"},
                               .headers = factura,
                               .header_albaran = factura.albaran,
                               .lines = lineafac,
                               .price_column = schema::articulo.p_venta[0],
                               .find_party = find_client,
                               .article_price = first_sale_price,
                               .assign_line = assign_sales_line,
                               .assign_totals = assign_sales_totals,
                               .add_risk = i1rc};
  return kind;
}

}  // namespace compras

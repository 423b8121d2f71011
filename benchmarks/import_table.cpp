/*
 * Writes a supplier's import table of a given shape, and the payment method that its lines name.
 * The random numbers have a fixed seed, so the same shape gives the same rows each time.
 */
#include "import_table.h"

#include <fmt/core.h>

#include <random>

#include "intake/intake_kind.h"
#include "platform/tables/dbf/dbf_writer.h"
#include "schema/first_start.h"
#include "schema/payments.h"

namespace compras::bench {

using namespace schema;

void write_import_table(const std::filesystem::path& folder, const ImportShape& shape) {
  std::mt19937 random(1);
  const auto below = [&](Int limit) {
    // A limit of 0, from a shape with few lines, counts as 1, since the remainder by 0 is
    // undefined.
    return static_cast<Int>(random() % std::max<Int>(limit, 1));
  };
  DbfWriter table(folder / kImportTable, supplier_intake().columns.all());
  const Int invoices = shape.lines / shape.lines_per_invoice;
  for (Int invoice = 1; invoice <= invoices; ++invoice) {
    const std::string supplier =
        fmt::format("P{:06}", below(shape.lines / shape.lines_per_supplier));
    // Spreads the invoices over the year in order: of 100, the first falls on 1 January and the
    // last 360 days later.
    const Date fecha = Date(2026, 1, 1) + (invoice - 1) * 364 / invoices;
    for (Int line = 0; line < shape.lines_per_invoice; ++line) {
      const Int article = below(shape.lines / shape.lines_per_article);
      // Braces evaluate their values from left to right, which fixes the order of the random
      // draws.
      table.add({fmt::format("F-{}", invoice), supplier, "3P", fecha, true, "PEDIDO SEMANAL",
                 fmt::format("ART{:07}", article), fmt::format("PIÑÓN DE ACERO Nº {}", article),
                 1 + article % 3, (1 + below(20'000)) * 0.01_d, 5 * below(4), 1 + below(50),
                 shape.with_notes ? std::to_string(invoice) : ""});
    }
  }
  table.commit();
}

void add_payment_method(Database& db) {
  const std::string company(kFirstCompany);
  db.insert(fpago, {fpago.empresa = company, fpago.numero = "3P"});
  // Three instalments, due after 0, 30 and 60 days.
  for (const Int k : {0, 1, 2}) {
    db.insert(linpago,
              {linpago.empresa = company, linpago.numero = "3P", linpago.linea = k + 1,
               linpago.porcentaje = 33.33_d, linpago.dias = 30 * k,
               linpago.cobrado = k == 0 ? "S" : "N", linpago.recibido = k == 2 ? "S" : "N"});
  }
}

}  // namespace compras::bench

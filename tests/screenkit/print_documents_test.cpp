#include "screenkit/printing/print_documents.h"

#include <gmock/gmock.h>

#include "schema/company.h"
#include "schema/purchases.h"
#include "screenkit/printing/shipped_formats.h"
#include "support/books.h"
#include "support/outside_readers.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::AllOf;
using testing::HasSubstr;

struct PrintDocuments : testing::Test, Books {
  PrintDocuments() {
    s.desktop = &stage.desktop;
    install_formats(s);
  }
  Stage stage;
};

TEST_F(PrintDocuments, AnInvoiceOfManyLinesRunsOverPagesWithItsTotalsAtTheEnd) {
  // Forty lines: k boxes of A1 at 2,50, so 2,50 × 820 = 2.050,00, and 21 % of it 430,50.
  for (Int k = 1; k <= 40; ++k) {
    add(lineaent,
        {lineaent.serie = "A", lineaent.numero = 7, lineaent.linea = k, lineaent.raiz = "A1",
         lineaent.descripcio = "TORNILLO " + std::to_string(k), lineaent.cantidad = Decimal(k),
         lineaent.a_pre_s = 2.5_d, lineaent.a_tot_l = Decimal(k) * 2.5_d, lineaent.en_euro = true});
  }
  add(entrada, {entrada.serie = "A", entrada.numero = 7, entrada.proveedo = "P1",
                entrada.refer = "F-2026/88", entrada.fecha = Date(2026, 3, 2), entrada.pago = "30",
                entrada.en_euro = true, entrada.a_suma[0] = 2050, entrada.a_base[0] = 2050,
                entrada.a_iva[0] = 430.5_d, entrada.a_total = 2480.5_d, entrada.total = 2480.5_d});

  const Messages said = stage.play("{ENTER}{ENTER}", [&] { imp_ent(s, "A", 7); });
  ASSERT_EQ(said.size(), 1U) << testing::PrintToString(said);
  const auto pdf = folder.path() / "listados" / "Factura-A-7.pdf";
  EXPECT_THAT(said[0], HasSubstr(pdf.string()));
  const auto pages = pdf_pages(pdf);
  ASSERT_GE(pages.size(), 2U);
  EXPECT_THAT(pages.front(),
              AllOf(HasSubstr("SUMINISTROS DEL EBRO"), HasSubstr("FERRETERÍA"),
                    HasSubstr("F-2026/88"), HasSubstr("TORNILLO 1 "), HasSubstr("Página 1 de")));
  EXPECT_THAT(pages.back(),
              AllOf(HasSubstr("TORNILLO 40"), HasSubstr("100,00"), HasSubstr("2.050,00"),
                    HasSubstr("430,50"), HasSubstr("2.480,50")));
}

}  // namespace
}  // namespace compras::test

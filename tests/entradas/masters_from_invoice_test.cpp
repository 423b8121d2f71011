#include <gmock/gmock.h>

#include "host/workplace.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "screenkit/jump.h"
#include "support/books.h"
#include "support/books_checker.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::ElementsAre;
using testing::IsEmpty;

/// The invoice screen with the files that its "$" and "Copiar art." buttons open.
struct MastersFromInvoice : testing::Test, Books {
  Stage stage;
  Workplace workplace{s, stage.desktop};
  BooksChecker checker{db};
};

// A new user, on a blank invoice, creates from its buttons everything that the invoice needs.
TEST_F(MastersFromInvoice, ASupplierAPaymentMethodAndArticlesMadeFromTheInvoiceAreUsedOnIt) {
  const Messages said = stage.play(
      {"{ENTER}{ENTER}",
       // One instalment of the whole, at once; the cursor goes back for the next one.
       "{CLICK crear_fp}ZF{TAB}Contado nuevo{TAB}{F2}{ENTER}",
       "Único plazo{TAB}100{TAB}0{TAB}{F2}{ENTER}",
       [&] { EXPECT_EQ(stage.focused(), "txtldescrip"); }, "{ESC}",
       "{CLICK crear_c}PNEW{TAB}Proveedor Nuevo SL{TAB}B12345678{TAB}{F2}{ENTER}{ESC}",
       "{CLICK crear_ar}ZART1{TAB}Artículo nuevo{TAB}FAM{TAB}1{TAB}7,5{TAB}{F2}{ENTER}"
       "{ESC}",
       // The header, with both typed in.
       "{CLICK cliente}PNEW{ENTER}F-NEW{ENTER}{ENTER}{CLICK pago}ZF{ENTER}",
       [&] {
         EXPECT_EQ(stage.shown("cnombre"), "Proveedor Nuevo SL");
         EXPECT_EQ(stage.shown("fpnombre"), "Contado nuevo");
       },
       "{ENTER}{ENTER}{ENTER}{ENTER}",
       // Two units of the new article, and a copy of it under another code for the next line.
       "{ENTER}ZART1{ENTER}2{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", "{ENTER}ZART1{ENTER}",
       "{CLICK Copiar art.}", [&] { EXPECT_EQ(stage.shown("txtdescrip"), "Artículo nuevo"); },
       "ZART2{TAB}Copia del nuevo{TAB}{F2}{ENTER}{ESC}",
       "{CLICK raiz}ZART2{ENTER}3{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", "{ESC}"},
      [&] { run_program(s, "entradas"); });

  EXPECT_THAT(said,
              ElementsAre("¿Salvar este registro?", "¿Salvar las Líneas?", "¿Salvar este registro?",
                          "¿Salvar este registro?", "¿Salvar esta línea?", "¿Salvar este registro?",
                          "¿Salvar esta línea?"));
  EXPECT_THAT(
      rows_of(db, {proveedo.nombre, proveedo.cif, proveedo.en_eurodf}, proveedo.codigo == "PNEW"),
      ElementsAre("Proveedor Nuevo SL|B12345678|1"));
  EXPECT_THAT(rows_of(db, {articulo.raiz, articulo.descrip, articulo.familia, articulo.prec_coste},
                      articulo.raiz == "ZART1" || articulo.raiz == "ZART2"),
              ElementsAre("ZART1|Artículo nuevo|FAM|7.5", "ZART2|Copia del nuevo|FAM|7.5"));
  EXPECT_THAT(rows_of(db, {cod_art.codigo, cod_art.raiz}, cod_art.tipo_cod == "C"),
              testing::IsSupersetOf({"ZART1|ZART1", "ZART2|ZART2"}));
  EXPECT_THAT(
      rows_of(db, {linpago.linea, linpago.porcentaje, linpago.dias}, linpago.numero == "ZF"),
      ElementsAre("1|100|0"));

  // 2 × 7,50 and 3 × 7,50 at 21 %.
  EXPECT_THAT(rows_of(db, {entrada.proveedo, entrada.refer, entrada.pago, entrada.en_euro,
                           entrada.base[0], entrada.total}),
              ElementsAre("PNEW|F-NEW|ZF|1|37.5|45.38"));
  EXPECT_THAT(rows_of(db, {lineaent.raiz, lineaent.cantidad, lineaent.a_pre, lineaent.a_tot_l}),
              ElementsAre("ZART1|2|7.5|15", "ZART2|3|7.5|22.5"));
  EXPECT_THAT(rows_of(db, {lindeu2.importe}), ElementsAre("45.38"));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

}  // namespace
}  // namespace compras::test

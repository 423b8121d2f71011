#include "entradas/invoice_screen.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "host/workplace.h"
#include "schema/administration.h"
#include "schema/articles.h"
#include "schema/company.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "screenkit/jump.h"
#include "screenkit/printing/shipped_formats.h"
#include "support/books.h"
#include "support/books_checker.h"
#include "support/outside_readers.h"
#include "support/sample_on_screen.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace schema;
using namespace std::string_literals;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// A new invoice of supplier P1 with its reference, the rest of the header as it comes; it ends
/// with the cursor on the line number.
std::string new_invoice(const std::string& refer = "F-101", const std::string& supplier = "P1") {
  std::string keys = "{ENTER}{ENTER}" + supplier + "{ENTER}" + refer + "{ENTER}{ENTER}";
  for (int field = 0; field < 14; ++field) keys += "{ENTER}";
  return keys;
}

/// A new line of `quantity` units of an article at its proposed price, saved; back on the line
/// number.
std::string new_line(const std::string& article, const std::string& quantity) {
  return "{ENTER}" + article + "{ENTER}" + quantity + "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
}

struct InvoiceScreen : testing::Test, Books {
  InvoiceScreen() { install_formats(s); }

  Messages type(std::initializer_list<Stage::Step> script) {
    return stage.play(script, [&] { run_program(s, "entradas"); });
  }

  /// Checks the books in the middle of a script. The due dates of the invoice on screen are
  /// rebuilt when it is left.
  Stage::Step sound_books(Int pending = 0) {
    return [this, pending] {
      EXPECT_THAT(checker.violations({.instalments = {{"A", pending}}}), IsEmpty());
    };
  }

  Decimal stock(const std::string& raiz) { return db.sum(exist.stock, exist.raiz == raiz); }

  Stage stage;
  Workplace workplace{s, stage.desktop};
  BooksChecker checker{db};
};

TEST_F(InvoiceScreen, AnInvoiceTypedAtSpeedIsPostedWholeOnTheWayOut) {
  const Messages said = type({new_invoice(), new_line("A1", "10"), sound_books(1),
                              new_line("A2", "4"), sound_books(1), "{ESC}"});
  EXPECT_THAT(said, ElementsAre("¿Salvar esta línea?", "¿Salvar esta línea?"));
  // 10 × 10 at 21 % and 4 × 25 at 10 %: 121 + 110.
  EXPECT_THAT(rows_of(db, {entrada.numero, entrada.base[0], entrada.iva[0], entrada.base[1],
                           entrada.iva[1], entrada.total}),
              ElementsAre("1|100|21|100|10|231"));
  EXPECT_EQ(stock("A1"), 10);
  EXPECT_EQ(stock("A2"), 4);
  // Payment method 30 of P1: one due date thirty days on, for the whole.
  EXPECT_THAT(rows_of(db, {lindeu2.numero, lindeu2.importe}), ElementsAre("1|231"));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

TEST_F(InvoiceScreen, ALineAddedAfterViewingAPostedOneLeavesThePostedOneAlone) {
  type({new_invoice(), new_line("A1", "10"), "{ESC}"});
  ASSERT_EQ(stock("A1"), 10);
  // Back to invoice 1, a look at its line 1, and a new line of 5.
  type({"{ENTER}1{ENTER}", "{CLICK linea}1{ENTER}", "{CLICK linea}0" + new_line("A1", "5"),
        sound_books(1), "{ESC}"});
  EXPECT_EQ(stock("A1"), 15);
  EXPECT_THAT(rows_of(db, {lineaent.linea, lineaent.cantidad, lineaent.uc}),
              ElementsAre("1|10|10", "2|5|5"));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

TEST_F(InvoiceScreen, ALineThatChangesArticleOrQuantityMovesItsSumsAndStock) {
  type({new_invoice(), new_line("A1", "10"), new_line("A3", "2"), "{ESC}"});
  // Line 1 becomes 3 of A2 (10 % instead of 21 %); a stored line keeps its price of 10. With the
  // 2 of A3 at 12,50 and 4 %: 30 × 1,10 + 25 × 1,04 = 59.
  type({"{ENTER}1{ENTER}", "{CLICK linea}1{ENTER}A2{ENTER}3{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}",
        sound_books(1), "{ESC}"});
  EXPECT_THAT(rows_of(db, {entrada.suma[0], entrada.suma[1], entrada.suma[2], entrada.total}),
              ElementsAre("0|30|25|59"));
  EXPECT_EQ(stock("A1"), 0);
  EXPECT_EQ(stock("A2"), 3);
  EXPECT_EQ(stock("A3"), 2);
  EXPECT_THAT(rows_of(db, {lindeu2.importe}), ElementsAre("59"));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

// The first invoice as the guide and the screen's help tell it, key by key.
TEST_F(InvoiceScreen, TheFirstInvoiceGoesAsTheGuideTellsIt) {
  const auto number_is = [&](std::string number) -> Stage::Step {
    return [&, number] { EXPECT_EQ(stage.shown("numero"), number); };
  };
  // The number stays 0 through the header, and the invoice takes it with its first line.
  // After the series, the keys of `new_invoice` from the number on.
  const Messages said = type({"{ENTER}", number_is("0"), new_invoice().substr(7), number_is("0"),
                              new_line("A1", "10"), number_is("1"), "{ESC}"});
  EXPECT_THAT(said, ElementsAre("¿Salvar esta línea?"));

  const auto pdf = folder.path() / "listados" / "Factura-A-1.pdf";
  EXPECT_THAT(
      type({"{ENTER}1{ENTER}{CTRL+F2}{ENTER}", "{ALT+O}",
            [&] { EXPECT_EQ(stage.title(), "TOTALES"); }, "{ESC}{ALT+P}{ENTER}{ENTER}", "{ESC}"}),
      ElementsAre("¿Borrar la ficha con sus lineas?", HasSubstr(pdf.string())));
  EXPECT_THAT(rows_of(db, {entrada.numero}), ElementsAre("1"));  // No was the answer proposed.
  type({"{ENTER}1{ENTER}{CTRL+F2}S", "{ESC}"});
  EXPECT_THAT(rows_of(db, {entrada.numero}), IsEmpty());
}

TEST_F(InvoiceScreen, GoingToAnotherInvoiceFirstRepostsTheOneThatWasLeft) {
  type({new_invoice(), new_line("A1", "10"), "{ESC}"});
  // Invoice 2 gets a line, and the user moves back to the first one at once.
  type({new_invoice("F-102"), new_line("A2", "4"), "{CLICK refer}{CTRL+F11}", sound_books(),
        [&] { EXPECT_EQ(stage.shown("numero"), "1"); }, "{ESC}"});
  EXPECT_THAT(rows_of(db, {lindeu2.numero, lindeu2.importe}), ElementsAre("1|121", "2|110"));
}

TEST_F(InvoiceScreen, AnInvoiceWithAPaymentByHandIsNotDeleted) {
  type({new_invoice(), new_line("A1", "10"), "{ESC}"});
  add(pagos, {pagos.numero = 1, pagos.serie = "A", pagos.factura = 1, pagos.importe_c = 50,
              pagos.cliente = "P1", pagos.automatico = "N", pagos.en_euro = true});
  db.update(entrada, {entrada.pagado = 50}, entrada.numero == 1);
  checker.accept_opening_balances();
  const Messages said = type({"{ENTER}1{ENTER}", "{CTRL+F2}{CLICK Si}", "{ESC}"});
  EXPECT_THAT(said, ElementsAre("Hay pagos de esta factura", "¿Borrar la ficha con sus lineas?",
                                "HAY PAGOS DE ESTA FACTURA", "NO SE PERMITE BORRAR ESTE REGISTRO"));
  EXPECT_THAT(rows_of(db, {entrada.numero}), ElementsAre("1"));
  EXPECT_THAT(rows_of(db, {lindeu2.importe}), ElementsAre("121"));
  EXPECT_EQ(stock("A1"), 10);
}

TEST_F(InvoiceScreen, ARiskWarningOutlivesTheRepostAndTheBooksHoldInPesetasToo) {
  // P2's limit is 20.000; 2.000 boxes at 10, less its 5 % and 2 %, and 21 % of VAT, pass it.
  Messages said = type({new_invoice("F-9", "P2"), new_line("A1", "2000"), "{ESC}"});
  EXPECT_THAT(said, testing::Contains(testing::HasSubstr("Supera el riesgo permitido")));
  EXPECT_THAT(checker.violations(), IsEmpty());

  // The invoice in pesetas, and back in euros.
  const auto in_pesetas = [&](bool pesetas) {
    return [&, pesetas] {
      EXPECT_EQ(stage.enabled("pta"), pesetas);
      EXPECT_THAT(rows_of(db, {entrada.en_euro}), ElementsAre(pesetas ? "0" : "1"));
      EXPECT_THAT(rows_of(db, {lineaent.en_euro}), ElementsAre(pesetas ? "0" : "1"));
    };
  };
  type({"{ENTER}1{ENTER}", "{CTRL+E}{CLICK Si}", sound_books(), in_pesetas(true),
        "{CTRL+E}{CLICK Si}", sound_books(), in_pesetas(false), "{ESC}"});
  EXPECT_THAT(rows_of(db, {entrada.total}), ElementsAre("22506"));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

TEST_F(InvoiceScreen, ThePaymentMethodListReachesTheMethodsBeforeTheProposedOne) {
  // P2 proposes 3060; 30 comes before it.
  type({"{ENTER}{ENTER}P2{ENTER}{CLICK pago}{F4}{UP}{ENTER}",
        [&] { EXPECT_EQ(stage.shown("pago"), "30"); }, "{ESC}"});
}

TEST_F(InvoiceScreen, WithoutTheRightsThereIsNoPrintingAndNoChangingOfAttachments) {
  type({new_invoice(), new_line("A1", "10"), "{ESC}"});
  const auto rights = [&](bool consulta) {
    db.erase(derechos, {});
    add(derechos,
        {derechos.usuario = "ADM", derechos.programa = "ENTRADAS", derechos.permiso = true,
         derechos.altas = true, derechos.bajas = true, derechos.consulta = consulta});
  };
  rights(false);
  EXPECT_THAT(type({"{CLICK Imprimir}{ESC}"}),
              ElementsAre("NO TIENE PERMISO PARA CONSULTAR REGISTROS"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "listados"));
  // The last purchases and the due dates are stored invoices too.
  for (const char* keys : {"{ENTER}{ENTER}P1{ENTER}{CLICK Ult compra}", "{CLICK Deudas}"}) {
    SCOPED_TRACE(keys);
    const Messages refused =
        type({keys, [&] { EXPECT_EQ(stage.title(), "FACTURAS DE PROVEEDOR"); }, "{ESC}"});
    EXPECT_THAT(refused, ElementsAre("NO TIENE PERMISO PARA CONSULTAR REGISTROS"));
  }

  rights(true);
  const Messages said = type({"{ENTER}1{ENTER}{CTRL+N}nota{TAB}{ENTER}", "{ESC}"});
  EXPECT_THAT(said, testing::Contains("NO PUEDE MODIFICAR REGISTROS"));
  EXPECT_THAT(rows_of(db, {entrada.memo}), ElementsAre(""));
  // A project is written into the stored invoice at once: it is refused before it is asked for.
  for (const char* project : {"{CLICK bcccabecera}", "{CLICK linea}1{ENTER}{CLICK bcclinea}"}) {
    SCOPED_TRACE(project);
    const Messages refused =
        type({"{ENTER}1{ENTER}", project,
              [&] { EXPECT_EQ(stage.title(), "FACTURAS DE PROVEEDOR"); }, "{ESC}"});
    EXPECT_THAT(refused, ElementsAre("NO PUEDE MODIFICAR REGISTROS"));
  }
}

TEST_F(InvoiceScreen, ATerminalsRecordsBecomeLinesAfterTheLastOneAndArePostedByTheRepost) {
  configure("DVCLIENTE", "TOLVIN");
  type({new_invoice(), new_line("A1", "10"), "{ESC}"});
  // Two records of A1 at its cost of 10, 250 by 120 cm: 3 × 2,5 × 1,2 × 10 = 90 and 60; and one of
  // an article that the company lacks, with a polished finish, which is created without a cost.
  const std::string a1 = "A1" + std::string(15, ' ');
  std::ofstream(folder.path() / "DATOS.PTL")
      << a1 << "\r\n250120\r\n3\r\n"
      << a1 << "\r\n250120\r\n2\r\n"
      << "ZZFAM010201" << std::string(6, ' ') << "\r\n100100\r\n4\r\n";
  type({"{ENTER}1{ENTER}{CLICK Especial}", "{CLICK ok}", sound_books(), "{ESC}"});

  EXPECT_THAT(rows_of(db, {lineaent.linea, lineaent.raiz, lineaent.cantidad, lineaent.total_l}),
              ElementsAre("1|A1|10|100", "2|A1|3|90", "3|A1|2|60", "4|ZZFAM010201|4|0"));
  EXPECT_THAT(rows_of(db, {articulo.tipo_iva, articulo.descrip}, articulo.raiz == "ZZFAM010201"),
              ElementsAre("3| 020 MM PULIDO"));
  EXPECT_THAT(rows_of(db, {entrada.suma[0], entrada.total}), ElementsAre("250|302.5"));
  EXPECT_EQ(stock("A1"), 15);
  EXPECT_THAT(checker.violations(), IsEmpty());
}

TEST_F(InvoiceScreen, ATerminalFileWithABadRecordIsRefusedWholeWithTheRecordsNumber) {
  configure("DVCLIENTE", "TOLVIN");
  type({new_invoice(), new_line("A1", "10"), "{ESC}"});
  const Int articles = db.count(articulo);
  const std::string good = "A1\r\n250120\r\n3\r\n";
  const struct {
    std::string second;  ///< The record after a good one.
    std::string said;
    std::string file = "DATOS.PTL: ";  ///< Named where a record is read.
  } cases[] = {
      {"A1\r\n250120\r\n", "Hay un registro incompleto"},
      {"ZZ\x01"
       "FAM010201\r\n100100\r\n4\r\n",
       "El registro 2 tiene caracteres no válidos en el artículo"},
      {"ZZFAM01"s + '\0' + "201\r\n100100\r\n4\r\n",
       "El registro 2 tiene caracteres no válidos en el artículo"},
      {"A1\r\n250120\r\n" + std::string(38, '9') + "\r\n",
       "El registro 2 tiene una cantidad demasiado grande"},
      // Too long to be read exactly, which is no reason to take it for 0.
      {"A1\r\n250120\r\n" + std::string(201, '9') + "\r\n",
       "El registro 2 tiene una cantidad demasiado grande"},
      // 9.999.999.999 boxes of 2,5 by 1,2 at 10 are 299.999.999.970, which no line total holds.
      {"A1\r\n250120\r\n9999999999\r\n", "El registro 2 da una línea de importe demasiado grande"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    std::ofstream(folder.path() / "DATOS.PTL", std::ios::binary) << good << c.second;
    const Messages said = type({"{ENTER}1{ENTER}{CLICK Especial}", "{CLICK ok}", "{ESC}"});
    EXPECT_THAT(said, ElementsAre(AllOf(StartsWith("ERROR FICHERO DEL TERMINAL PORTATIL / "),
                                        EndsWith(c.file + c.said))));
    EXPECT_EQ(db.count(lineaent), 1);
    EXPECT_EQ(db.count(articulo), articles);
    EXPECT_EQ(stock("A1"), 10);
  }

  // What is not a number counts as 0.
  std::ofstream(folder.path() / "DATOS.PTL") << good << "A1\r\n25O120\r\nmuchas\r\n";
  EXPECT_THAT(type({"{ENTER}1{ENTER}{CLICK Especial}", "{CLICK ok}", "{ESC}"}), IsEmpty());
  EXPECT_THAT(rows_of(db, {lineaent.linea, lineaent.cantidad, lineaent.largo, lineaent.ancho}),
              ElementsAre("1|10|1|1", "2|3|2.5|1.2", "3|0|0.25|1.2"));
  EXPECT_EQ(stock("A1"), 13);
  EXPECT_THAT(checker.violations(), IsEmpty());
}

TEST_F(InvoiceScreen, AForeignInvoiceWithImportCostsEntersTheGoodsAtTheirLandedCost) {
  // P3 sells in dollars at 0,92 and charges no VAT. 5 of A4, whose cost of 46 € is 50 $; then a
  // freight of 50 € in the import data, and the header saved with it.
  type({new_invoice("US-1", "P3"), new_line("A4", "5"),
        "{CLICK Importacion}{TAB}{TAB}50{TAB}{CLICK Aceptar}{CLICK refer}{F2}{ENTER}",
        sound_books(1), "{ESC}"});
  EXPECT_THAT(rows_of(db, {entrada.divisa, entrada.a_total, entrada.total, entrada.gasto[0]}),
              ElementsAre("USD|250|230|50"));
  // 230 € of goods and 50 € of freight: 280 €, 56 € a unit.
  EXPECT_THAT(rows_of(db, {arti2.e_vidau, arti2.e_vidap, arti2.costemed}), ElementsAre("5|280|56"));
  // Payment method 3P: three thirds of 230 €, the last one taking the cent left over.
  EXPECT_THAT(rows_of(db, {lindeu2.importe}), ElementsAre("76.66", "76.66", "76.68"));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

TEST_F(InvoiceScreen, PrintingTheShownInvoiceFirstPostsIt) {
  const Messages said = type({new_invoice(), new_line("A1", "10"), "{CLICK Imprimir}{ENTER}{ENTER}",
                              sound_books(), "{ESC}"});
  const auto pdf = folder.path() / "listados" / "Factura-A-1.pdf";
  EXPECT_THAT(said, testing::Contains(testing::HasSubstr(pdf.string())));
  EXPECT_THAT(pdf_pages(pdf), ElementsAre(testing::AllOf(testing::HasSubstr("F-101"),
                                                         testing::HasSubstr("TOTAL 121,00"))));
}

TEST_F(InvoiceScreen, ALineWhoseDescriptionRunsOverPagesCarriesItsAmountOnEachOfThem) {
  type({new_invoice(), new_line("A1", "10"), "{ESC}"});
  std::string description;
  for (int word = 1; word <= 1500; ++word) description += "palabra" + std::to_string(word) + " ";
  db.update(lineaent, {lineaent.descripcio = description}, {});
  type({"{ENTER}1{ENTER}{CLICK Imprimir}{ENTER}{ENTER}", "{ESC}"});
  const auto pages = pdf_pages(folder.path() / "listados" / "Factura-A-1.pdf");
  ASSERT_GT(pages.size(), 2U);
  for (std::size_t page = 0; page + 1 < pages.size(); ++page) {
    EXPECT_THAT(pages[page], testing::HasSubstr("Suma y sigue 100,00")) << page;
  }
  EXPECT_THAT(pages.back(),
              testing::AllOf(testing::HasSubstr("palabra1500"), testing::HasSubstr("TOTAL 121,00"),
                             Not(testing::HasSubstr("Suma y sigue"))));
}

TEST_F(InvoiceScreen, AnInvoiceTurnedIntoPesetasIsAsIfTypedInThemAndPrintsWholePesetas) {
  // 10 boxes at 23,31 €. At 166,386 a price of 3.878,45766 pesetas, which the price field would
  // take as 3.878,4577: 38.784,577 for the line, a base of 38.785, 8.145 of VAT and 46.930 in all.
  type({new_invoice(), "{ENTER}A1{ENTER}10{ENTER}{ENTER}23,31{ENTER}{ENTER}{ENTER}", "{ESC}"});
  type({"{ENTER}1{ENTER}", "{CTRL+E}{CLICK Si}", "{CLICK Imprimir}{ENTER}{ENTER}", "{ESC}"});
  EXPECT_THAT(rows_of(db, {lineaent.a_pre_s, lineaent.a_tot_l, lineaent.total_l}),
              ElementsAre("3878.4577|38784.577|38784.577"));
  EXPECT_THAT(rows_of(db, {entrada.a_suma[0], entrada.a_base[0], entrada.a_total}),
              ElementsAre("38784.577|38785|46930"));
  const auto pages = pdf_pages(folder.path() / "listados" / "Factura-A-1.pdf");
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_THAT(pages[0], testing::AllOf(testing::HasSubstr("10 3.878 38.785 / "),
                                       testing::HasSubstr("38.785 0 0 38.785 21 8.145 / "),
                                       testing::HasSubstr("TOTAL 46.930")));

  // Back in euros the price is 23,31 again, to the cent.
  type({"{ENTER}1{ENTER}", "{CTRL+E}{CLICK Si}", "{ESC}"});
  EXPECT_THAT(rows_of(db, {lineaent.a_pre_s, lineaent.a_tot_l}), ElementsAre("23.31|233.1"));
  EXPECT_THAT(rows_of(db, {entrada.a_total}), ElementsAre("282.05"));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

TEST_F(InvoiceScreen, WhereTotalsAreTypedTheConversionKeepsTheTotalAsTyped) {
  // 3 boxes for 10,01 €: 1.665,52386 pesetas, which the total field would take as 1.665,5239, and
  // a price of a third of that.
  configure("DVCLIENTE", "FENDA");
  type({new_invoice(), "{ENTER}A1{ENTER}3{ENTER}{ENTER}10,01{ENTER}{ENTER}", "{ESC}"});
  EXPECT_THAT(rows_of(db, {lineaent.a_pre_s, lineaent.a_tot_l}), ElementsAre("3.3366666667|10.01"));
  type({"{ENTER}1{ENTER}", "{CTRL+E}{CLICK Si}", "{ESC}"});
  EXPECT_THAT(rows_of(db, {lineaent.a_pre_s, lineaent.a_pre, lineaent.a_tot_l}),
              ElementsAre("555.1746333333|555.1746333333|1665.5239"));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

TEST_F(InvoiceScreen, ChangingCompanyPostsTheInvoiceLeftAndNumbersInTheNewOne) {
  add(empresa, {empresa.empresa = "0002", empresa.nombre = "SEGUNDA, S.A.", empresa.serie = "A"});
  add(proveedo, {proveedo.empresa = "0002", proveedo.codigo = "P1", proveedo.nombre = "OTRO"});
  // Invoice 1 of 0001 is left pending; the company list comes with 0001 highlighted.
  type({new_invoice(), new_line("A1", "10"), "{F9}{DOWN}{ENTER}",
        [&] {
          EXPECT_EQ(s.empresa_actual, "0002");
          EXPECT_EQ(stage.shown("numero"), "0");
          EXPECT_THAT(checker.violations(), IsEmpty());
        },
        "{ESC}"});
  EXPECT_THAT(rows_of(db, {lindeu2.empresa, lindeu2.importe}), ElementsAre("0001|121"));
}

TEST_F(InvoiceScreen, AnInvoiceServesItsOrderAndGivesItBackLineByLine) {
  add_purchase_order();
  checker.accept_opening_balances();
  const Figures start = checker.figures();
  // Invoice A/1 as the program that made it from the order left it, not posted yet.
  add(entrada, {entrada.serie = "A", entrada.numero = 1, entrada.proveedo = "P1",
                entrada.pago = "30", entrada.pedido = 5, entrada.en_euro = true});
  add(lineaent, {lineaent.serie = "A", lineaent.numero = 1, lineaent.linea = 1,
                 lineaent.raiz = "A1", lineaent.almacen = "1", lineaent.cantidad = 8,
                 lineaent.precio_sin = 10, lineaent.precio = 10, lineaent.a_pre_s = 10,
                 lineaent.a_pre = 10, lineaent.lineaped = 1, lineaent.en_euro = true});
  const auto order_and_stock = [&] {
    return std::pair{rows_of(db, {lineacom.servido}),
                     rows_of(db, {exist.stock, exist.stock_pedi}, exist.raiz == "A1")};
  };

  type(
      {"{ENTER}1{ENTER}{CLICK linea}1{ENTER}{ENTER}8{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", "{ESC}"});
  EXPECT_EQ(order_and_stock(),
            std::pair(std::vector<std::string>{"8"}, std::vector<std::string>{"8|12"}));
  EXPECT_THAT(checker.violations(), IsEmpty());

  type({"{ENTER}1{ENTER}{CLICK linea}1{ENTER}{CTRL+F2}{CLICK Si}", sound_books(1), "{ESC}"});
  EXPECT_EQ(order_and_stock(),
            std::pair(std::vector<std::string>{"0"}, std::vector<std::string>{"0|20"}));
  type({"{ENTER}1{ENTER}{CTRL+F2}{CLICK Si}", "{ESC}"});
  EXPECT_EQ(checker.figures(), start);
  EXPECT_THAT(checker.violations(), IsEmpty());
}

TEST_F(InvoiceScreen, TheSpecialButtonOfAnInstallationFillsAHeaderColumnThatTheNextSaveStores) {
  type({new_invoice(), new_line("A1", "10"), "{ESC}"});
  // At GRANIVOS: the purchase account.
  configure("DVCLIENTE", "GRANIVOS");
  type({"{ENTER}1{ENTER}{CLICK Especial}600000001{ENTER}{ENTER}",
        [&] { EXPECT_THAT(rows_of(db, {entrada.cuenta_c}), ElementsAre("")); },
        "{CLICK refer}{F2}{ENTER}", "{ESC}"});
  EXPECT_THAT(rows_of(db, {entrada.cuenta_c}), ElementsAre("600000001"));

  // With MODULOES: the supply date, from which the due date is worked: 15/01 + 30 days.
  configure("DVCLIENTE", "");
  configure("MODULOES", "SI");
  type({"{ENTER}1{ENTER}{CLICK Especial}150126{ENTER}{ENTER}{CLICK refer}{F2}{ENTER}", "{ESC}"});
  EXPECT_THAT(rows_of(db, {entrada.fecha_ef}), ElementsAre("2026-01-15"));
  EXPECT_THAT(rows_of(db, {lindeu2.dias}), ElementsAre("2026-02-14"));
  EXPECT_THAT(checker.violations(), IsEmpty());

  // At TOLVIN too: a header not saved yet gets no terminal's lines, and still its supply date.
  configure("DVCLIENTE", "TOLVIN");
  const Messages said = type({"{ENTER}{ENTER}P1{ENTER}F-102{ENTER}{CLICK Especial}",
                              "010226{ENTER}{ENTER}{CLICK refer}{F2}{ENTER}", "{ESC}"});
  EXPECT_THAT(said, testing::Contains(
                        "Tiene que tener creada la cabecera de la factura y mostrada en pantalla"));
  EXPECT_THAT(rows_of(db, {entrada.refer, entrada.fecha_ef}),
              ElementsAre("F-101|2026-01-15", "F-102|2026-02-01"));
}

TEST_F(InvoiceScreen, DeletingAnInvoiceTakesItsDueDatesAndStockWithIt) {
  type({new_invoice(), new_line("A1", "10"), "{ESC}"});
  type({"{ENTER}1{ENTER}", "{CTRL+F2}{CLICK Si}", sound_books(), "{ESC}"});
  EXPECT_FALSE(db.exists(entrada));
  EXPECT_FALSE(db.exists(lineaent));
  EXPECT_FALSE(db.exists(lindeu2));
  EXPECT_EQ(stock("A1"), 0);
  EXPECT_THAT(checker.violations(), IsEmpty());
}

/// Where the books are, and on a server whether the recompute process posts beside it.
struct BooksAt {
  StorageMode mode;
  bool recompute_process = false;
};

/// The invoice screen on the sample company, wherever the books are.
struct InvoiceScreenInEveryMode : testing::TestWithParam<BooksAt>, SampleOnScreen {
  InvoiceScreenInEveryMode() : SampleOnScreen(GetParam().mode, GetParam().recompute_process) {}

  /// What the books hold after each script.
  std::vector<Figures> type_all(const std::vector<std::string>& scripts) {
    std::vector<Figures> figures;
    for (const std::string& script : scripts) {
      const Messages said = stage.play(script, [&] { run_program(s, "entradas"); });
      figures.push_back(BooksChecker(books()).figures());
      EXPECT_THAT(BooksChecker(books()).violations(), IsEmpty()) << script;
    }
    return figures;
  }
};

TEST_P(InvoiceScreenInEveryMode, TheSameKeysGiveTheSameBooks) {
  const std::vector<std::string> scripts = {
      new_invoice() + new_line("A1", "10") + new_line("A2", "4") + "{ESC}",
      "{ENTER}1{ENTER}{CLICK linea}1{ENTER}A3{ENTER}3{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ESC}",
      "{ENTER}1{ENTER}{CLICK linea}2{ENTER}{CTRL+F2}{CLICK Si}{ESC}",
      "{ENTER}1{ENTER}{CTRL+F2}{CLICK Si}{ESC}",
  };
  static std::vector<Figures> local_figures;
  const std::vector<Figures> figures = type_all(scripts);
  ASSERT_EQ(figures.size(), scripts.size());
  EXPECT_FALSE(figures[0].empty());
  EXPECT_TRUE(figures.back().empty());
  if (GetParam().mode == StorageMode::local) {
    local_figures = figures;
  } else {
    ASSERT_FALSE(local_figures.empty()) << "the local run comes first";
    for (std::size_t step = 0; step < scripts.size(); ++step) {
      EXPECT_EQ(figures[step], local_figures[step]) << "after " << scripts[step];
    }
  }
}

TEST_P(InvoiceScreenInEveryMode, AnInvoiceInTheOtherCurrencyIsTakenOutToTheLastDigit) {
  // P2 pays in two bills of 50 %, which together take the whole invoice out of its bucket "F".
  const struct {
    const char* books;
    bool invoice_in_euros;
    const char* boxes;
  } cases[] = {
      {"E", false, "1"}, {"E", false, "3"}, {"E", false, "37"}, {"P", true, "1"}, {"P", true, "7"},
  };
  for (const auto& [currency, invoice_in_euros, boxes] : cases) {
    SCOPED_TRACE(fmt::format("books in {}, {} boxes", currency, boxes));
    books().update(empresa, {empresa.defecto = currency}, {});
    books().update(proveedo, {proveedo.en_eurodf = invoice_in_euros}, proveedo.codigo == "P2");
    const Figures before = BooksChecker(books()).figures();

    stage.play(new_invoice("F-1", "P2") + new_line("A1", boxes) + "{ESC}",
               [&] { run_program(s, "entradas"); });
    ASSERT_THAT(rows_of(books(), {entrada.en_euro}), ElementsAre(invoice_in_euros ? "1" : "0"));
    EXPECT_THAT(rows_of(books(), {pro2.riesgo_f}, pro2.codigo == "P2"), ElementsAre("0"));
    EXPECT_THAT(BooksChecker(books()).violations(), IsEmpty());

    const std::string numero = rows_of(books(), {entrada.numero}).at(0);
    stage.play("{ENTER}" + numero + "{ENTER}{CTRL+F2}{CLICK Si}{ESC}",
               [&] { run_program(s, "entradas"); });
    EXPECT_FALSE(books().exists(entrada));
    EXPECT_EQ(BooksChecker(books()).figures(), before);
  }
}

TEST_P(InvoiceScreenInEveryMode, TakesASupplierWhoseCodeAnotherProgramFilledWithBlanks) {
  if (GetParam().mode == StorageMode::local) {
    GTEST_SKIP() << "only other programs on the server write such codes";
  }
  sql::Connection& other_program = books().connection();
  ASSERT_TRUE(
      other_program.run("INSERT INTO proveedo (empresa, codigo, nombre, pago)"
                        " VALUES ('0001', 'PB        ', 'PB', '30')"));
  ASSERT_TRUE(other_program.commit());

  const Messages said = stage.play(new_invoice("F-PB", "PB") + new_line("A1", "2") + "{ESC}",
                                   [&] { run_program(s, "entradas"); });
  EXPECT_THAT(said, Not(Contains(HasSubstr("NO EXISTENTE"))));
  EXPECT_THAT(rows_of(books(), {entrada.proveedo, entrada.refer}), ElementsAre("PB|F-PB"));
  EXPECT_THAT(rows_of(books(), {proveedo.nombre}, proveedo.codigo == "PB"), ElementsAre("PB"));
  EXPECT_THAT(BooksChecker(books()).violations(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, InvoiceScreenInEveryMode,
                         testing::Values(BooksAt{StorageMode::local},
                                         BooksAt{StorageMode::transact_sql},
                                         BooksAt{StorageMode::oracle},
                                         BooksAt{StorageMode::transact_sql, true},
                                         BooksAt{StorageMode::oracle, true}),
                         [](const testing::TestParamInfo<BooksAt>& books) {
                           return std::to_string(static_cast<int>(books.param.mode)) +
                                  (books.param.recompute_process ? "_recompute_process" : "");
                         });

/// The invoice screen of a client whose server is across a network, where every statement costs
/// a round trip. The server's log tells what the client's line to it carried.
struct InvoiceScreenOnAServer : testing::Test {
  /// What went along the line since the last time this was asked.
  ScratchDatabase::Logged since_last() {
    ScratchDatabase::Logged logged = server.logged_since(log_end_, process_);
    log_end_ = server.log_end();
    return logged;
  }

  Stage::Step record(ScratchDatabase::Logged& into) {
    return [&] { into = since_last(); };
  }

  TestServer server;
  const bool logging_ = (server.log_statements(), true);
  // The client's own statements: the posting that follows its commits is not its work.
  ServerClient client{server, StorageMode::transact_sql, Recomputing::no};
  Session& s = client.s;
  const Int process_ = as<Int>(client.wire.run("SELECT @@SPID").scalar());
  std::size_t log_end_ = server.log_end();
  Stage stage;
  Workplace workplace{s, stage.desktop};
};

TEST_F(InvoiceScreenOnAServer, SavingALineAndLeavingTheInvoiceTakeAHandfulOfStatements) {
  ScratchDatabase::Logged typed, saved, left;
  stage.play({new_invoice(), new_line("A1", "10"), "{ENTER}A2{ENTER}4{ENTER}{ENTER}{ENTER}{ENTER}",
              record(typed), "{ENTER}", record(saved), "{ESC}", record(left)},
             [&] { run_program(s, "entradas"); });
  ASSERT_THAT(rows_of(server.books(), {lineaent.raiz}), ElementsAre("A1", "A2"));

  // Rows are read whole, and a statement is prepared once for as long as the connection lasts.
  std::multiset<std::string> prepared;
  for (const auto* logged : {&typed, &saved, &left}) {
    prepared.insert(logged->prepared.begin(), logged->prepared.end());
    for (const std::string& statement : logged->statements) {
      EXPECT_THAT(statement, Not(testing::ContainsRegex(R"(^SELECT "\w+" FROM)")));
    }
  }
  for (const std::string& statement : prepared)
    EXPECT_EQ(prepared.count(statement), 1) << statement;
  EXPECT_LE(saved.statements.size(), 13u) << join(saved.statements, "\n");
  EXPECT_LE(left.statements.size(), 7u) << join(left.statements, "\n");
}

// A save checks the rows that it relies on against the server in one exchange, and reads the
// header, supplier and payment method back in another; a row that another program deleted
// meanwhile is then looked up alone, and the save refused.
TEST_F(InvoiceScreenOnAServer, ASaveChecksWhatItReliesOnInOneExchange) {
  ScratchDatabase::Logged typed, checked, saved;
  const auto reading = [](const ScratchDatabase::Logged& logged, std::string_view table) {
    return std::ranges::count_if(logged.statements, [&](const std::string& statement) {
      return statement.find("FROM " + std::string(table)) != std::string::npos;
    });
  };
  const auto together = [](const ScratchDatabase::Logged& logged) {
    const auto found = std::ranges::find_if(logged.statements, [](const std::string& statement) {
      return statement.starts_with("SELECT * FROM PROVEEDO");
    });
    return found == logged.statements.end() ? std::string() : *found;
  };
  const Messages said = stage.play(
      {new_invoice(), new_line("A1", "10"), "{ENTER}A2{ENTER}4{ENTER}{ENTER}{ENTER}", record(typed),
       "{ENTER}", record(checked), "{ENTER}", record(saved), "{ENTER}A2{ENTER}4{ENTER}",
       [&] { server.books().erase(articulo, articulo.raiz == "A2"); }, "{ENTER}{ENTER}{ENTER}",
       "{ESC}"},
      [&] { run_program(s, "entradas"); });
  for (const std::string_view table : {"PROVEEDO", "FPAGO", "ENTRADA", "ARTICULO", "ALMACEN"}) {
    EXPECT_THAT(together(checked), HasSubstr("FROM " + std::string(table)));
    EXPECT_EQ(reading(checked, table), 1) << table << '\n' << join(checked.statements, "\n");
  }
  for (const std::string_view table : {"PROVEEDO", "FPAGO"}) {
    EXPECT_THAT(together(saved),
                AllOf(HasSubstr("FROM " + std::string(table)), HasSubstr("FROM ENTRADA")));
    EXPECT_EQ(reading(saved, table), 1) << table << '\n' << join(saved.statements, "\n");
  }
  EXPECT_THAT(said, AllOf(Contains("INTRODUZCA UN CODIGO DE ARTICULO"),
                          Contains("ESTE REGISTRO NO PUEDE SER SALVADO")));
  EXPECT_THAT(rows_of(server.books(), {lineaent.raiz}), ElementsAre("A1", "A2"));
}

// After a save the screen shows the rows as the server has them once the save is committed (its
// recompute may have changed them), not as its checks read them a moment before.
TEST_F(InvoiceScreenOnAServer, AfterASaveTheScreenShowsWhatTheServerHasThen) {
  const auto renamed_at_the_commit = [&] {
    client.wire.before("COMMIT", [&] {
      server.books().update(proveedo, {proveedo.nombre = "NOMBRE NUEVO"}, proveedo.codigo == "P1");
    });
  };
  stage.play(
      {new_invoice(), "{ENTER}A1{ENTER}10{ENTER}{ENTER}{ENTER}{ENTER}", renamed_at_the_commit,
       "{ENTER}", [&] { EXPECT_EQ(stage.shown("cnombre"), "NOMBRE NUEVO"); }, "{ESC}"},
      [&] { run_program(s, "entradas"); });
  EXPECT_THAT(rows_of(server.books(), {lineaent.raiz}), ElementsAre("A1"));
}

// A line reads its article once while it is typed, and takes its cost then, as the clerk sees it;
// its save asks the server again, and sees what another program changed meanwhile. So does the
// next line.
TEST_F(InvoiceScreenOnAServer, ALineReadsItsArticleOnceAndItsSaveReadsItAfresh) {
  const auto reads_of_a1 = [](const ScratchDatabase::Logged& logged) {
    return std::ranges::count_if(logged.statements, [](const std::string& statement) {
      return statement.find("FROM ARTICULO WHERE EMPRESA='0001' AND RAIZ='A1'") !=
             std::string::npos;
    });
  };
  ScratchDatabase::Logged before, article, quantity, saved, again;
  const auto another_cost = [&] {
    server.books().update(articulo, {articulo.prec_coste = Decimal(12)}, articulo.raiz == "A1");
  };
  stage.play({new_invoice(), "{ENTER}", record(before), "A1{ENTER}", record(article), another_cost,
              "10{ENTER}", record(quantity), [&] { EXPECT_EQ(stage.shown("a_pre_s"), "10,0000"); },
              "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", record(saved), "{ENTER}A1{ENTER}",
              record(again), [&] { EXPECT_EQ(stage.shown("a_pre_s"), "12,0000"); }, "{ESC}"},
             [&] { run_program(s, "entradas"); });
  EXPECT_EQ(reads_of_a1(article), 1) << join(article.statements, "\n");
  EXPECT_EQ(reads_of_a1(quantity), 0) << join(quantity.statements, "\n");
  EXPECT_EQ(reads_of_a1(saved), 1) << join(saved.statements, "\n");
  EXPECT_EQ(reads_of_a1(again), 1) << join(again.statements, "\n");
  EXPECT_THAT(rows_of(server.books(), {lineaent.precio_sin}), ElementsAre("10"));
}

}  // namespace
}  // namespace compras::test

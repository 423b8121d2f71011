/*
 * Plays typed keys into the purchase delivery note screen and compares the stored rows with worked
 * figures. NoteScreen runs against the test's own books, where an order and note A/1 already
 * stand; NoteScreenOnAServer types through a client and reads the result from the server's books.
 * A script mixes key strings with callbacks, which run at their place in it while the screen is
 * still open. BooksChecker looks for stored figures that disagree with the documents, between
 * steps as well as after the screen closes. Rows survive from one run to the next within a test,
 * so later scripts depend on what earlier ones saved.
 */
#include "albpro/note_screen.h"

#include <gmock/gmock.h>

#include "document/document_screen.h"
#include "host/workplace.h"
#include "schema/administration.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "schema/stock.h"
#include "screenkit/jump.h"
#include "screenkit/printing/shipped_formats.h"
#include "support/books.h"
#include "support/books_checker.h"
#include "support/outside_readers.h"
#include "support/stage.h"
#include "support/test_server.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::ElementsAre;
using testing::IsEmpty;

/// The purchase order of the sample (`add_purchase_order`), and delivery note A/1 that brings 8
/// of it.
struct NoteScreen : testing::Test, Books {
  // The checker and the stage are members, so they already exist when this body runs. The order of
  // the steps matters: the opening figures are taken once the order is in and before the note is,
  // and rows added directly are not posted by a screen.
  NoteScreen() {
    install_formats(s);

    add_purchase_order();
    checker.accept_opening_balances();
    // The books with the order placed and no note. Deleting the note and its invoice must lead
    // back to exactly these figures, so nothing of the note may be added above this line.
    start = checker.figures();

    // The note as the program that made it from the order left it: linked, its line serving the
    // order, and its goods waiting for the re-post.
    add(schema::albpro,
        {schema::albpro.serie = "A", schema::albpro.numero = 1, schema::albpro.proveedo = "P1",
         schema::albpro.pago = "30", schema::albpro.pedido = 5, schema::albpro.en_euro = true,
         schema::albpro.suma[0] = 80, schema::albpro.a_suma[0] = 80});
    add(linalbp,
        {linalbp.serie = "A", linalbp.numero = 1, linalbp.linea = 1, linalbp.raiz = "A1",
         linalbp.almacen = "1", linalbp.cantidad = 8, linalbp.precio_sin = 10, linalbp.precio = 10,
         linalbp.a_pre_s = 10, linalbp.a_pre = 10, linalbp.total_l = 80, linalbp.a_tot_l = 80,
         linalbp.lineaped = 1, linalbp.en_euro = true});
    // Direct inserts post nothing, so what the note did to the order is written by hand: of 20
    // units ordered 8 are served and 12 are still to come. The stock itself is left without the 8,
    // which enter it when the line is next saved.
    db.update(lineacom, {lineacom.servido = 8}, {});
    db.update(exist, {exist.stock_pedi = 12}, {});
  }

  /// Line 1 of the note, typed again with that quantity and saved.
  static std::string line_1(const std::string& cantidad) {
    return "{ENTER}1{ENTER}{CLICK linea}1{ENTER}{ENTER}" + cantidad +
           "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
  }

  // Runs the named program from start to finish under the script and returns the messages shown,
  // so a script has to end by leaving the screen.
  Messages type(const char* program, std::initializer_list<Stage::Step> script) {
    return stage.play(script, [&] { run_program(s, program); });
  }

  // Made as a step so that the check falls between two key strings. It catches books that are
  // wrong after a save even if closing the screen would put them right.
  Stage::Step sound_books() {
    return [this] { EXPECT_THAT(checker.violations(), IsEmpty()); };
  }

  // The first entry is the quantity served on the order line, the second is "stock|still on order"
  // for A1. With 8 of 20 arrived that reads "8" and "8|12".
  std::vector<std::string> order_and_stock() {
    std::vector<std::string> figures = rows_of(db, {lineacom.servido});
    for (const std::string& row : rows_of(db, {exist.stock, exist.stock_pedi}, exist.raiz == "A1"))
      figures.push_back(row);
    return figures;
  }

  // Declared before the workplace, which is built on its desktop; members are constructed in this
  // order and destroyed in reverse.
  Stage stage;
  Workplace workplace{s, stage.desktop};
  BooksChecker checker{db};
  Figures start;
};

// Saving the same quantity again must not count it twice: served stays at 8 and on order at 12,
// while stock rises to 8. The risk is the note's total with VAT, 80 + 21% = 96.8, and stands in
// riesgo_pf because no invoice exists yet.
TEST_F(NoteScreen, ANoteServesItsOrderAndStandsInThePendingRisk) {
  type("albpro", {line_1("8"), sound_books(), "{ESC}"});
  EXPECT_THAT(order_and_stock(), ElementsAre("8", "8|12"));
  EXPECT_THAT(rows_of(db, {pro2.riesgo_pf, pro2.riesgo_f}), ElementsAre("96.8|0"));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

// The old 8 must be taken back before the 6 go in. Served becomes 6, stock 6 and on order 20 - 6 =
// 14; the total is 60 + 21% = 72.6. Adding without reversing would leave 14 served.
TEST_F(NoteScreen, ChangingItsLineServesTheOrderAnew) {
  type("albpro", {line_1("8"), line_1("6"), sound_books(), "{ESC}"});
  EXPECT_THAT(order_and_stock(), ElementsAre("6", "6|14"));
  EXPECT_THAT(rows_of(db, {schema::albpro.total}), ElementsAre("72.6"));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

// Follows one note through invoicing, a refused deletion, the deletion of the invoice and at last
// its own. The order is fixed: a note that has been invoiced can go only after its invoice has.
TEST_F(NoteScreen, InvoicedAndDeletedEverythingIsBackAtItsStart) {
  type("albpro", {line_1("8"), "{CLICK ->Factura}{CLICK Si}", sound_books(), "{ESC}"});
  EXPECT_THAT(rows_of(db, {schema::albpro.factura}), ElementsAre("1"));
  EXPECT_THAT(rows_of(db, {entrada.numero, entrada.albaran, entrada.total}),
              ElementsAre("1|1|96.8"));
  // The goods came in with the note: the invoice moves the risk and leaves the stock alone.
  EXPECT_THAT(rows_of(db, {pro2.riesgo_pf, pro2.riesgo_f}), ElementsAre("0|96.8"));
  EXPECT_THAT(order_and_stock(), ElementsAre("8", "8|12"));

  // The invoice bills the note's goods: the note stays until the invoice lets it go.
  EXPECT_THAT(type("albpro", {"{ENTER}1{ENTER}{CTRL+F2}{CLICK Si}", sound_books(), "{ESC}"}),
              testing::Contains(testing::HasSubstr("NO SE PERMITE BORRAR ESTE REGISTRO")));
  // The refusal must leave no trace: the note still points to invoice 1, and neither the order nor
  // the stock has moved.
  EXPECT_THAT(rows_of(db, {schema::albpro.factura}), ElementsAre("1"));
  EXPECT_THAT(order_and_stock(), ElementsAre("8", "8|12"));

  // Deleting the invoice frees the note, sets its factura back to 0 and returns the 96.8 from
  // riesgo_f to riesgo_pf. Only then does the same deletion script work on the note.
  type("entradas", {"{ENTER}1{ENTER}{CTRL+F2}{CLICK Si}", sound_books(), "{ESC}"});
  EXPECT_THAT(rows_of(db, {schema::albpro.factura}), ElementsAre("0"));
  EXPECT_THAT(rows_of(db, {pro2.riesgo_pf, pro2.riesgo_f}), ElementsAre("96.8|0"));
  type("albpro", {"{ENTER}1{ENTER}{CTRL+F2}{CLICK Si}", sound_books(), "{ESC}"});
  EXPECT_EQ(checker.figures(), start);
  EXPECT_THAT(checker.violations(), IsEmpty());
}

// Each half withdraws a single right and leaves the others granted, so the message can come only
// from that right.
TEST_F(NoteScreen, WhoMayNotChangeNotesCannotInvoiceThemAndWhoMayNotConsultSeesNoPurchases) {
  // Replaces the whole table of rights, so the row of the first half does not linger beside that
  // of the second.
  const auto rights = [&](bool modifica, bool consulta) {
    db.erase(derechos, {});
    add(derechos, {derechos.usuario = "ADM", derechos.programa = "ALBPRO", derechos.permiso = true,
                   derechos.altas = true, derechos.bajas = true, derechos.modifica = modifica,
                   derechos.consulta = consulta});
  };
  // Checked right after the refused button: the title shows that no other window has opened over
  // the note.
  const auto on_the_note = [&] { EXPECT_EQ(stage.title(), "ALBARANES DE PROVEEDORES"); };
  rights(false, true);
  EXPECT_THAT(type("albpro", {"{ENTER}1{ENTER}{CLICK ->Factura}", on_the_note, "{ESC}"}),
              ElementsAre("NO PUEDE MODIFICAR REGISTROS"));
  // The message alone would not prove the refusal; the note must also be unmarked and no invoice
  // row written.
  EXPECT_THAT(rows_of(db, {schema::albpro.factura}), ElementsAre("0"));
  EXPECT_EQ(db.count(entrada), 0);

  rights(true, false);
  EXPECT_THAT(type("albpro", {"{ENTER}{ENTER}P1{ENTER}{CLICK Ult compra}", on_the_note, "{ESC}"}),
              ElementsAre("NO TIENE PERMISO PARA CONSULTAR REGISTROS"));
}

TEST_F(NoteScreen, ALinesLotFollowsItsArticleAndGoesWithTheNote) {
  // Empty series and number fields take what the screen proposes, here A/2 since A/1 exists. The
  // 13 further ENTERs pass over the rest of the header, so a field added to or removed from it
  // changes this count wherever such a script is built.
  std::string new_note = "{ENTER}{ENTER}P1{ENTER}AL-2{ENTER}{ENTER}";
  for (int field = 0; field < 13; ++field) new_note += "{ENTER}";
  // 6 boxes of L1, which is traced by lot, into lot LOTE-7/1.
  type("albpro", {new_note + "{ENTER}L1{ENTER}6{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}",
                  "LOTE-7{ENTER}1{ENTER}{ENTER}", sound_books(), "{ESC}"});
  EXPECT_THAT(rows_of(db, {lotes.serie, lotes.numero, lotes.raiz, lotes.cantidad}),
              ElementsAre("LOTE-7|1|L1|6"));
  EXPECT_THAT(rows_of(db, {linlote.seroper, linlote.numoper, linlote.lin, linlote.canti_l}),
              ElementsAre("A|2|1|6"));

  // The line becomes A2, which has no lots: the six come out of the lot.
  type("albpro",
       {"{ENTER}2{ENTER}{CLICK linea}1{ENTER}A2{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}",
        sound_books(), "{ESC}"});
  // The lot's own row stays with a quantity of 0; only the movement that linked it to the line is
  // deleted.
  EXPECT_THAT(rows_of(db, {lotes.cantidad}), ElementsAre("0"));
  EXPECT_FALSE(db.exists(linlote));

  type("albpro", {"{ENTER}2{ENTER}{CTRL+F2}{CLICK Si}", sound_books(), "{ESC}"});
  EXPECT_FALSE(db.exists(linalbp, linalbp.numero == 2));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

TEST_F(NoteScreen, AnArticleWithSerialNumbersGetsOneForEachUnit) {
  std::string new_note = "{ENTER}{ENTER}P1{ENTER}AL-2{ENTER}{ENTER}";
  for (int field = 0; field < 13; ++field) new_note += "{ENTER}";
  type("albpro", {new_note + "{ENTER}N1{ENTER}2{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}",
                  [&] { EXPECT_EQ(stage.title(), "NUMEROS DE SERIE"); }, "SN{ENTER}1{ENTER}{ENTER}",
                  "SN{ENTER}2{ENTER}{ENTER}", sound_books(), "{ESC}"});
  EXPECT_THAT(rows_of(db, {lotes.serie, lotes.numero, lotes.cantidad}),
              ElementsAre("SN|1|1", "SN|2|1"));
  EXPECT_THAT(rows_of(db, {linlote.numoper, linlote.lin, linlote.canti_l}),
              ElementsAre("2|1|1", "2|1|1"));
}

/// A new note of P1, its header as it comes; the cursor ends on the line number.
std::string new_note() {
  std::string keys = "{ENTER}{ENTER}P1{ENTER}AL-2{ENTER}{ENTER}";
  for (int field = 0; field < 13; ++field) keys += "{ENTER}";
  return keys;
}

// The three parts share note 2, which the first creates and the others extend. A setting lasts
// until it is configured again, so MODULOES is switched off before the next part; otherwise its
// extra steps would still be in force.
TEST_F(NoteScreen, EachInstallationGetsItsOwnSteps) {
  // With MODULOES, "+" asks for the loader, which the header keeps.
  configure("MODULOES", "SI");
  type("albpro", {new_note() + "{ENTER}A1{ENTER}1{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}",
                  "{CLICK mas}ANTONIO GIL{ENTER}{ENTER}{CLICK refer}{F2}{ENTER}", "{ESC}"});
  EXPECT_THAT(rows_of(db, {schema::albpro.w0cargad}, schema::albpro.numero == 2),
              ElementsAre("ANTONIO GIL"));

  // At KELDRA an article with a counter asks where the goods begin, and the counter goes on.
  configure("MODULOES", "NO");
  configure("DVCLIENTE", "KELDRA");
  db.update(articulo, {articulo.contador = true, articulo.centrada = 100}, articulo.raiz == "A2");
  // Line number 0 adds a line to an existing note instead of opening one that is there.
  type("albpro", {"{ENTER}2{ENTER}{CLICK linea}0{ENTER}A2{ENTER}5{ENTER}",
                  [&] { EXPECT_EQ(stage.title(), "CONTADOR DE TALONES"); },
                  "100{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", sound_books(), "{ESC}"});
  EXPECT_THAT(rows_of(db, {linalbp.raiz, linalbp.centrada}, linalbp.raiz == "A2"),
              ElementsAre("A2|100"));
  // The counter moves on by the quantity: starting at 100, five units leave it at 105, where the
  // next goods begin.
  EXPECT_THAT(rows_of(db, {articulo.centrada}, articulo.raiz == "A2"), ElementsAre("105"));

  // At GALDE an article with an auxiliary card calls a program of that installation alone.
  configure("DVCLIENTE", "GALDE");
  db.update(articulo, {articulo.fich_adic = true}, articulo.raiz == "A3");
  // A superset is asked for because other messages may appear in the same run.
  EXPECT_THAT(type("albpro", {"{ENTER}2{ENTER}{CLICK linea}0{ENTER}A3{ENTER}1{ENTER}{ENTER}"
                              "{ENTER}{ENTER}{ENTER}{CLICK No}",
                              "{ESC}"}),
              testing::IsSupersetOf({"El programa galde_x no está instalado",
                                     "¿Ir a la ficha auxiliar de articulo?"}));
  EXPECT_THAT(checker.violations(), IsEmpty());
}

// The same keys are typed for two lines in a row. Number 0 in series LQ becomes 1 for the first
// and 2 for the second, so each line gets a lot of its own with 2 units instead of both sharing
// one.
TEST_F(NoteScreen, AtQuernalALotWithoutANumberTakesTheArticlesNext) {
  configure("DVCLIENTE", "QUERNAL");
  const std::string lot_line =
      "{ENTER}L1{ENTER}2{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}LQ{ENTER}0{ENTER}{ENTER}";
  type("albpro", {new_note() + lot_line, lot_line, sound_books(), "{ESC}"});
  EXPECT_THAT(rows_of(db, {lotes.serie, lotes.numero, lotes.cantidad}),
              ElementsAre("LQ|1|2", "LQ|2|2"));
}

TEST_F(NoteScreen, AtXantoTheCustomerOrderBehindThePurchaseOrderLearnsWhatArrived) {
  configure("DVCLIENTE", "XANTO");
  // Order A/5 was placed for line 1 of customer order A/9, of which the note has brought 8.
  db.update(compra, {compra.serpedcli = "A", compra.numpedcli = 9}, {});
  // The purchase order names the customer order in its header but the customer's line on its own
  // line, so both rows need the link.
  db.update(lineacom, {lineacom.linpedcli = 1}, {});
  add(schema::pedido,
      {schema::pedido.serie = "A", schema::pedido.numero = 9, schema::pedido.cliente = "C1"});
  add(schema::lineaped, {schema::lineaped.serie = "A", schema::lineaped.numero = 9,
                         schema::lineaped.linea = 1, schema::lineaped.raiz = "A1",
                         schema::lineaped.cantidad = 20, schema::lineaped.recibida = 8});
  // The customer's line already counts the 8 that the note brought. Saving 6 in their place gives
  // 8 - 8 + 6 = 6; adding without taking back would give 14.
  type("albpro", {line_1("6"), "{ESC}"});
  EXPECT_THAT(rows_of(db, {schema::lineaped.recibida}), ElementsAre("6"));
}

TEST_F(NoteScreen, AtPluveraTheLinesListShowsTheArticlesMeasures) {
  configure("DVCLIENTE", "PLUVERA");
  db.update(articulo, {articulo.largo = 2.5_d, articulo.ancho = 1.2_d}, articulo.raiz == "A1");
  type("albpro", {"{ENTER}1{ENTER}",
                  [&] {
                    // The article's length 2.5 and width 1.2 stand after the prices. Cells are
                    // compared as displayed, with a decimal comma and fixed decimals.
                    EXPECT_THAT(stage.rows(DocumentScreen::kLines),
                                ElementsAre("1||8,0000|10,0000|10,0000|2,5000|1,2000|1,0000|0,00"));
                  },
                  "{ESC}"});
}

/// The note screen on a server, which posts what the screen saves.
struct NoteScreenOnAServer : testing::TestWithParam<StorageMode> {
  // Declared in the order of need: the client connects to the server, s is the client's session,
  // and the workplace takes both the session and the stage. These books hold no note, so the first
  // one typed is number 1.
  TestServer server;
  ServerClient client{server, GetParam()};
  Session& s = client.s;
  Stage stage;
  Workplace workplace{s, stage.desktop};
};

TEST_P(NoteScreenOnAServer, ANoteIsTypedSavedAndDeleted) {
  std::string new_note = "{ENTER}{ENTER}P1{ENTER}AL-1{ENTER}{ENTER}";
  for (int field = 0; field < 13; ++field) new_note += "{ENTER}";
  // The checker is built anew over the server's books after each run, with no opening balances
  // accepted; the script is printed when a check fails.
  const auto run = [&](const std::string& script) {
    stage.play(script, [&] { run_program(s, "albpro"); });
    EXPECT_THAT(BooksChecker(server.books()).violations(), IsEmpty()) << script;
  };
  // Five units at 10 are 50, and 60.5 with 21% VAT. That total is also the risk, and deleting the
  // note must bring the stock back to 0.
  run(new_note + "{ENTER}A1{ENTER}5{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ESC}");
  EXPECT_THAT(rows_of(server.books(), {schema::albpro.numero, schema::albpro.total}),
              ElementsAre("1|60.5"));
  EXPECT_THAT(rows_of(server.books(), {exist.stock}, exist.raiz == "A1"), ElementsAre("5"));
  EXPECT_THAT(rows_of(server.books(), {pro2.riesgo_pf}), ElementsAre("60.5"));

  run("{ENTER}1{ENTER}{CTRL+F2}{CLICK Si}{ESC}");
  EXPECT_FALSE(server.books().exists(schema::albpro));
  EXPECT_FALSE(server.books().exists(linalbp));
  EXPECT_THAT(rows_of(server.books(), {exist.stock}, exist.raiz == "A1"), ElementsAre("0"));
}

// The price is rounded to four decimals before it is multiplied. 23.31 x 166.386 is 3878.45766,
// stored as 3878.4577, so ten make 38784.577; the unrounded price would give 38784.5766.
TEST_P(NoteScreenOnAServer, ANoteTurnedIntoPesetasIsAsIfTypedInThemAndPrintsWholePesetas) {
  // Printing needs the formats, and this fixture does not install them by itself.
  install_formats(s);
  std::string new_note = "{ENTER}{ENTER}P1{ENTER}AL-1{ENTER}{ENTER}";
  for (int field = 0; field < 13; ++field) new_note += "{ENTER}";
  // 10 boxes at 23,31 €: at 166,386 the price field would take 3.878,4577 pesetas, and the line
  // is 38.784,577, with a base of 38.785, 8.145 of VAT and 46.930 in all.
  const auto run = [&](std::initializer_list<Stage::Step> script) {
    stage.play(script, [&] { run_program(s, "albpro"); });
  };
  run({new_note, "{ENTER}A1{ENTER}10{ENTER}{ENTER}23,31{ENTER}{ENTER}{ENTER}{ESC}"});
  run({"{ENTER}1{ENTER}", "{CTRL+E}{CLICK Si}", "{CLICK Imprimir}{ENTER}{ENTER}{ESC}"});
  EXPECT_THAT(rows_of(server.books(), {linalbp.a_pre_s, linalbp.a_tot_l}),
              ElementsAre("3878.4577|38784.577"));
  EXPECT_THAT(rows_of(server.books(), {schema::albpro.a_base[0], schema::albpro.a_total}),
              ElementsAre("38785|46930"));
  const auto pages = pdf_pages(s.data_folder / "listados" / "Albarán-A-1.pdf");
  ASSERT_EQ(pages.size(), 1U);
  // The page shows whole pesetas although the price and the line keep their decimals in the books,
  // so only the printed text is rounded.
  EXPECT_THAT(pages[0], testing::AllOf(testing::HasSubstr("10 3.878 38.785 / "),
                                       testing::HasSubstr("TOTAL 46.930")));
  EXPECT_THAT(BooksChecker(server.books()).violations(), IsEmpty());
}

TEST_P(NoteScreenOnAServer, ALotThatTheServerRefusesIsNotHalfSaved) {
  std::string new_note = "{ENTER}{ENTER}P1{ENTER}AL-1{ENTER}{ENTER}";
  for (int field = 0; field < 13; ++field) new_note += "{ENTER}";
  const std::string line = "{ENTER}L1{ENTER}6{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
  const struct {
    const char* failing;
    std::string keys;  ///< After the line is saved.
    const char* said;
  } cases[] = {
      // Reading the line's lots fails: the lot window does not open.
      {"FROM LINLOTE", "{ESC}", "Error servidor SQL. TRAYENDO LINEAS DE LOTES"},
      // Writing the lot fails: neither it nor its movement stays.
      {"INSERT INTO LINLOTE", "LOTE-7{ENTER}1{ENTER}{ENTER}{ESC}",
       "Error salvando en el servidor el lote"},
  };
  // Both cases run against the same server, so the second types a further note beside the first
  // one's.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    client.wire.fail_on(c.failing);
    const Messages said = stage.play(new_note + line + c.keys, [&] { run_program(s, "albpro"); });
    // Without this a script that never reached the failing statement would pass for the wrong
    // reason.
    EXPECT_TRUE(client.wire.has_failed());
    EXPECT_THAT(said, testing::Contains(testing::HasSubstr(c.said)));
    // A lot may be absent or stand at 0, but it may not hold the 6 units without a movement to
    // account for them.
    EXPECT_THAT(rows_of(server.books(), {lotes.cantidad}),
                testing::AnyOf(IsEmpty(), ElementsAre("0")));
    EXPECT_FALSE(server.books().exists(linlote));
    // Lifts the failure, so that the next case meets only its own.
    client.wire.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(, NoteScreenOnAServer,
                         testing::Values(StorageMode::transact_sql, StorageMode::oracle),
                         [](const testing::TestParamInfo<StorageMode>& mode) {
                           // GoogleTest allows only letters, digits and underscores in these names
                           // and wants them unique; the number of the mode meets both.
                           return std::to_string(static_cast<int>(mode.param));
                         });

}  // namespace
}  // namespace compras::test

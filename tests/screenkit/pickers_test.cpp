/*
 * Plays scripted keys into the picker windows and checks what each picker returns, what it says
 * and where it leaves its table's cursor. The fixture hands the Stage's desktop to the session, so
 * a script reaches the window that the picker opens. Rows go in through books() before the picker
 * runs, and the picker works through the session s. The Pickers tests run once for each mode in
 * kEitherMode, while the last test uses mirrored books whose server can be made to fail.
 */
#include "screenkit/pickers.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "mirror/mirrors.h"
#include "schema/all_tables.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "support/either_mode.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::ElementsAre;
using testing::IsEmpty;

struct Pickers : EitherMode {
  Pickers() { s.desktop = &stage.desktop; }

  /// What the picker answers to the keys. It must say nothing.
  auto picked(const std::string& keys, auto picker) {
    // The type follows the picker, so one helper serves those that return a string, an ArticleKey
    // or a DocumentKey. It must be default constructible, because the picker assigns it only while
    // the script plays.
    decltype(picker()) choice;
    EXPECT_THAT(stage.play(keys, [&] { choice = picker(); }), IsEmpty());
    return choice;
  }

  void add_document(const ReceiptHeader& t, DocumentKey key, std::string_view supplier) {
    books().insert(
        t, {t.empresa = "0001", t.serie = key.serie, t.numero = key.numero, t.proveedo = supplier,
            t.fecha = Date(2026, 1, 15), t.total = 1210.5_d, t.en_euro = true});
  }

  Stage stage;
};

TEST_P(Pickers, EachListsItsTableAndLeavesTheChoiceCurrent) {
  for (const CodeTable* t : {&fabrica, &division, &l_galde}) {
    // Each table's code is its own name, so a picker that opened the wrong table would return the
    // wrong code.
    books().insert(*t, {t->empresa = "0001", t->codigo = t->name()});
    books().insert(*t, {t->empresa = "0000", t->codigo = "AJENO"});
  }
  using Picker = std::string (*)(Session&, std::string_view);
  // The start 31 is not a stored code. The list opens on the next one, 3P, because 1 sorts before
  // P.
  const std::tuple<Picker, const char*, const char*, const char*, const char*> cases[] = {
      {sel_fpag, "31", "SELECCIONE UNA FORMA DE PAGO", "fpago", "3P"},
      {sel_alm, "2", "SELECCIONE UN ALMACEN", "almacen", "2"},
      {sel_div, "", "SELECCIONE UNA DIVISA", "divisa", "USD"},
      {sel_adu, "", "SELECCIONE UN AGENTE DE ADUANA", "aduana", "AD1"},
      {sel_fab, "", "SELECCIONE UNA FABRICA", "fabrica", "fabrica"},
      {sel_di, "", "SELECCIONE UNA DIVISION", "division", "division"},
      {sel_l, "", "SELECCIONE UNA LINEA", "l_galde", "l_galde"},
  };
  for (const auto& [picker, start, title, table, code] : cases) {
    // The window is left with {ESC}, yet the code of the row it opened on is still returned.
    stage.play({[&] { EXPECT_EQ(stage.title(), title); }, "{ESC}"},
               [&] { EXPECT_EQ(picker(s, start), code); });
    const Table& t = *find_table(table);
    EXPECT_EQ(mirror_of(t)->key_of(s.cursor(t)), (Values{"0001", code}));
  }
}

TEST_P(Pickers, TheListBeginsAtTheStartRowAndPastTheLastOneIsEmpty) {
  // The list begins at P2, so neither {UP} nor {HOME} can reach an earlier supplier.
  EXPECT_EQ(picked("{UP}{HOME}{ENTER}", [&] { return sel_p(s, "P2", SupplierOrder::by_code); }),
            "P2");
  EXPECT_EQ(picked("{DOWN}{ENTER}", [&] { return sel_p(s, "B", SupplierOrder::by_name); }), "P3");
  // Q lies past the last supplier code, so the choice is empty and the cursor is left at the end.
  EXPECT_EQ(picked("{ENTER}", [&] { return sel_p(s, "Q", SupplierOrder::by_code); }), "");
  EXPECT_TRUE(s.cursor(proveedo).at_end());
}

TEST_P(Pickers, ThePaymentMethodListHoldsTheCompanysWholeListAndOpensOnTheStartCode) {
  books().insert(fpago, {fpago.empresa = "0000", fpago.numero = "00"});
  // The list begins with 30 and ends with 3060, 3P and CO. 31 falls between 3060 and 3P, so it
  // opens on 3P and {UP} gives 3060. ZZ is past the end, and here that opens on the last code, CO.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"31", "{ENTER}", "3P"},           {"31", "{UP}{ENTER}", "3060"},
      {"3060", "{UP}{UP}{ENTER}", "30"}, {"3P", "{HOME}{ENTER}", "30"},
      {"ZZ", "{ENTER}", "CO"},           {"ZZ", "{UP}{ENTER}", "3P"},
  };
  for (const auto& [start, keys, code] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", start, keys));
    EXPECT_EQ(picked(keys, [&] { return sel_fpag(s, start); }), code);
  }
}

TEST_P(Pickers, AnArticleIsFoundByItsDescriptionInAnyCase) {
  EXPECT_EQ(picked("{ENTER}", [&] { return sel_art(s, {"hari"}); }), ArticleKey{"A3"});
  EXPECT_EQ(s.cursor(articulo)[articulo.tipo_iva], 3);
}

TEST_P(Pickers, DocumentsAreListedFromTheirNumberAndNarrowedAsAsked) {
  for (const ReceiptHeader* t : std::array<const ReceiptHeader*, 2>{&entrada, &albpro}) {
    add_document(*t, {"A", 9}, "P1");
    add_document(*t, {"A", 10}, "P2");
    add_document(*t, {"B", 20}, "P1");
  }
  // Note 9 now belongs to invoice 3, so the list of notes not invoiced begins at 10.
  books().update(albpro, {albpro.factura = 3}, albpro.numero == 9);
  const auto invoice = [&](const char* keys, DocumentKey start, const char* supplier = "") {
    return picked(keys, [&] { return sel_ent(s, start, supplier); });
  };
  EXPECT_EQ(invoice("{ENTER}", {"A", 0}, "P2"), (DocumentKey{"A", 10}));
  EXPECT_EQ(s.cursor(entrada)[entrada.proveedo], "P2");
  EXPECT_EQ(invoice("{ENTER}", {"", 11}), (DocumentKey{"B", 20}));
  EXPECT_EQ(invoice("{ENTER}", {"A", 11}), DocumentKey{});
  // The modes differ here: on a server {END} stays within series A, while locally it runs on into
  // series B.
  EXPECT_EQ(invoice("{END}{ENTER}", {"A", 9}).serie, s.server_mode() ? "A" : "B");
  EXPECT_EQ(picked("{ENTER}", [&] { return sel_albp(s, {"A", 0}); }).numero, 9);
  EXPECT_EQ(picked("{ENTER}",
                   [&] {
                     return sel_albp(s, {"A", 0}, Notes::not_invoiced);
                   })
                .numero,
            10);
}

TEST_P(Pickers, PagingVisitsEveryRowAlsoAmongEqualNames) {
  books().transact([&] {
    // Seventy suppliers share a name: Z1 covers X070 to X139, and Z4 takes the last twenty, X280
    // to X299.
    for (int k = 0; k < 300; ++k) {
      books().insert(proveedo,
                     {proveedo.empresa = "0001", proveedo.codigo = fmt::format("X{:03}", k),
                      proveedo.nombre = fmt::format("Z{}", k / 70)});
    }
  });
  const auto pressing = [&](std::string keys, const char* key, int times) {
    while (times-- > 0) keys += key;
    return picked(keys + "{ENTER}", [&] { return sel_p(s, "Z1", SupplierOrder::by_name); });
  };
  // The list opens on X070, the first Z1, and 215 rows down is X285. From the last row, X299, 215
  // up is X084, and forty pages up stop at X070.
  EXPECT_EQ(pressing("", "{DOWN}", 215), "X285");
  EXPECT_EQ(pressing("{END}", "{UP}", 215), "X084");
  EXPECT_EQ(pressing("{END}", "{PGUP}", 40), "X070");
}

INSTANTIATE_TEST_SUITE_P(, Pickers, kEitherMode, mode_name);

struct ServerPickers : testing::Test, MirroredBooks {};

TEST_F(ServerPickers, AServerThatFailsGivesItsMessageAndNoChoice) {
  Stage stage;
  s.desktop = &stage.desktop;
  wire.fail_on("");
  const Messages said = stage.play("", [&] {
    // The messages checked below come in the order of these calls, one for each picker.
    for (const auto picker : {sel_alm, sel_div, sel_fpag}) EXPECT_EQ(picker(s, ""), "");
    EXPECT_EQ(sel_ent(s, {}), DocumentKey{});
  });
  EXPECT_THAT(said, ElementsAre("Error del conexion con el servisor sql",
                                "Error conexion con el servidor SQL",
                                "Error de conexion con el servidor SQL",
                                "Error de conexion con el servidor SQL"));
}

}  // namespace
}  // namespace compras::test

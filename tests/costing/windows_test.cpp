/*
 * Plays scripted keys and clicks into the costing windows and compares what they show, what they
 * let the user enter and what they write back. A test fills the header or line of the fixture and
 * gives stage.play a script together with the call that opens the window. The steps run in order
 * while that window is up, so a check inside the script sees it live, and a check after play sees
 * the header, line or session that it left.
 */
#include "costing/windows.h"

#include <gmock/gmock.h>

#include "schema/company.h"
#include "support/books.h"
#include "support/stage.h"

namespace compras {
namespace {

using schema::empresa;
using testing::ElementsAre;
using testing::IsEmpty;

struct CostingWindows : testing::Test, test::Books {
  // The windows open on the session's desktop, so it has to be this stage before a test calls
  // play.
  CostingWindows() { s.desktop = &stage.desktop; }

  /// The enabled state of each item, as "1" or "0".
  std::string enabled(std::initializer_list<const char*> items) const {
    // One digit for each item in the order of the list: "10100" means that the first and the third
    // are enabled.
    std::string states;
    for (const char* item : items) states += stage.enabled(item) ? '1' : '0';
    return states;
  }

  test::Stage stage;
  Header header;
  Line line;
};

TEST_F(CostingWindows, TotalsConvertTheTotalIntoTheOtherCurrency) {
  const struct {
    bool en_euro;
    Decimal total;
    const char* shown;
    // An amount in pesetas is rounded to whole pesetas and one in euros to the cent, and both are
    // then shown with two decimals.
    const char* converted;
  } cases[] = {
      {true, 100, "100,00", "16639,00"},  // 100 × 166.386 = 16638.6
      {false, 1000, "1000,00", "6,01"},   // 1000 / 166.386 = 6.0101...
      {false, 1, "1,00", "0,01"},         // 0.0060...
  };
  for (const auto& c : cases) {
    header.en_euro = c.en_euro;
    header.total = c.total;
    stage.play({[&] {
                  EXPECT_EQ(stage.title(), "TOTALES");
                  EXPECT_EQ(stage.shown("total"), c.shown);
                  EXPECT_EQ(stage.shown("total_conv"), c.converted);
                },
                "{ENTER}"},
               [&] { totalp(s, header); });
  }
}

TEST_F(CostingWindows, TotalsShowTheLineSumsAndTheSuppliersCurrencyWithFourDecimals) {
  header.suma = {150.1851_d, 0, 0, 2.5_d};
  header.dto = {15.02_d};
  header.a_suma = {100.1234_d};
  header.a_total = 94.084_d;
  // The import totals open on top of the totals, so the first {ENTER} closes only them and the
  // title goes back to TOTALES before the click on ok.
  stage.play({[&] {
                EXPECT_EQ(stage.shown("suma1"), "150,1851");
                EXPECT_EQ(stage.shown("suma4"), "2,5000");
                EXPECT_EQ(stage.shown("dto1"), "15,02");
                EXPECT_EQ(stage.shown("a_suma1"), "100,1234");
                EXPECT_EQ(stage.shown("a_total"), "94,0840");
              },
              "{CLICK Totales de importacion}",
              [&] { EXPECT_EQ(stage.title(), "TOTALES INCLUIDOS DATOS DE IMPORTACION"); },
              "{ENTER}", [&] { EXPECT_EQ(stage.title(), "TOTALES"); }, "{CLICK ok}"},
             [&] { totalp(s, header); });
}

TEST_F(CostingWindows, ImportTotalsCountAnExpenseInEachBracketThatItNames) {
  // t_a and t_na: the same bracket, two brackets, none in 1 to 4, and one of each only.
  set_company({empresa.t_a[0] = 1, empresa.t_na[0] = 1, empresa.t_a[1] = 1, empresa.t_na[1] = 3,
               empresa.t_a[2] = 0, empresa.t_na[2] = 0, empresa.t_a[3] = 0, empresa.t_na[3] = 4,
               empresa.t_a[4] = 2, empresa.t_na[4] = 0});
  // Expense 1 names bracket 1 twice and counts once; expense 2 counts in brackets 1 and 3; expense
  // 3 counts nowhere; 4 goes to bracket 4 and 5 to bracket 2. That gives 50 + 30 = 80, 1000, 30
  // and 4. The last column adds up the brackets, not the expenses, so 1114 has the 30 twice and
  // lacks the 7.
  header.gasto = {50, 30, 7, 4, 1000};
  header.iva_n = {1, 2, 3, 4.5_d};
  header.iva_a = {1234567.5_d, 0, 0, 0.25_d};
  header.estad = {100, 0, 0, 0};
  header.estadt = 100;
  header.total = 500;
  header.totalg = 1591.25_d;
  stage.play({[&] {
                const auto row = [&](const std::string& name) {
                  std::vector<std::string> cells;
                  for (const char* k : {"1", "2", "3", "4", "t"})
                    cells.push_back(stage.shown(name + k));
                  return cells;
                };
                EXPECT_THAT(row("sg"),
                            ElementsAre("80,00", "1.000,00", "30,00", "4,00", "1.114,00"));
                EXPECT_THAT(row("iva_n"), ElementsAre("1,00", "2,00", "3,00", "4,50", "10,50"));
                EXPECT_THAT(row("iva_a"),
                            ElementsAre("1.234.567,50", "0,00", "0,00", "0,25", "1.234.567,75"));
                EXPECT_EQ(stage.shown("estadt"), "100,00");
                EXPECT_EQ(stage.shown("total"), "500,00");
                EXPECT_EQ(stage.shown("totalg"), "1.591,25");
              },
              "{ENTER}"},
             [&] { totalimp(s, header); });
}

TEST_F(CostingWindows, ImportDataEnablesTheNamedExpensesAndTheFieldsOfTheDutyMode) {
  set_company({empresa.nombre_gasto[0] = "FLETE", empresa.nombre_gasto[1] = "",
               empresa.nombre_gasto[2] = "SEGURO", empresa.nombre_gasto[3] = ""});
  // Expense 2 has no name and cannot be entered, yet its 8 has to survive the window, as the check
  // after the script shows.
  header.gasto[1] = 8;
  header.arancel = 5;
  header.arancelt = 70;
  stage.play({[&] {
                EXPECT_EQ(stage.title(), "Datos de la importación");
                EXPECT_EQ(enabled({"gasto1", "gasto2", "gasto3", "gasto4", "gasto10"}), "10100");
                // One duty mode is in force at a time and enables only its own fields: first the
                // single arancel, then the four by VAT bracket, and after {UP} the total. Changing
                // the mode does not clear the amounts of the others, so 5 and 70 both come back.
                EXPECT_EQ(enabled({"arancel", "arancelt", "arancel1", "arancel4"}), "1000");
              },
              "{CLICK gasto3}12,5{CLICK Arancel por los 4 IVAS}",
              [&] {
                EXPECT_EQ(enabled({"arancel", "arancelt", "arancel1", "arancel4"}), "0011");
              },
              "{UP}",
              [&] {
                EXPECT_EQ(enabled({"arancel", "arancelt", "arancel1", "arancel4"}), "0100");
              },
              "{CLICK ok}"},
             [&] { importa(s, header); });
  EXPECT_EQ(header.tarancel, kDutyAsTotal);
  EXPECT_THAT((std::array{header.gasto[1], header.gasto[2], header.arancel, header.arancelt}),
              ElementsAre(8, 12.5_d, 5, 70));
}

TEST_F(CostingWindows, ImportDataAcceptsAKnownOrBlankAgentAndNamesIt) {
  header.agente = "AD1";
  const test::Messages said = stage.play(
      {[&] {
         EXPECT_EQ(stage.shown("agente"), "AD1");
         // The name is looked up on leaving the field, so it is still blank for an agent that came
         // with the header.
         EXPECT_EQ(stage.shown("naduana"), "");
         EXPECT_TRUE(stage.enabled("lista"));
       },
       "ZZ{TAB}",
       [&] {
         // An unknown code gives the message and keeps the cursor in the field. The same code in
         // small letters as AD1 is found, and the list button works only while the cursor is on
         // the agent.
         EXPECT_EQ(stage.focused(), "agente");
         EXPECT_EQ(stage.shown("naduana"), "");
       },
       "ad1{TAB}",
       [&] {
         EXPECT_EQ(stage.focused(), "c_aduana");
         EXPECT_EQ(stage.shown("naduana"), "TRÁNSITOS DEL MEDITERRÁNEO, S.A.");
         EXPECT_FALSE(stage.enabled("lista"));
       },
       // F4 away from the agent picks nothing.
       "{F4}", [&] { EXPECT_EQ(stage.title(), "Datos de la importación"); },
       "{SHIFT+TAB}{DEL}{TAB}", [&] { EXPECT_EQ(stage.shown("naduana"), ""); }, "{CLICK ok}"},
      [&] { importa(s, header); });
  EXPECT_THAT(said, ElementsAre("INDIQUE UN AGENTE DE ADUANAS EXISTENTE O DEJELO EN BLANCO"));
  EXPECT_EQ(header.agente, "");
}

TEST_F(CostingWindows, ImportDataPicksAnAgentWithoutLookingUpWhatWasTyped) {
  for (const char* open : {"{CLICK PULSE ESTE BOTON PARA SELECCIONAR UN CÓDIGO}", "{F4}"}) {
    // The first pass leaves AD1 in the header, which would hide a second one that picks nothing.
    header.agente.clear();
    const test::Messages said =
        stage.play({std::string("AA") + open,
                    [&] { EXPECT_EQ(stage.title(), "SELECCIONE UN AGENTE DE ADUANA"); }, "{ENTER}",
                    [&] {
                      EXPECT_EQ(stage.focused(), "agente");
                      EXPECT_EQ(stage.shown("naduana"), "TRÁNSITOS DEL MEDITERRÁNEO, S.A.");
                    },
                    "{CLICK PULSE ESTE BOTON PARA SALIR DEL PROGRAMA}"},
                   [&] { importa(s, header); });
    // AA is no agent, so a message here would mean that opening the list had first checked the
    // typed code.
    EXPECT_THAT(said, IsEmpty()) << open;
    EXPECT_EQ(header.agente, "AD1");
  }
}

TEST_F(CostingWindows, DimensionsAreNeverZeroAndOnlyThoseOfTheCompanyCanBeEntered) {
  set_company({empresa.largo = true});
  // A dimension of 0 becomes 1, even one that cannot be entered, such as alto; the 2 of ancho is
  // kept although its field is disabled. Typing 0 in largo gives 1 again.
  line.largo = 0;
  line.ancho = 2;
  line.alto = 0;
  stage.play({[&] {
                EXPECT_EQ(stage.title(), "Dimensiones del producto");
                EXPECT_EQ(stage.shown("largo"), "1,0000");
                EXPECT_EQ(enabled({"largo", "ancho", "alto"}), "100");
                EXPECT_EQ(stage.status(), "Largo del artículo (para calcular el coste total)");
              },
              "0{TAB}", [&] { EXPECT_EQ(stage.shown("largo"), "1,0000"); }, "{CLICK largo}3,5",
              "{CLICK ok}"},
             [&] { unidad(s, line); });
  EXPECT_THAT((std::array{line.largo, line.ancho, line.alto}), ElementsAre(3.5_d, 2, 1));
  EXPECT_TRUE(s.sys_largo);
  EXPECT_FALSE(s.sys_ancho || s.sys_alto);
}

}  // namespace
}  // namespace compras

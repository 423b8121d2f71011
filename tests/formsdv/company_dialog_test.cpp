/*
 * Runs the company dialog on the test books, plays keys into it, and then looks at the session to
 * see which company became current. The fixture adds companies to the books, and a test may first
 * narrow what the user can enter or switch to another user. The outcome is read from
 * s.empresa_actual and the messages. The suite is instantiated over kBothModes, so the tests run
 * once in each mode.
 */
#include "formsdv/dialogs/company_dialog.h"

#include <gmock/gmock.h>

#include "schema/administration.h"
#include "schema/company.h"
#include "support/both_modes.h"

namespace compras::test {
namespace {

using schema::empresa;
using schema::usuario;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct CompanyDialog : InBothModes {
  CompanyDialog() {
    // "Z001" and the blank code are here to be left out: the list is expected to show 0001, which
    // the books already hold, and 0002.
    for (const auto& [code, name] :
         {std::pair{"0002", "Segunda"}, {"Z001", "Pruebas"}, {"", "Sin"}}) {
      books().insert(empresa, {empresa.empresa = code, empresa.nombre = name});
    }
  }

  // Changes the row of ADM alone, so a test that switches to another user is not affected by it.
  void may_enter(std::string_view company) {
    books().update(usuario, {usuario.emp_entrar = company}, usuario.usuario == "ADM");
  }

  /// What the user is told while the dialog is open and closes.
  Messages choose(std::initializer_list<Stage::Step> keys) {
    return stage.play(keys, [&] { forms::FrmDaEmpresa(app).run(); });
  }

  forms::App app{s};
};

TEST_P(CompanyDialog, OffersTheRealCompaniesBeforeZAndTheChosenOneBecomesCurrent) {
  // Read before the dialog runs, because choosing a company moves this same cursor to the chosen
  // row.
  const std::string first = s.cursor(empresa)[empresa.nombre];
  EXPECT_THAT(choose({[&] {
                        EXPECT_EQ(stage.title(), "Empresas Actual");
                        EXPECT_THAT(stage.rows("Lstlistboxbase1"),
                                    ElementsAre("0001: " + first, "0002: Segunda"));
                      },
                      "{DOWN}{ENTER}"}),
              IsEmpty());
  EXPECT_EQ(s.empresa_actual, "0002");
  EXPECT_EQ(s.cursor(empresa)[empresa.nombre], "Segunda");
}

// Escape does not undo a move in the list: after {DOWN}{ESC} the current company is 0002, just as
// with Enter.
TEST_P(CompanyDialog, EscapeLeavesTheCompanyTheListStandsOn) {
  choose({"{ESC}"});
  EXPECT_EQ(s.empresa_actual, "0001");
  choose({"{DOWN}{ESC}"});
  EXPECT_EQ(s.empresa_actual, "0002");
}

TEST_P(CompanyDialog, AUserOfOneCompanyIsPutInItWithoutBeingAsked) {
  may_enter("0002");
  EXPECT_THAT(choose({}), IsEmpty());
  EXPECT_EQ(s.empresa_actual, "0002");
}

// Two ways to have nothing to offer: a user tied to company 0009, which the fixture does not add,
// and a user code, XYZ, for which it adds no row.
TEST_P(CompanyDialog, KeepsTheCurrentCompanyWhenThereIsNoneToOffer) {
  may_enter("0009");
  EXPECT_THAT(choose({}), IsEmpty());
  EXPECT_EQ(s.empresa_actual, "0001");

  may_enter("");
  s.usuario_actual = "XYZ";
  choose({});
  EXPECT_EQ(s.empresa_actual, "0001");
}

TEST_P(CompanyDialog, KeepsTheCurrentCompanyWhenTheServerFails) {
  if (!wire()) GTEST_SKIP() << "Only a server fails so";
  // A user whose row has not been fetched yet.
  books().insert(usuario, {usuario.usuario = "OTR"});
  s.usuario_actual = "OTR";
  // The first pass fails the read of the user and the second the read of the companies; after
  // both, the company must still be 0001.
  for (const char* table : {"FROM USUARIO", "FROM empresa"}) {
    wire()->fail_on(table);
    EXPECT_THAT(choose({}), Contains(HasSubstr("Error del servidor"))) << table;
    EXPECT_EQ(s.empresa_actual, "0001");
  }
}

INSTANTIATE_TEST_SUITE_P(, CompanyDialog, kBothModes, mode_name);

}  // namespace
}  // namespace compras::test

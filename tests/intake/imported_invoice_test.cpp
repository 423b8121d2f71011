/*
 * Follows one supplier invoice from an imported table through the invoice screen: import, opening,
 * a changed quantity and reference, and deletion. The intake program and the invoice screen are
 * run by name on one session and the same books, so each step works on what the previous one
 * stored. After every step the totals are compared with figures worked by hand and the books are
 * checked as a whole.
 */
#include "entradas/invoice_screen.h"
#include "intake/intake_screen.h"
#include "intake_fixture.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "screenkit/jump.h"
#include "support/stage.h"

namespace compras {
namespace {

using namespace schema;
using testing::ElementsAre;
using testing::HasSubstr;

class ImportedInvoice : public test::IntakeFixture {
 protected:
  // Both sets of programs must be registered before play(), because run_program finds them by name
  // through the session.
  ImportedInvoice() {
    s.desktop = &stage_.desktop;
    s.programs = &programs_;
    add_intake_programs(programs_);
    entradas::add_invoice_programs(programs_);
  }

  // One call is one run of a program from start to end, so a script must also leave the program,
  // as the clicks on the exit button do.
  test::Messages play(const char* program, std::initializer_list<test::Stage::Step> script) {
    return stage_.play(script, [&] { run_program(s, program); });
  }

  test::Stage stage_;
  Programs programs_;
};

// The figures are worked by hand: 6.15 less 15 % is 5.2275 a unit, so 7 units come to 36.59 and 8
// to 41.82, at 10 % VAT; 2 units of A1 at 10 come to 20, at 21 %.
TEST_F(ImportedInvoice, IsOpenedChangedAndDeletedOnTheInvoiceScreen) {
  const test::Figures before = test::BooksChecker(db).figures();
  // The deleted list counts from 0, so 1 marks the second row, A9, as deleted. It must not reach
  // the invoice, which later shows just two lines.
  make_table(supplier_intake(), R"(
      row('0345', 'PEÑA', 'A2', 'PIÑONES, BOLSA DE 100 G', price=6.15, dto=15, qty=7),
      row('0345', 'PEÑA', 'A9', 'Borrada'),
      row('0345', 'PEÑA', 'A1', 'Caña', price=10, qty=2))",
             "deleted=[1]");
  // Two lines with the same reference and supplier make one invoice, so the range runs from 1 to
  // 1.
  EXPECT_THAT(play("reclib2", {"{CLICK ok}"}),
              ElementsAre(HasSubstr("DESDE EL NÚMERO          1 HASTA EL NÚMERO          1")));
  const auto totals = [&] {
    return rows({entrada.refer, entrada.a_suma[0], entrada.a_suma[1], entrada.total});
  };
  // The sums are kept by VAT rate: 20 at 21 % is 24.20, and 36.59 at 10 % is 40.25 after rounding,
  // together 64.45.
  EXPECT_THAT(totals(), ElementsAre("0345|20|36.59|64.45"));
  expect_sound_books();

  // Used as a step of the script, since the fields and rows can be read only while the screen is
  // open.
  const auto opened = [&] {
    EXPECT_EQ(stage_.shown("refer"), "0345");
    EXPECT_EQ(stage_.shown("cliente"), "PEÑA");
    EXPECT_THAT(stage_.rows("LINEAS"), ElementsAre(HasSubstr("PIÑONES"), HasSubstr("Caña")));
  };
  play("entradas", {"{TAB}1{TAB}", opened,
                    "{CLICK linea}1{TAB}{CLICK cantidad}8{TAB}{TAB}{TAB}{TAB}{TAB}{CLICK si}",
                    "{CLICK refer}0346{TAB}{CLICK Para salvar la ficha}{CLICK si}",
                    "{CLICK Para salir del programa}"});
  // Eight units give 41.82, which with 10 % is 46.00; with the unchanged 24.20 that makes 70.20.
  // The amount due and the supplier's risk below must move to the same figure and not add to the
  // old one.
  EXPECT_THAT(totals(), ElementsAre("0346|20|41.82|70.2"));
  EXPECT_THAT(rows({lindeu2.importe}), ElementsAre("70.2"));
  EXPECT_THAT(rows({pro2.riesgo_f}, pro2.codigo == "PEÑA"), ElementsAre("70.2"));
  expect_sound_books();

  play("entradas", {"{TAB}1{TAB}{CLICK Para borrar la ficha (Eliminarla de la base de datos}",
                    "{CLICK si}{CLICK Para salir del programa}"});
  // Deleting the invoice has to take its due date with it and return the risk to 0.
  EXPECT_FALSE(db.exists(entrada));
  EXPECT_FALSE(db.exists(lindeu2));
  EXPECT_THAT(rows({pro2.riesgo_f}, pro2.codigo == "PEÑA"), ElementsAre("0"));
  expect_sound_books();
  // Only the created supplier stays, and its statistics and risk at 0.
  EXPECT_EQ(test::BooksChecker(db).figures(), before);
}

}  // namespace
}  // namespace compras

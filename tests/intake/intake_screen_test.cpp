/*
 * Plays the two intake screens with scripted keys and clicks, and checks the messages they show
 * and the books they leave. The stage provides the desktop and collects the messages; the programs
 * are looked up by name, as reclib1 for client and reclib2 for supplier invoices.
 */
#include "intake/intake_screen.h"

#include "intake_fixture.h"
#include "schema/administration.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "support/stage.h"

namespace compras {
namespace {

using schema::derechos;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class IntakeScreen : public test::IntakeFixture {
 protected:
  IntakeScreen() {
    s.desktop = &stage_.desktop;
    add_intake_programs(programs_);
  }

  test::Messages play(const char* program, std::initializer_list<test::Stage::Step> script) {
    return stage_.play(script, [&] { programs_.find(program)->run(s, {}); });
  }

  test::Stage stage_;
  Programs programs_;
};

TEST_F(IntakeScreen, TakesInTheProposedTableAndThenTellsItsFindings) {
  add(schema::factura, {schema::factura.serie = "A", schema::factura.numero = 40});
  make_table(client_intake(),
             "row('1', 'C1'), row('2', 'C1', 'A2'), row('2', 'C1'), row('3', 'C2', 'CAÑA', 'Caña')",
             "deleted=[1]");
  const auto on_the_field = [&] {
    EXPECT_EQ(stage_.shown("fichero"), "FACTURAS_CLIENTES");
    EXPECT_EQ(stage_.status(), "FICHERO A INCORPORAR");
  };
  // Two tabs lead back to the file field with its proposal intact. The series stands at 40, so
  // three invoices become 41 to 43. The range is told first and the findings in a second message.
  EXPECT_THAT(play("reclib1", {on_the_field, "{TAB}{TAB}", on_the_field, "{ENTER}{ENTER}"}),
              ElementsAre("SE HAN INCORPORADO LAS FACTURAS QUE VAN DESDE EL NÚMERO         41 "
                          "HASTA EL NÚMERO         43",
                          HasSubstr("Factura 43: Creado cobro nº")));
  EXPECT_THAT(rows({schema::lineafac.numero, schema::lineafac.raiz, schema::lineafac.descripcio}),
              ElementsAre("41|A1|Pieza", "42|A1|Pieza", "43|CAÑA|Caña"));
  expect_sound_books();
}

TEST_F(IntakeScreen, TakesInATypedNameOnlyOnOk) {
  make_table(supplier_intake(), "row('1', 'P1')");
  std::filesystem::rename(folder / "FACTURAS_PROVEEDOR.dbf", folder / "ENERO.DBF");

  // Leaving the screen discards the typed name: the next play starts from the proposed one, which
  // no longer exists after the renaming. Case does not matter, as enero finds ENERO.DBF.
  EXPECT_THAT(play("reclib2", {"enero{CLICK PULSE ESTE BOTON PARA SALIR DEL PROGRAMA}"}),
              IsEmpty());
  EXPECT_THAT(play("reclib2", {"{CLICK ok}"}),
              ElementsAre(HasSubstr("FACTURAS_PROVEEDOR: no existe / NO SE HA INCORPORADO")));
  EXPECT_FALSE(db.exists(schema::entrada));
  EXPECT_THAT(play("reclib2", {"enero{CLICK ok}"}), ElementsAre(HasSubstr("SE HAN INCORPORADO")));
  expect_sound_books();
}

TEST_F(IntakeScreen, EachAsksForItsOwnRight) {
  // The code of the right is not always the program's name: reclib1 is ruled by RECALB1. A row
  // with altas set closes its program, and reclib2 still opens after reclib1 has been closed.
  for (const auto& [program, code] : {std::pair{"reclib1", "RECALB1"}, {"reclib2", "RECLIB2"}}) {
    EXPECT_THAT(play(program, {"{ESC}"}), IsEmpty());
    add(derechos, {derechos.usuario = "ADM", derechos.programa = code, derechos.altas = true});
    EXPECT_THAT(play(program, {}), ElementsAre("NO TIENE DERECHO PARA ENTRAR EN EL PROGRAMA"));
  }
}

}  // namespace
}  // namespace compras

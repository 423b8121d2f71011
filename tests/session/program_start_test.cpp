/*
 * Checks what starting a program leaves in the session: its rights, the company's settings, the
 * window title and the default warehouse. segurida takes the program's code and loads the rights,
 * and valores derives the settings from the company's row. After set_company the derived fields
 * already follow the new row, whereas a test that changes a session field directly has to call
 * valores again.
 */
#include "session/program_start.h"

#include <gmock/gmock.h>

#include "platform/ui/quit.h"
#include "schema/administration.h"
#include "schema/company.h"
#include "schema/first_start.h"
#include "schema/stock.h"
#include "support/books.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::ElementsAre;

struct ProgramStart : testing::Test, Books {
  std::vector<bool> rights() const {
    return {s.der_permiso, s.der_altas, s.der_bajas, s.der_modifica, s.der_consulta};
  }
};

TEST_F(ProgramStart, RightsAreThoseOfTheTrimmedCodeAndAllWithoutARow) {
  s.usuario_actual = "JL";
  // Permission and modification are granted, which in the order of rights() reads true, false,
  // false, true, false.
  add(derechos, {derechos.usuario = "JL", derechos.programa = "ALBPRO", derechos.permiso = true,
                 derechos.modifica = true});
  segurida(s, " albpro ");
  EXPECT_EQ(s.sys_prog, "ALBPRO");
  EXPECT_EQ(s.clave_u, "ZJL ");
  EXPECT_THAT(rights(), ElementsAre(true, false, false, true, false));
  segurida(s, "ENTRADAS");
  EXPECT_THAT(rights(), testing::Each(true));
}

TEST_F(ProgramStart, AMissingCompanyEndsTheApplication) {
  s.empresa_actual = "0009";
  EXPECT_THROW(segurida(s, "ENTRADAS"), QuitApplication);
  EXPECT_EQ(said(), "!No existe la empresa sobre la que trabajar!");
}

TEST_F(ProgramStart, BlankCurrenciesArePesetasAndTheTitleNamesCompanyAndUser) {
  Stage stage;
  s.desktop = &stage.desktop;
  set_company({empresa.nombre = " ACME", empresa.defecto = "", empresa.venta[2] = "",
               empresa.coste_f = "S", empresa.dia_pago[1] = 25});
  // Joined, the two letters give a single P, so one of them is blank.
  EXPECT_EQ(s.sy_dfto + s.sy_oblig, "P");
  EXPECT_THAT(s.sy_v, ElementsAre("E", "E", "P", "E"));
  EXPECT_THAT(s.sys_pago, ElementsAre(0, 25, 0, 0));
  EXPECT_TRUE(s.sys_cf && !s.sys_ca);
  EXPECT_EQ(stage.desktop.title(), "Compras-ACME- ");
  s.sys_n_usu = "Ana ";
  // The title is composed here, so the user's name set above appears only after this call.
  valores(s);
  EXPECT_EQ(stage.desktop.title(), "Compras-ACME-  (Ana)");
}

TEST_F(ProgramStart, TheDefaultWarehouseIsCreatedOnlyWhenTheHostAsks) {
  set_company({empresa.almacen = "9"});
  EXPECT_EQ(db.count(almacen), 2);
  s.sys_tramba = true;
  valores(s);
  // The second call finds warehouse 9 in place and must not add it again.
  valores(s);
  EXPECT_THAT(rows_of(db, {almacen.codigo}), ElementsAre("1", "2", "9"));
}

TEST_F(ProgramStart, StartingAgainNeverTouchesBooksInUse) {
  set_company({empresa.nombre = "ACME"});
  EXPECT_FALSE(first_start(db));
  EXPECT_FALSE(add_demo_data(db));
  EXPECT_THAT(rows_of(db, {empresa.nombre}), ElementsAre("ACME"));
}

}  // namespace
}  // namespace compras::test

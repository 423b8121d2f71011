/*
 * Runs the lookups on local books and checks what a caller depends on: the result, the row on
 * which the table's default cursor is left, and the message shown. The tests first put rows or
 * blanks into the tables, then call a lookup and read the same session's cursor. The text that a
 * lookup is given is for a missing row, so said() must stay empty after a hit.
 */
#include "session/lookups.h"

#include <gmock/gmock.h>

#include "schema/company.h"
#include "schema/parties.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "session/program_start.h"
#include "support/books.h"

namespace compras::test {
namespace {

using schema::articulo;
using schema::empresa;
using schema::proveedo;
using testing::ElementsAre;

struct Lookups : testing::Test, Books {};

TEST_F(Lookups, LeaveTheRowCurrentWhateverTheOrderAndTheTrailingBlanks) {
  Cursor& supplier = s.cursor(proveedo);
  // With the order by name active, a search for a code that followed the cursor's order would look
  // among names. The lookup has to find the code and still leave this order in place.
  supplier.set_order(&proveedo.by_nombre);
  EXPECT_EQ(ok_pro(s, "P4        ", "NO EXISTE"), Lookup::found);
  EXPECT_EQ(supplier[proveedo.nombre], "TRANSPORTES IBÁÑEZ");
  EXPECT_EQ(supplier.order(), &proveedo.by_nombre);
  EXPECT_EQ(ok_art(s, {"A2", " ", ""}), Lookup::found);
  EXPECT_EQ(s.cursor(articulo)[articulo.tipo_iva], 2);
  EXPECT_EQ(said(), "");
}

TEST_F(Lookups, FindCodesThatAnotherProgramFilledWithBlanksToTheirWidth) {
  for (const char* statement :
       {"INSERT INTO derechos (usuario, programa) VALUES ('ADM', 'ALBPRO    ')",
        "UPDATE proveedo SET codigo = 'P2        ' WHERE codigo = 'P2'",
        "UPDATE articulo SET raiz = 'A3              ' WHERE raiz = 'A3'",
        "UPDATE fpago SET numero = 'CO  ' WHERE numero = 'CO'"}) {
    // A failed UPDATE would leave the plain code in the table and its lookup would pass without
    // testing anything, so the test stops here.
    ASSERT_TRUE(db.query(statement)) << statement;
  }
  segurida(s, "ALBPRO");
  // The inserted row grants nothing, while a program without a row gets all rights. Five times
  // false therefore proves that the padded row was found.
  EXPECT_THAT(
      (std::vector<bool>{s.der_permiso, s.der_altas, s.der_bajas, s.der_modifica, s.der_consulta}),
      testing::Each(false));
  EXPECT_EQ(ok_pro(s, "P2", "PROVEEDOR NO EXISTENTE"), Lookup::found);
  EXPECT_EQ(s.cursor(proveedo)[proveedo.pago], "3060");
  EXPECT_EQ(ok_art(s, {"A3", "", ""}, "ARTICULO INEXISTENTE"), Lookup::found);
  EXPECT_EQ(s.cursor(articulo)[articulo.tipo_iva], 3);
  EXPECT_EQ(ok_fpago(s, "CO", "FORMA DE PAGO INEXISTENTE"), Lookup::found);
  EXPECT_EQ(said(), "");
}

TEST_F(Lookups, AMissingRowReadsAsEmptyAndShowsOnlyAMessageThatSaysSomething) {
  add(proveedo, {proveedo.empresa = "0002", proveedo.codigo = "AJENO"});
  // Puts the cursor on a real supplier first, so that the 0 read below shows that a miss moves it
  // off that row.
  ok_pro(s, "P1");
  // P is merely the start of existing codes, and AJENO belongs to company 0002, not to the current
  // one.
  for (const char* code : {"P", "AJENO", ""}) EXPECT_EQ(ok_pro(s, code, "  "), Lookup::missing);
  EXPECT_EQ(s.cursor(proveedo)[proveedo.tipoiva], 0);
  EXPECT_EQ(said(), "");
  ok_pro(s, "P9", "PROVEEDOR NO EXISTENTE");
  EXPECT_EQ(said(), "PROVEEDOR NO EXISTENTE");
}

TEST_F(Lookups, EveryPartOfACompoundKeyCounts) {
  using schema::lineacom;
  using schema::lotes;
  add(lineacom, {lineacom.serie = "A", lineacom.numero = 7, lineacom.linea = 2});
  add(lotes, {lotes.serie = "AB", lotes.numero = 5, lotes.raiz = "L1", lotes.talla = "M"});
  EXPECT_EQ(ok_lcom(s, {"A", 7}, 2), Lookup::found);
  EXPECT_EQ(ok_lcom(s, {"A", 2}, 7), Lookup::missing);
  EXPECT_EQ(ok_lot(s, "AB", 5, {"L1", "M", ""}), Lookup::found);
  EXPECT_EQ(ok_lot(s, "AB", 5, {"L1", "", "M"}), Lookup::missing);
}

TEST_F(Lookups, ACompanyIsGivenTheCurrencyLettersThatItLacks) {
  add(empresa, {empresa.empresa = "0002", empresa.venta[1] = "P"});
  add(empresa, {empresa.empresa = "0003", empresa.defecto = "P"});
  EXPECT_EQ(ok_emp(s, "0002"), Lookup::found);
  EXPECT_EQ(ok_emp(s, "0003"), Lookup::found);
  // Company 0002 had no default letter and gets E in both defecto and obliga, but keeps its own P.
  // Company 0003 has a default, so its obliga stays blank.
  EXPECT_THAT(rows_of(db, {empresa.defecto, empresa.obliga, empresa.venta[0], empresa.venta[1]}),
              ElementsAre("E||E|E", "E|E|E|P", "P||E|E"));
}

}  // namespace
}  // namespace compras::test

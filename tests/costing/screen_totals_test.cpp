/*
 * Checks the arithmetic of a document's totals, import costs and landed cost on a Header filled in
 * memory, and then which columns are written when it is saved. The fixture gives a euro document
 * of supplier P1, and each test sets only the amounts it needs. Several tests go on changing the
 * same header, so their later cases build on the earlier values.
 */
#include "costing/screen_totals.h"

#include <gmock/gmock.h>

#include "costing/landed_cost.h"
#include "costing/line.h"
#include "schema/company.h"
#include "schema/currencies.h"
#include "schema/parties.h"
#include "schema/purchases.h"
#include "support/books.h"

namespace compras {
namespace {

using namespace schema;
using testing::ElementsAre;

struct ScreenTotals : testing::Test, test::Books {
  ScreenTotals() {
    header.serie = "A";
    header.supplier = "P1";
    header.en_euro = true;
  }

  Header header;
};

// With KWD, 100.1234 less 10% is 90.111; adding VAT of 18.923 and taking off the withholding of
// 13.517 gives 95.517. An invoice also loses the 1.5% of rec_fin, 1.433, and ends at 94.084; a
// note does not. An unknown currency falls back on two decimals in euros or none in pesetas. The
// total at a rate of 1.5 is rounded by en_euro alone, while suma keeps its decimals.
TEST_F(ScreenTotals, DeductTheWithholdingAndRoundByTheSuppliersCurrency) {
  add(divisa, {divisa.codigo = "KWD", divisa.redondeo = 3});
  header.a_suma[0] = 100.1234_d;
  header.dto_c = 10;
  header.retencion = 15;
  header.cambio = 1.5_d;
  const struct {
    DocumentKind kind;
    const char* divisa;
    bool en_euro;
    Decimal a_impret, a_total, total;
  } cases[] = {
      {DocumentKind::invoice, "KWD", true, 13.517_d, 94.084_d, 141.13_d},
      {DocumentKind::invoice, "", true, 13.52_d, 94.08_d, 141.12_d},
      {DocumentKind::invoice, "NADA", false, 14, 94, 141},
      {DocumentKind::delivery_note, "KWD", false, 13.517_d, 95.517_d, 143},
  };
  for (const auto& c : cases) {
    header.kind = c.kind;
    header.divisa = c.divisa;
    header.en_euro = c.en_euro;
    header.rec_fin = 1.5_d;
    ASSERT_TRUE(calcula2(s, header));
    EXPECT_THAT((std::array{header.a_impret, header.a_total, header.total, header.suma[0]}),
                ElementsAre(c.a_impret, c.a_total, c.total, 150.1851_d));
  }
}

// A refused calculation leaves the total of 7 in place. With a server mode the same early date is
// accepted, because calcula2 then returns true without calculating.
TEST_F(ScreenTotals, StayAsTheyWereWhenRefusedOrLeftToTheServer) {
  header.total = 7;
  header.fecha = Date(1989, 12, 31);
  EXPECT_FALSE(calcula2(s, header));
  EXPECT_EQ(said(), "NO SE HAN CALCULADO LOS TOTALES. / FECHA ANTERIOR AL ULTIMO CAMBIO DE IVA");
  s.sys_bd = StorageMode::transact_sql;
  EXPECT_TRUE(calcula2(s, header));
  EXPECT_EQ(header.total, 7);
}

TEST_F(ScreenTotals, EndWithTheImportCosts) {
  db.update(sistemad, {sistemad.iva[1][0] = 16, sistemad.iva[1][2] = 4}, {});
  db.update(proveedo, {proveedo.tipoiva = 0, proveedo.tipoiva2 = 2}, {});
  header.a_suma[0] = 200;
  header.c_aduana = 1.5_d;
  header.gasto = {50, 100, 9};
  set_company({empresa.t_a[0] = 1, empresa.t_na[0] = 0, empresa.ve[0] = true, empresa.t_a[1] = 0,
               empresa.t_na[1] = 3, empresa.ve[1] = true, empresa.t_a[2] = 0, empresa.t_na[2] = 0});
  const auto computed = [&] {
    EXPECT_TRUE(calcula2(s, header));
    return std::array{header.estadt,   header.arancel,  header.arancelt, header.aranceles[0],
                      header.iva_a[0], header.iva_a[2], header.iva_n[2], header.totalg};
  };

  header.arancel = 5;
  // The goods are 200 x 1.5 = 300, and the expenses of 50 and 100 raise the base to 450. Duty at
  // 5% is 18 on 350 plus 5 on 100. The expense of 9 reaches only the grand total: 200 + 159 + 23 +
  // 67 of VAT = 449.
  EXPECT_THAT(computed(), ElementsAre(450, 5, 23, 18, 59, 4, 4, 449));
  // The 50 leaves the duty base, now 400, but still bears VAT: 16% of 300 + 15 + 50 is 58.
  set_company({empresa.ve[0] = false});
  EXPECT_THAT(computed(), ElementsAre(400, 5, 20, 15, 58, 4, 4, 445));
  EXPECT_THAT(expenses_by_bracket(header, read_charge_rules(s)), ElementsAre(50, 0, 100, 0));

  header.tarancel = kDutyAsTotal;
  header.arancelt = 40;
  EXPECT_THAT(computed(), ElementsAre(400, 20, 40, 60, 66, 5, 4, 514));
  header.tarancel = kDutyByBracket;
  header.aranceles = {10, 1};
  // Duties given by bracket are added up, 10 + 1 = 11, and the percentage follows from the goods:
  // 11 of 200 is 5.5.
  EXPECT_THAT(computed(), ElementsAre(400, 5.5_d, 11, 10, 58, 4, 4, 436));

  header.tarancel = kDutyAsTotal;
  header.a_suma = {};
  // With no goods there is nothing to divide by, so the percentage is 0.
  EXPECT_THAT(computed(), ElementsAre(100, 0, 11, 0, 8, 4, 4, 175));
}

TEST_F(ScreenTotals, GiveALineItsLandedCost) {
  header.suma = {600, 400};
  header.dto_c = 10;
  header.recargo[0] = 50;
  header.gasto = {200, 999};
  header.arancelt = 30;
  ChargeRules rules{.por = true, .reparancel = true};
  rules.expenses[0].rep = true;

  // The line is 90 after discount, a tenth of the 900 net, and takes a tenth of 50 + 200 + 30. The
  // 999 stays out because its rule does not share it.
  EXPECT_EQ(aj_a_imp(s, 100, true, header, rules), 118);
  EXPECT_EQ(aj_a_imp(s, 100, true, header, {}), 90);
  // In pesetas each charge is converted and rounded by itself before it is shared: 50 x 166.386
  // gives 8319.
  EXPECT_EQ(aj_a_imp(s, 100, false, header, rules), 90 + (8319 + 33277 + 4992) / 10_d);
  header.suma = {};
  // Without any goods sum there is no share to work out, and the discounted 90 stands.
  EXPECT_EQ(aj_a_imp(s, 100, true, header, rules), 90);
}

// Figures kept by others, such as pagado and the posted unit count, must outlive an update from
// the screen's header or line.
TEST_F(ScreenTotals, AreSavedWithoutWhatOthersKeep) {
  Cursor& row = s.cursor(entrada);
  row.insert({entrada.pagado = 5, entrada.albaran = 3});
  header.cuenta_c = "600";
  header.gasto[9] = 8;
  row.update(edited_columns(header));
  const Header read = read_header(row);
  EXPECT_EQ(std::tie(read.supplier, read.cuenta_c, read.gasto[9], read.pagado, read.albaran),
            std::tuple("P1", "600", 8, 5, 3));

  header.kind = DocumentKind::delivery_note;
  Cursor& line = s.cursor(linalbp);
  line.insert({linalbp.uc = 10, linalbp.lineaped = 2});
  line.update(edited_columns(header, Line{.raiz = "A1", .centrada = 120}));
  const Line saved = read_line(line);
  EXPECT_EQ(std::tie(saved.raiz, saved.centrada, saved.posted.uc, saved.lineaped),
            std::tuple("A1", 120, 10, 2));
}

}  // namespace
}  // namespace compras

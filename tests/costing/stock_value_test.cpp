/*
 * Posts hand-made movements of goods through the stock and statistics functions and compares the
 * rows they leave in the books, read back as text with bars between the columns. The fixture adds
 * article A for each test, and the calls inside a test build on one another, so their order
 * decides the expected figures.
 */
#include <gmock/gmock.h>

#include "costing/statistics.h"
#include "schema/company.h"
#include "schema/parties.h"
#include "schema/sales.h"
#include "schema/stock.h"
#include "support/books.h"

namespace compras {
namespace {

using namespace schema;
using test::rows_of;
using testing::ElementsAre;
using testing::IsEmpty;

struct StockValue : testing::Test, test::Books {
  StockValue() : Books(test::Data::first_start) {
    add(articulo, {articulo.raiz = "A", articulo.familia = "F", articulo.en_eurodf = true});
  }

  static Movement goods(const Decimal& cantidad, const Decimal& value, bool en_euro = true) {
    return {{"A"}, "1", cantidad, value, en_euro};
  }

  std::vector<std::string> valuation() {
    return rows_of(db,
                   {arti2.e_vidap, arti2.e_vidau, arti2.costemed, arti2.ult_coste, arti2.en_euro});
  }
  std::string cost_price() { return rows_of(db, {articulo.prec_coste, articulo.divisa}).at(0); }
};

TEST_F(StockValue, KeepsTheAverageAndTheLastCost) {
  // 100 + 300 for 20 units is an average of 20, with 300 / 10 as the last cost; the movement of 0
  // units changes nothing.
  im0_alm(s, goods(10, 100));
  im0_alm(s, goods(10, 300));
  im0_alm(s, goods(0, 999));
  EXPECT_THAT(valuation(), ElementsAre("400|20|20|30|1"));
  ds0_alm(s, goods(5, 25));
  EXPECT_THAT(valuation(), ElementsAre("375|15|25|30|1"));
  // With the last 15 units gone the remaining value of 374 is dropped and the average is 0, but
  // the last cost stays.
  ds0_alm(s, goods(15, 1));
  EXPECT_THAT(valuation(), ElementsAre("0|0|0|30|1"));
  EXPECT_EQ(cost_price(), "0|");
}

TEST_F(StockValue, CreatesItsRowsForAnythingButAService) {
  add(articulo, {articulo.raiz = "S", articulo.servicio = true});
  im0_alm(s, {{"S"}, "1", 1, 1});
  // An article that is not on file still gets its rows, even below zero: -8 / -2 is an average of
  // 4.
  ds0_alm(s, {{"NADA"}, "1", 2, 8});
  ime_alm(s, goods(2, 6));
  EXPECT_THAT(valuation(), ElementsAre("-8|-2|4|0|1", "6|2|3|3|0"));
  EXPECT_THAT(rows_of(db, {exist.raiz, exist.stock}), ElementsAre("NADA|-2", "A|2"));
}

TEST_F(StockValue, IsInTheBookCurrencyAndTheCostPriceInTheArticles) {
  set_company({empresa.defecto = "P", empresa.coste_a = "S"});
  im1_alm(s, goods(2, 10));
  EXPECT_THAT(valuation(), ElementsAre("1663.86|2|831.93|831.93|0"));
  EXPECT_EQ(cost_price(), "5|");
  // The books, in pesetas, reach 1663.86 + 1000 for 3 units; the 10 euros then taken out are
  // 1663.86, leaving 1000 for 1. The article, in euros, gets 1000 / 166.386.
  im1_alm(s, goods(1, 1000, false), {"USD", 1000});
  ds1_alm(s, goods(2, 10));
  EXPECT_THAT(valuation(), ElementsAre("1000|1|1000|1000|0"));
  EXPECT_EQ(cost_price(), "6.0101210438|USD");
}

TEST_F(StockValue, CanBeReservedForACustomerOrder) {
  add(lineaped, {lineaped.serie = "A", lineaped.numero = 7, lineaped.linea = 2});
  Movement reserved = goods(5, 50);
  reserved.reserved_for = {{"A", 7}, 2};
  // Reserved units go to stock_rese and to the order line, while stock stays at 0: 5 in and 2 out
  // leave 3.
  im0_alm(s, reserved);
  reserved.cantidad = 2;
  ds0_alm(s, reserved);
  EXPECT_THAT(rows_of(db, {exist.stock, exist.stock_rese}), ElementsAre("0|3"));
  EXPECT_THAT(rows_of(db, {lineaped.reservado, lineaped.almacen}), ElementsAre("3|1"));
}

TEST_F(StockValue, StatisticsGoByMonthInTheBookCurrency) {
  set_company({empresa.coste_f = "S"});
  add(proveedo, {proveedo.codigo = "P", proveedo.tipo = "T", proveedo.zona = "Z"});
  const Date january(2026, 1, 31);
  i1s_len(s, {goods(1, 10), "P", january, true}, {"", 10});
  // The 22nd is in the same month, so this adds to the first row: 166386 pesetas are 1000 euros,
  // and 83193 a cost price of 500.
  i1s_len(s, {goods(2, 166386, false), "P", january - 9, true}, {"", 83193});
  i1s_len(s, {goods(0, 5), "P", january + 99, true}, {"", 1});
  d1s_len(s, {goods(3, 166386, false), "NADIE", january + 1, true});

  EXPECT_THAT(rows_of(db, {acump.cliente, acump.anio, acump.mes, acump.entrada_u, acump.entrada_p,
                           acump.familia, acump.tipo, acump.zona, acump.en_euro}),
              ElementsAre("P|2026|1|3|1010|F|T|Z|1", "NADIE|2026|2|-3|-1000|F|||1"));
  EXPECT_THAT(valuation(), IsEmpty());
  EXPECT_EQ(cost_price(), "500|");
}

}  // namespace
}  // namespace compras

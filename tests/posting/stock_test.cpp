/*
 * Checks what leaving and pending stock do to the exist and arti2 rows, and the cost that ims_alm
 * returns. Each test starts with both tables empty, so the rows it lists are the ones it added or
 * the posting created.
 */
#include "posting/stock.h"

#include <gmock/gmock.h>

#include "schema/stock.h"
#include "support/books.h"

namespace compras {
namespace {

using namespace schema;
using test::rows_of;
using testing::ElementsAre;
using testing::IsEmpty;

struct Stock : testing::Test, test::Books {
  Stock() {
    db.erase(exist, {});
    db.erase(arti2, {});
  }

  void kit(const char* raiz, const char* kind,
           std::initializer_list<std::pair<const char*, Int>> components) {
    add(articulo, {articulo.raiz = raiz, articulo.kit = kind});
    for (const auto& [component, units] : components) {
      add(linkit, {linkit.raiz = raiz, linkit.comp_raiz = component, linkit.cantidad = units});
    }
  }

  std::vector<std::string> stock() { return rows_of(db, {exist.raiz, exist.stock}); }
};

TEST_F(Stock, LeavesAtItsAverageCostAndWarnsWhenItRunsOut) {
  add(exist, {exist.raiz = "A1", exist.almacen = "1", exist.stock = 4});
  add(arti2, {arti2.raiz = "A1", arti2.e_vidau = 10, arti2.e_vidap = 25, arti2.costemed = 2.5_d});
  db.update(articulo, {articulo.prec_coste = 7}, articulo.raiz == "S1");

  // 4 units at the average cost of 2.5 give 10. S1 has no arti2 row, so its 3 units go at
  // prec_coste 7, which gives 21, and it gets no exist row.
  EXPECT_EQ(ims_alm(s, {"A1"}, "1", 4), 10);
  EXPECT_EQ(ims_alm(s, {"S1"}, "1", 3), 21);
  EXPECT_EQ(said(), "");
  EXPECT_EQ(ims_alm(s, {"ABC", "M", "RJ"}, "1", 2), 0);
  EXPECT_EQ(said(), "No hay stock del articulo ABCMRJ");
  EXPECT_THAT(stock(), ElementsAre("A1|0", "ABC|-2"));
  EXPECT_THAT(rows_of(db, {arti2.e_vidau, arti2.e_vidap, arti2.costemed, arti2.en_euro}),
              ElementsAre("6|15|2.5|0", "-2|0|0|1"));
}

TEST_F(Stock, OfAKitLeavesAsItsComponents) {
  kit("K1", "K", {{"A1", 2}, {"K2", 1}, {"KF", 1}});
  kit("K2", "K", {{"A2", 3}});
  kit("KF", "F", {{"K2", 2}});
  // 5 units of K1 need 10 A1, 5 K2 and 5 KF. K2 opens into 5 x 3 = 15 A2; KF, of kind F, opens
  // only with especial, into 10 K2 and so 30 more A2, 45 in all. nivel limits the depth: at 2 the
  // K2 inside KF stays closed, at 0 so does K1 itself.
  const std::pair<KitExplosion, std::vector<std::string>> cases[] = {
      {{}, {"A1|-10", "A2|-15", "KF|-5"}},
      {{.especial = true}, {"A1|-10", "A2|-45"}},
      {{.especial = true, .nivel = 2}, {"A1|-10", "A2|-15", "K2|-10"}},
      {{.nivel = 1}, {"A1|-10", "K2|-5", "KF|-5"}},
      {{.nivel = 0}, {"K1|-5"}},
  };
  for (const auto& [kits, expected] : cases) {
    db.erase(exist, {});
    EXPECT_TRUE(ims_alm(s, {"K1"}, "1", 5, kits));
    EXPECT_EQ(stock(), expected);
  }
}

TEST_F(Stock, OfAKitThatContainsItselfStaysUntouched) {
  // A1 comes before the loop in the kit, so an empty stock list shows that nothing was posted on
  // the way to it.
  kit("K1", "K", {{"A1", 1}, {"K2", 1}});
  kit("K2", "K", {{"K1", 1}});
  EXPECT_FALSE(ims_alm(s, {"K1"}, "1", 1));
  EXPECT_EQ(said(), "El kit K1 se contiene a sí mismo: no se ha dado salida");
  EXPECT_THAT(stock(), IsEmpty());
}

TEST_F(Stock, PendingToReceiveIsPostedWithoutMovingTheCallersRow) {
  Cursor& own = s.cursor(articulo);
  own.find(articulo.raiz == "A3");
  imc_alm(s, {"A1"}, "1", 5);
  imc_alm(s, {"A1"}, "1", 3);
  dsc_alm(s, {"A1"}, "2", 4);
  imc_alm(s, {"S1"}, "1", 1);
  EXPECT_THAT(rows_of(db, {exist.almacen, exist.stock_pedi, exist.stock}),
              ElementsAre("1|8|0", "2|-4|0"));
  EXPECT_EQ(own[articulo.raiz], "A3");
}

}  // namespace
}  // namespace compras

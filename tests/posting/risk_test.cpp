/*
 * Posts amounts to the credit risk of suppliers and clients and checks the stored buckets and the
 * warnings. Postings add to a bucket, take from one or transfer between two, and the total is the
 * sum of the three. The calls with a final flag also say whether the amount is in euros, and
 * convert it where the books are not.
 */
#include "posting/risk.h"

#include <gmock/gmock.h>

#include "schema/company.h"
#include "schema/parties.h"
#include "support/books.h"

namespace compras {
namespace {

using namespace schema;
using testing::ElementsAre;

struct CreditRisk : testing::Test, test::Books {
  std::vector<std::string> risks(const Risk& t) {
    return test::rows_of(db,
                         {t.codigo, t.riesgo_pf, t.riesgo_f, t.riesgo_ef, t.riesgo_t, t.en_euro});
  }
};

TEST_F(CreditRisk, OfASupplierWarnsOnlyWhenAPostingPassesTheLimit) {
  db.update(proveedo, {proveedo.riesgo_l = 500}, proveedo.codigo == "P1");
  // The stored total of 7 is deliberately wrong. The first posting works it out from the buckets,
  // 400 + 100 = 500, which equals the limit and gives no warning; 520.01 does.
  add(pro2, {pro2.codigo = "P1", pro2.riesgo_pf = 400, pro2.riesgo_t = 7});
  i0rp(s, Bucket::invoices, "P1", 100);
  EXPECT_EQ(said(), "");
  i0rp(s, Bucket::invoices, "P1", 20.01_d);
  EXPECT_EQ(said(), "Supera el riesgo permitido");

  d0rp(s, Bucket::notes, "P1", 10);
  // Transfers leave the total alone and do not warn, though 510.01 is still over the limit. One
  // from a bucket to itself changes nothing.
  i0rp_tra(s, Bucket::invoices, Bucket::bills, "P1", 30);
  i0rp_tra(s, Bucket::bills, Bucket::bills, "P1", 5);
  // A party without a row gets one, and its risk may go below zero.
  d0rp(s, Bucket::bills, "NADIE", 8);
  EXPECT_EQ(said(), "");
  EXPECT_THAT(risks(pro2), ElementsAre("P1|390|90.01|30|510.01|0", "NADIE|0|0|-8|-8|1"));
}

TEST_F(CreditRisk, IsKeptInTheBookCurrency) {
  // At the fixed 166.386 pesetas per euro, 1000 pesetas are 6.0101210438 euros. With the books in
  // pesetas, 10 euros are 1663.86; moving 1 euro leaves 1497.474, and the 166.386 moved less 66
  // gives 100.386.
  i1rp(s, Bucket::invoices, "P1", 1000, false);
  set_company({empresa.defecto = "P"});
  i1rp(s, Bucket::invoices, "P2", 10, true);
  i1rp_tra(s, Bucket::invoices, Bucket::bills, "P2", 1, true);
  d1rp(s, Bucket::bills, "P2", 66, false);
  EXPECT_THAT(risks(pro2),
              ElementsAre("P1|0|6.0101210438|0|6.0101210438|1", "P2|0|1497.474|100.386|1597.86|0"));
}

TEST_F(CreditRisk, OfAClientIsBorneByItsParentOneLevelUp) {
  const auto client = [&](const char* codigo, const char* madre, Int tipomad, Int limit) {
    add(clientes, {clientes.codigo = codigo, clientes.madre = madre, clientes.tipomad = tipomad,
                   clientes.riesgo_l = limit, clientes.maximo = 500});
  };
  // MADRE has a parent of its own, yet HIJA's risk stops at MADRE. With tipomad 2 instead of 3,
  // LIBRE bears its own.
  client("MADRE", "C1", 3, 100);
  client("HIJA", "MADRE", 3, 9999);
  client("LIBRE", "MADRE", 2, 0);
  client("HUERFANA", "NADIE", 3, 1);

  i1rc(s, Bucket::invoices, "LIBRE", 499.99_d, true);
  EXPECT_EQ(said(), "");
  // The maximum per amount already warns when it is reached, at 500, whereas 499.99 passed. The
  // risk is measured against the parent's limit of 100, not HIJA's 9999.
  i1rc(s, Bucket::invoices, "HIJA", 500, true);
  EXPECT_EQ(said(), "Supera el importe máximo permitido / Supera el riesgo permitido");
  i1rc_tra(s, Bucket::invoices, Bucket::bills, "HIJA", 200, true);
  EXPECT_EQ(said(), "");
  d1rc(s, Bucket::bills, "HIJA", 10, true);
  // No client NADIE is added here, yet the posting is still booked under that parent code.
  i0rc(s, Bucket::notes, "HUERFANA", 2);
  EXPECT_EQ(said(), "Supera el riesgo permitido / Supera el riesgo permitido");
  EXPECT_THAT(risks(cli2),
              ElementsAre("LIBRE|0|499.99|0|499.99|1", "MADRE|0|300|190|490|1", "NADIE|2|0|0|2|1"));
}

}  // namespace
}  // namespace compras

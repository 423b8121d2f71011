/*
 * Runs the posting functions against a test server whose books hold one supplier invoice and one
 * client invoice, both A/1. Two tests go through a client session with local tables of its own
 * (s.db), and client.wire can be told to fail on a statement that contains a given text. They
 * compare what ends up in the local tables with what ends up in server.books(). The last test
 * opens a session directly on the server's books and leaves the client aside.
 */
#include <gmock/gmock.h>

#include "mirror/mirrors.h"
#include "posting/debt.h"
#include "posting/risk.h"
#include "posting/stored_totals.h"
#include "schema/administration.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "session/lookups.h"
#include "support/books.h"
#include "support/books_checker.h"
#include "support/test_server.h"

namespace compras {
namespace {

using namespace schema;
using test::rows_of;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const DocumentKey kInvoice{"A", 1};

struct PostingWithAServer : testing::Test {
  PostingWithAServer() {
    add_invoice(entrada, "P1", {entrada.cambio = 1});
    add_invoice(factura, "C1", {factura.total = 40});
    server.books().insert(lineaent,
                          {lineaent.empresa = "0001", lineaent.serie = "A", lineaent.numero = 1,
                           lineaent.raiz = "A2", lineaent.a_tot_l = 100});
  }

  void add_invoice(const DocumentHeader& table, const char* party, Assignments values) {
    values.insert(values.end(),
                  {table.empresa = "0001", table.serie = "A", table.numero = 1, table.party = party,
                   table.fecha = Date(2026, 1, 15), table.pago = "CO", table.en_euro = true});
    server.books().insert(table, values);
  }

  // Declaration order matters: the client is built on the server, and s refers into the client.
  // All three exist before the constructor's body inserts the invoices.
  test::TestServer server;
  test::ServerClient client{server, StorageMode::transact_sql, test::Recomputing::no};
  Session& s = client.s;
};

TEST_F(PostingWithAServer, WritesNoTotalsOnTheStrengthOfAFailedLookup) {
  // Fetched while the wire still works, so that the failures below hit the header, article and
  // supplier lookups and not the lines.
  ASSERT_TRUE(sq_ent().fetch_lines(s, lineaent, {"0001", "A", 1}));
  for (const char* table : {"ENTRADA", "ARTICULO", "PROVEEDO"}) {
    client.wire.fail_on(std::string("FROM ") + table);
    EXPECT_FALSE(resumap(s, "entrada", kInvoice)) << table;
    // Taking the message out leaves m_error empty, so each round proves its own refusal.
    EXPECT_THAT(std::exchange(s.m_error, {}), HasSubstr("El servidor SQL no responde"));
    EXPECT_EQ(s.db.sum(entrada.a_suma[0]) + s.db.sum(entrada.a_suma[1]) + s.db.sum(entrada.total),
              0);
  }
  client.wire.reset();
  EXPECT_TRUE(resumap(s, "entrada", kInvoice));
  // The line's 100 plus the 10 % tax of A2.
  EXPECT_EQ(s.cursor(entrada)[entrada.total], 110);

  // A client invoice's client is read from the local table, which never fails.
  s.db.insert(lineafac, {lineafac.empresa = "0001", lineafac.serie = "A", lineafac.numero = 1,
                         lineafac.raiz = "A2", lineafac.total_l = 100});
  for (const char* table : {"FACTURA", "ARTICULO"}) {
    client.wire.fail_on(std::string("FROM ") + table);
    EXPECT_FALSE(resuma(s, "factura", kInvoice)) << table;
    EXPECT_THAT(std::exchange(s.m_error, {}), HasSubstr("El servidor SQL no responde"));
    EXPECT_EQ(s.db.sum(factura.suma[0]) + s.db.sum(factura.suma[1]), 0) << table;
  }
  client.wire.reset();
  EXPECT_TRUE(resuma(s, "factura", kInvoice));
  EXPECT_EQ(s.db.sum(factura.suma[1]), 100);
}

TEST_F(PostingWithAServer, QueuesTheDebtInsteadOfBuildingIt) {
  s.sys_fpago = "30";
  s.sys_impminimo = 50;
  ok_ent(s, kInvoice);
  ok_fac(s, kInvoice);
  for (const char* statement : {"FROM FACTURA", "UPDATE FACTURA", "INSERT INTO CAMBIAR"}) {
    client.wire.fail_on(statement);
    EXPECT_EQ(haz_deu(s, s.cursor(factura)), Rebuild::failed) << statement;
    client.wire.reset();
    ok_fac(s, kInvoice);
  }
  // The local row now has 999, above the minimum of 50, while the server's has 40. The payment
  // must still come out as sys_fpago, "30", so the local total cannot be what decides it.
  s.cursor(factura).update({factura.total = 999, factura.pago = "CO"});
  EXPECT_EQ(haz_deu(s, s.cursor(factura)), Rebuild::queued);
  EXPECT_EQ(s.cursor(factura)[factura.pago], "30");
  EXPECT_EQ(haz_deu2(s, s.cursor(entrada)), Rebuild::queued);
  ASSERT_TRUE(client.wire.commit());

  EXPECT_THAT(rows_of(server.books(), {cambiar.fich}), ElementsAre("factura", "entrada"));
  EXPECT_THAT(rows_of(server.books(), {factura.pago}), ElementsAre("30"));
  EXPECT_FALSE(s.db.exists(lindeud) || s.db.exists(lindeu2));
}

TEST_F(PostingWithAServer, RunsOverTheServersOwnTables) {
  // Without the client invoice the checker has only the supplier's to report on.
  server.books().erase(factura, {});
  Session there(server.books());
  const test::ScratchFolder folder;
  test::start_session(there, folder.path());
  const test::BooksChecker books(server.books());
  EXPECT_THAT(books.violations(), ElementsAre("entrada.a_suma2 0001|A|1 is 0, not 100"));

  ASSERT_TRUE(resumap(there, "entrada", kInvoice));
  // resumap stores the total in the invoice; this posts the same 110 under P1, before the last
  // check expects no violation.
  i1rp(there, Bucket::invoices, "P1", 110, true);
  ASSERT_EQ(haz_deu2(there, there.cursor(entrada)), Rebuild::done);
  EXPECT_EQ(there.cursor(entrada)[entrada.pagado], 110);
  EXPECT_THAT(books.violations(), IsEmpty());
}

}  // namespace
}  // namespace compras

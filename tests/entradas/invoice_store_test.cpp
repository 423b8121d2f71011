/*
 * Repeats a save, then a delete, of a one-line invoice against a test server, moving an injected
 * failure one statement further on each pass. After each pass the header and line tables must
 * agree with the result the store returned. The pass in which no failure fires has gone beyond the
 * last statement, so it must succeed, and it ends the loop.
 */
#include <gmock/gmock.h>

#include "document/document_store.h"
#include "entradas/invoice_rules.h"
#include "schema/purchases.h"
#include "support/test_server.h"

namespace compras::test {
namespace {

using namespace schema;

// An action whose statements may each fail: all of it reaches the server, or none, and a failure
// is never taken for a success.
struct InvoiceStoreOnAServer : testing::Test {
  // The amounts agree: 10 units at 10 make the total of 100. The number stays unset, for the save
  // to give.
  InvoiceStoreOnAServer() {
    header.serie = "A";
    header.supplier = "P1";
    header.pago = "30";
    header.en_euro = true;
    line.raiz = "A1";
    line.almacen = "1";
    line.cantidad = 10;
    line.precio_sin = line.precio = 10;
    line.total_l = 100;
  }

  Int stored(const Table& table) { return server.books().count(table); }

  // Order matters: the client is built on the server, and the store on the client's session.
  TestServer server;
  ServerClient client{server, StorageMode::transact_sql, Recomputing::no};
  Session& s = client.s;
  DocumentStore store{s, entradas::invoice_rules()};
  Header header;
  Line line;
};

TEST_F(InvoiceStoreOnAServer, ASaveIsWholeOrNothingAndANumberGivenToAFailedOneIsTakenBack) {
  for (std::size_t step = 0;; ++step) {
    // Stops a loop in which the failure would fire on every pass.
    ASSERT_LT(step, 100U);
    server.books().erase(lineaent, {});
    server.books().erase(entrada, {});
    s.m_error.clear();
    // Fresh copies, because a save writes its numbers into what it is handed.
    Header typed = header;
    Line typed_line = line;
    client.wire.fail_at(step);
    const bool saved = store.save_line(typed, typed_line);
    if (!client.wire.has_failed()) {
      EXPECT_TRUE(saved);
      EXPECT_EQ(stored(entrada), 1);
      EXPECT_EQ(stored(lineaent), 1);
      break;
    }
    SCOPED_TRACE(testing::Message() << "step " << step << ": " << client.wire.statements().back());
    if (saved) {
      // Only what follows the commit failed, such as reading the server's notes for this
      // connection, which may go unsaid: the document is whole.
      EXPECT_EQ(stored(entrada), 1);
      EXPECT_EQ(stored(lineaent), 1);
    } else {
      EXPECT_NE(s.m_error, "");
      EXPECT_EQ(stored(entrada), 0);
      EXPECT_EQ(stored(lineaent), 0);
      EXPECT_EQ(typed.numero, 0);
      EXPECT_EQ(typed_line.linea, 0);
    }
  }
}

TEST_F(InvoiceStoreOnAServer, ADeleteIsWholeOrNothing) {
  for (std::size_t step = 0;; ++step) {
    ASSERT_LT(step, 100U);
    // A delete that failed leaves its invoice for the next pass; only an erased one is saved
    // again, before the next failure is set.
    if (stored(entrada) == 0) {
      Header typed = header;
      Line typed_line = line;
      ASSERT_TRUE(store.save_line(typed, typed_line)) << s.m_error;
    }
    const DocumentKey key{"A", server.books().max(entrada.numero)};
    s.m_error.clear();
    client.wire.fail_at(step);
    const bool erased = store.erase(key).has_value();
    const bool failed = client.wire.has_failed();
    SCOPED_TRACE(testing::Message() << "step " << step << ": " << client.wire.statements().back());
    // The counts follow the result, not the failure: a delete may succeed although a later
    // statement failed.
    EXPECT_EQ(stored(entrada), erased ? 0 : 1);
    EXPECT_EQ(stored(lineaent), erased ? 0 : 1);
    if (!failed) {
      EXPECT_TRUE(erased);
      break;
    }
    if (!erased) {
      EXPECT_NE(s.m_error, "");
    }
  }
}

}  // namespace
}  // namespace compras::test

/*
 * Checks on a PostgreSQL server, once for each of two storage modes, that codes stored with
 * trailing blanks behave as the plain codes do. One connection stores the padded rows, and a
 * client session then looks them up, navigates, updates and tries to insert over them. The
 * client's wire records each call, and at the end the recorded queries are explained again to see
 * that indexes can answer them.
 */
#include <gmock/gmock.h>

#include "mirror/mirrors.h"
#include "platform/sql/transact_sql.h"
#include "schema/administration.h"
#include "schema/parties.h"
#include "session/lookups.h"
#include "session/program_start.h"
#include "support/test_server.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::Each;
using testing::HasSubstr;
using testing::Not;

/// Rows that other programs of the suite stored on the server, their codes filled with blanks.
constexpr std::string_view kPaddedRows[] = {
    "INSERT INTO derechos (usuario, programa) VALUES ('ADM  ', 'ALBPRO    ')",
    "INSERT INTO proveedo (empresa, codigo, nombre, pago)"
    " VALUES ('0001', 'PB        ', 'SUMINISTROS PB', '30   ')",
};

class PaddedCodes : public testing::TestWithParam<StorageMode> {
 protected:
  // The body runs after the members below are built, so the client's session is already open when
  // these rows arrive.
  PaddedCodes() {
    const std::unique_ptr<sql::Connection> other_program = server.connect();
    for (const std::string_view statement : kPaddedRows) {
      // A fatal assertion cannot be used in a constructor, so a failure here is recorded and the
      // test goes on.
      EXPECT_TRUE(other_program->run(statement)) << statement;
    }
    // Until this commit no other connection can see the rows.
    EXPECT_TRUE(other_program->commit());
  }

  /// How the server would answer each query sent so far, were it never to scan a table whole.
  std::vector<std::string> plans() {
    // A connection of its own keeps the EXPLAIN calls out of the list that the loop is walking,
    // and the planner setting away from the client.
    const std::unique_ptr<sql::Connection> explaining = server.connect();
    // On tables this small the planner would prefer a full scan even with a fitting index. The
    // setting makes scans a last resort, so one that still appears means that no index could
    // serve.
    EXPECT_TRUE(explaining->run("SET enable_seqscan = off"));
    std::vector<std::string> plans;
    for (const FaultyConnection::Call& call : client.wire.calls()) {
      if (sql::verb_of(call.statement) != sql::Verb::select) continue;
      const sql::Result plan = explaining->run("EXPLAIN " + call.statement, call.values);
      EXPECT_TRUE(plan) << call.statement << ": " << plan.error;
      std::string text = call.statement + ":";
      for (const Values& row : plan.rows) text += '\n' + as<std::string>(row[0]);
      plans.push_back(std::move(text));
    }
    return plans;
  }

  // The order of these members matters: the client uses the server and s refers into the client,
  // so they must be built in this order and destroyed in reverse.
  TestServer server;
  ServerClient client{server, GetParam(), Recomputing::no};
  Session& s = client.s;
};

TEST_P(PaddedCodes, AreFoundByEveryLookupOnTheServersIndexes) {
  segurida(s, "ALBPRO");
  EXPECT_THAT(
      (std::vector<bool>{s.der_permiso, s.der_altas, s.der_bajas, s.der_modifica, s.der_consulta}),
      Each(false));

  const Cursor& supplier = s.cursor(proveedo);
  ASSERT_EQ(ok_pro(s, "PB", "PROVEEDOR NO EXISTENTE"), Lookup::found) << s.m_error;
  EXPECT_EQ(supplier[proveedo.codigo], "PB");
  EXPECT_EQ(supplier[proveedo.nombre], "SUMINISTROS PB");
  EXPECT_EQ(ok_fpago(s, supplier[proveedo.pago]), Lookup::found);

  // After the sample suppliers P1 to P4, in the order of their codes, and back.
  Cursor& row = s.cursor(proveedo, "navigation");
  // PB sorts after P4 because digits come before letters, which makes it the last supplier.
  ASSERT_EQ(sq_pro().navigate(s, row, Direction::siguiente, 0, {"P4"}), Lookup::found);
  EXPECT_EQ(row[proveedo.codigo], "PB");
  // The stored code is longer than the PB given here. A comparison that counted the blanks would
  // take the row as coming after itself and return it again.
  EXPECT_EQ(sq_pro().navigate(s, row, Direction::siguiente, 0, {"PB"}), Lookup::missing);
  ASSERT_EQ(sq_pro().navigate(s, row, Direction::anterior, 0, {"PB"}), Lookup::found);
  EXPECT_EQ(row[proveedo.codigo], "P4");
  ASSERT_EQ(sq_pro().navigate(s, row, Direction::ultimo, 0, {}), Lookup::found);
  EXPECT_EQ(row[proveedo.codigo], "PB");

  // A row of ours stays as we wrote it; the server takes it for the same code.
  EXPECT_EQ(s.db.count(proveedo, proveedo.codigo == "PB"), 1);
  // Navigation moved a cursor of its own, so the default one still gives the record that ok_pro
  // found.
  row.go_to(supplier.record());
  row.update({proveedo.nombre = "SUMINISTROS PB, S.L."});
  ASSERT_TRUE(sq_pro().update(s, row));
  ASSERT_EQ(ok_pro(s, "PB  "), Lookup::found);
  EXPECT_EQ(supplier[proveedo.nombre], "SUMINISTROS PB, S.L.");
  // The row still carries the code PB, so the insert must be refused although the stored code
  // differs in its blanks.
  EXPECT_FALSE(sq_pro().insert(s, row)) << "a second supplier PB";

  // Comes last because plans() covers the queries sent up to the moment it is called.
  EXPECT_THAT(plans(), Each(Not(HasSubstr("Seq Scan"))));
}

INSTANTIATE_TEST_SUITE_P(, PaddedCodes,
                         testing::Values(StorageMode::transact_sql, StorageMode::oracle),
                         [](const testing::TestParamInfo<StorageMode>& mode) {
                           // Test names may hold only letters, digits and underscores, so the
                           // mode's number serves as the name.
                           return std::to_string(static_cast<int>(mode.param));
                         });

}  // namespace
}  // namespace compras::test

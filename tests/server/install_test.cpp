/*
 * Installs the schema on a test server and checks which databases it accepts, what it leaves in
 * them and how document and line numbers are handed out. The Install tests work on scratch
 * databases or on a TestServer, and compare them with local books where both should hold the same.
 * The Numbering tests let two clients share one server and ask danum_sq and dalin_sq for the next
 * number.
 */
#include "server/install.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <future>

#include "schema/all_tables.h"
#include "schema/first_start.h"
#include "schema/parties.h"
#include "schema/purchases.h"
#include "server/connect.h"
#include "session/server_calls.h"
#include "support/books.h"
#include "support/test_server.h"

namespace compras {
namespace {

using schema::entrada;
using schema::lineaent;
using testing::HasSubstr;

TEST(Install, TakesOnlyAnEmptyDatabaseAndClientsOnlyAnInstalledOne) {
  const test::ScratchDatabase database;
  const std::string odbc = database.connection_string();
  EXPECT_THAT(connect_server(odbc, {}).error, HasSubstr("--instalar-servidor"));

  const sql::Result installed = install_server(odbc, SampleData::no);
  ASSERT_TRUE(installed) << installed.error;
  // The first installation already filled the database, so a second one is refused even though it
  // asks for other data.
  EXPECT_THAT(install_server(odbc, SampleData::yes).error, HasSubstr("no está vacía"));

  const auto [server, error] = connect_server(odbc, {});
  ASSERT_TRUE(server) << error;
  // Without the sample there is still one company, 0001, but no suppliers.
  EXPECT_EQ(as<std::string>(server->run("SELECT EMPRESA FROM EMPRESA").scalar()), "0001");
  EXPECT_EQ(Database(*server).count(schema::proveedo), 0);

  // A database that an earlier version installed has other tables and procedures, and a client
  // would report as saved what nothing will ever post there.
  const auto earlier = database.connect();
  // Removing this comment is enough to make the database count as one of another version. The
  // commit is needed for a new connection to see the change.
  ASSERT_TRUE(earlier->run("COMMENT ON TABLE xxxcambios IS NULL"));
  ASSERT_TRUE(earlier->commit());
  EXPECT_THAT(connect_server(odbc, {}).error, HasSubstr("otra versión de compras"));
}

TEST(Install, WithTheSampleTheServerHoldsWhatLocalBooksStartWith) {
  test::TestServer server(SampleData::yes);
  const std::unique_ptr<Database> local = Database::open_private(schema::all_tables());
  // The private database goes through the same two steps as a new local installation, and every
  // table is then compared over all its columns.
  schema::first_start(*local);
  schema::add_demo_data(*local);
  for (const Table* table : schema::all_tables()) {
    EXPECT_EQ(test::rows_of(server.books(), table->columns()),
              test::rows_of(*local, table->columns()))
        << table->name();
  }
}

TEST(Install, TextsCompareByTheirBytesWhateverTheServersLanguage) {
  const test::ScratchDatabase database(test::ScratchDatabase::Language{"es"});
  ASSERT_TRUE(install_server(database.connection_string(), SampleData::no));
  const std::unique_ptr<sql::Connection> server = database.connect();
  // Spanish collation would put a before B and ñ before O. By bytes B (0x42) comes before a
  // (0x61), and O before ñ, whose first UTF-8 byte is 0xC3.
  ASSERT_TRUE(
      server->run("INSERT INTO PROVEEDO (EMPRESA, CODIGO, IND_NOMBRE) VALUES"
                  " ('0001', 'a', 'ñ'), ('0001', 'B', 'O')"));
  // Bytes put capitals before small letters, and letters beyond ASCII after all of them.
  for (const auto& [column, first] : {std::pair{"CODIGO", "B"}, std::pair{"IND_NOMBRE", "O"}}) {
    const sql::Result found =
        server->run(fmt::format("SELECT MIN({0}) FROM PROVEEDO WHERE {0}>?", column), {""});
    EXPECT_EQ(as<std::string>(found.scalar()), first) << column;
  }
}

TEST(Numbering, ANumberIsReservedUntilStoredAndFreeAgainOnceDeleted) {
  test::TestServer server;
  test::ServerClient ana(server), blas(server, StorageMode::oracle);
  const auto store = [&](Int numero) {
    server.books().insert(entrada,
                          {entrada.empresa = "0001", entrada.serie = "A", entrada.numero = numero});
  };
  store(7);
  // Ana takes 8 and never stores it, yet Blas gets 9: a number is reserved as soon as it is given.
  // A trailing blank does not make another series, while series B and the notes count by
  // themselves.
  EXPECT_EQ(danum_sq(ana.s, entrada, "A"), 8);
  EXPECT_EQ(danum_sq(blas.s, entrada, "A "), 9);
  EXPECT_EQ(danum_sq(blas.s, entrada, "B"), 1);
  EXPECT_EQ(danum_sq(blas.s, schema::albpro, "A"), 1);
  store(9);
  // The same key cannot be stored twice.
  EXPECT_THROW(store(9), DatabaseError);
  server.books().erase(entrada, entrada.numero == 9);
  // Once 9 is deleted it is given again. The answer is not 8, because that one is still reserved
  // for Ana.
  EXPECT_EQ(danum_sq(blas.s, entrada, "A"), 9);

  server.books().insert(lineaent, {lineaent.empresa = "0001", lineaent.serie = "A",
                                   lineaent.numero = 7, lineaent.linea = 3});
  EXPECT_EQ(dalin_sq(ana.s, lineaent, {"A", 7}), 4);
  EXPECT_EQ(dalin_sq(blas.s, lineaent, {"A", 7}), 5);
  EXPECT_EQ(dalin_sq(blas.s, lineaent, {"A", 8}), 1);
  EXPECT_EQ(ana.s.sys_bd_error + blas.s.sys_bd_error, 0);
}

TEST(Numbering, ANumberGivenInsideAnOpenTransactionIsNotGivenAgain) {
  test::TestServer server;
  test::ServerClient ana(server), blas(server);
  for (const bool line : {false, true}) {
    SCOPED_TRACE(line ? "line" : "document");
    const auto next = [&](Session& s) {
      return line ? dalin_sq(s, lineaent, {"A", 7}) : danum_sq(s, entrada, "A");
    };
    // The open transaction holds Ana's reservation undecided, so Blas's request has to wait for
    // it.
    ASSERT_TRUE(ana.wire.run("BEGIN TRAN"));
    EXPECT_EQ(next(ana.s), 1);
    // The request blocks, so it needs a thread of its own; on this one the commit below would
    // never be reached.
    std::future<Int> waiting = std::async(std::launch::async, [&] { return next(blas.s); });
    // Until Ana's transaction ends nobody can tell whether her number is taken.
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    ASSERT_TRUE(ana.wire.commit());
    // The commit must come before this get, which would otherwise wait for ever. Blas then
    // receives 2, since 1 is taken.
    EXPECT_EQ(waiting.get(), 2);
    EXPECT_EQ(ana.s.sys_bd_error + blas.s.sys_bd_error, 0);
  }
}

}  // namespace
}  // namespace compras

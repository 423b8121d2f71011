#include "server/install.h"

#include <gmock/gmock.h>

#include "schema/parties.h"
#include "schema/purchases.h"
#include "server/connect.h"
#include "session/server_calls.h"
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
  EXPECT_THAT(install_server(odbc, SampleData::yes).error, HasSubstr("no está vacía"));

  const auto [server, error] = connect_server(odbc, {});
  ASSERT_TRUE(server) << error;
  EXPECT_EQ(as<std::string>(server->run("SELECT EMPRESA FROM EMPRESA").scalar()), "0001");
  EXPECT_EQ(Database(*server).count(schema::proveedo), 0);
}

TEST(Numbering, ANumberIsReservedUntilStoredAndFreeAgainOnceDeleted) {
  test::TestServer server;
  test::ServerClient ana(server), blas(server, StorageMode::oracle);
  const auto store = [&](Int numero) {
    server.books().insert(entrada,
                          {entrada.empresa = "0001", entrada.serie = "A", entrada.numero = numero});
  };
  store(7);
  EXPECT_EQ(danum_sq(ana.s, entrada, "A"), 8);
  EXPECT_EQ(danum_sq(blas.s, entrada, "A "), 9);
  EXPECT_EQ(danum_sq(blas.s, entrada, "B"), 1);
  EXPECT_EQ(danum_sq(blas.s, schema::albpro, "A"), 1);
  store(9);
  EXPECT_THROW(store(9), DatabaseError);
  server.books().erase(entrada, entrada.numero == 9);
  EXPECT_EQ(danum_sq(blas.s, entrada, "A"), 9);

  server.books().insert(lineaent, {lineaent.empresa = "0001", lineaent.serie = "A",
                                   lineaent.numero = 7, lineaent.linea = 3});
  EXPECT_EQ(dalin_sq(ana.s, lineaent, {"A", 7}), 4);
  EXPECT_EQ(dalin_sq(blas.s, lineaent, {"A", 7}), 5);
  EXPECT_EQ(dalin_sq(blas.s, lineaent, {"A", 8}), 1);
  EXPECT_EQ(ana.s.sys_bd_error + blas.s.sys_bd_error, 0);
}

}  // namespace
}  // namespace compras

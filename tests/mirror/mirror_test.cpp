/*
 * Checks how rows travel between the local tables, which serve as a cache, and an SQL server. The
 * mirrors build the statements; the wire records them and can be told to fail, and the server's
 * own books show what arrived after a commit. Cursors and queries on the session's database see
 * only the cache. The tests pin down the statement texts, the navigation orders, the columns and
 * references of the schema, and what remains in the cache when a read fails.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <span>

#include "mirror/cache.h"
#include "mirror/extra_columns.h"
#include "mirror/mirrors.h"
#include "mirror/recompute_queue.h"
#include "platform/tables/dbf/dbf_table.h"
#include "platform/values/scope_guard.h"
#include "schema/administration.h"
#include "schema/all_tables.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "support/books.h"
#include "support/mirrored_books.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The end of the statements that change one invoice, naming its whole key.
const std::string kOfInvoice = " WHERE EMPRESA=?EMPRESA AND SERIE=?SERIE AND NUMERO=?NUMERO";

// Starts each test with invoice 17 in the cache and not yet on the server. The cursor member is
// set before the constructor's body runs, which is why the body can already use it.
struct Mirrors : testing::Test, MirroredBooks {
  Mirrors() { draft(17); }

  void draft(Int numero) {
    invoice.insert({factura.empresa = "0001", factura.serie = "A", factura.numero = numero,
                    factura.cliente = "C1", factura.refer = "Ñ-1", factura.total = 121,
                    factura.suma[0] = 100});
  }

  // Writes the list of extra columns into the data folder. The session keeps the list once it has
  // been read, so it is dropped here to make the next statement read the new one.
  void list_extra_columns(std::vector<Values> rows) {
    write_dbf(s.data_folder / "w0campos.dbf", {{{"fichero"}, {"field_name"}}, std::move(rows)});
    s.osq_adicionales.reset();
  }

  Cursor& invoice = s.cursor(factura);
};

// The insert and the update carry no totals. The update also leaves out the key, and FOTO and
// SONIDO, which travel one at a time through update_column. Navigating takes two statements: one
// finds the neighbouring index value, the other fetches the rows that have it.
TEST_F(Mirrors, SendTheseStatementsForAnInvoice) {
  const Mirror& mirror = sq_fac();
  ASSERT_TRUE(mirror.insert(s, invoice));
  ASSERT_TRUE(mirror.update(s, invoice));
  ASSERT_TRUE(mirror.update_column(s, invoice, factura.foto));
  ASSERT_EQ(mirror.refresh(s, invoice), Lookup::found);
  ASSERT_EQ(mirror.navigate(s, invoice, Direction::siguiente, 0, {"A", Int{9}}), Lookup::found);
  ASSERT_TRUE(mirror.fetch_lines(s, lindeud, invoice));
  ASSERT_TRUE(mirror.erase(s, invoice));
  EXPECT_THAT(
      wire.statements(),
      ElementsAre(
          "INSERT INTO FACTURA ( EMPRESA,SERIE,NUMERO,CLIENTE,REFER,FECHA,COMERCIAL,TITULO1,TARIFA,"
          "DTO_C,DTO_P,PAGO,PAGADO,ENLAZADA,PEDIDO,ALBARAN,DTO_REC,RECARGO1,RECARGO2,RECARGO3,"
          "RECARGO4,MEMO,FOTO,SONIDO,P_COM,C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,REC_FIN,EN_EURO,"
          "P_RETEN,COSTEMED,CERRADO,CENTRO,ORIGEN,CC,CLAV_1,IND_CLIENTE,IND_FECHA,"
          "IND_REFER) VALUES (?EMPRESA,?SERIE,?NUMERO,?CLIENTE,?REFER,?FECHA,?COMERCIAL,?TITULO1,"
          "?TARIFA,?DTO_C,?DTO_P,?PAGO,?PAGADO,?ENLAZADA,?PEDIDO,?ALBARAN,?DTO_REC,?RECARGO1,"
          "?RECARGO2,?RECARGO3,?RECARGO4,?MEMO,?FOTO,?SONIDO,?P_COM,?C1,?C2,?C3,?C4,?C5,?C6,?C7,?"
          "C8,"
          "?C9,?C10,?C11,?C12,?REC_FIN,?EN_EURO,?P_RETEN,?COSTEMED,?CERRADO,?CENTRO,?ORIGEN,?CC,"
          "?CLAV_1,?IND_CLIENTE,?IND_FECHA,?IND_REFER)",
          "UPDATE FACTURA SET CLIENTE=?CLIENTE,REFER=?REFER,FECHA=?FECHA,COMERCIAL=?COMERCIAL,"
          "TITULO1=?TITULO1,TARIFA=?TARIFA,DTO_C=?DTO_C,DTO_P=?DTO_P,PAGO=?PAGO,PAGADO=?PAGADO,"
          "ENLAZADA=?ENLAZADA,PEDIDO=?PEDIDO,ALBARAN=?ALBARAN,DTO_REC=?DTO_REC,RECARGO1=?RECARGO1,"
          "RECARGO2=?RECARGO2,RECARGO3=?RECARGO3,RECARGO4=?RECARGO4,MEMO=?MEMO,P_COM=?P_COM,C1=?C1,"
          "C2=?C2,C3=?C3,C4=?C4,C5=?C5,C6=?C6,C7=?C7,C8=?C8,C9=?C9,C10=?C10,C11=?C11,C12=?C12,"
          "REC_FIN=?REC_FIN,EN_EURO=?EN_EURO,P_RETEN=?P_RETEN,COSTEMED=?COSTEMED,CERRADO=?CERRADO,"
          "CENTRO=?CENTRO,ORIGEN=?ORIGEN,CC=?CC,CLAV_1=?CLAV_1,IND_CLIENTE=?IND_CLIENTE,"
          "IND_FECHA=?IND_FECHA,IND_REFER=?IND_REFER" +
              kOfInvoice,
          "UPDATE FACTURA SET foto=?foto" + kOfInvoice,
          "SELECT * FROM FACTURA WHERE EMPRESA=?m.param1 AND SERIE=?m.param2 AND NUMERO=?m.param3",
          "SELECT MIN(CLAV_1) FROM FACTURA  WHERE empresa=?empresa_actual AND CLAV_1>?param3",
          "SELECT * FROM FACTURA  WHERE empresa=?empresa_actual AND CLAV_1=?ffvalor",
          "SELECT * FROM LINDEUD WHERE EMPRESA=?param2 AND SERIE=?param3 AND NUMERO=?param4",
          "DELETE FACTURA" + kOfInvoice));

  // The four index columns are text that sorts like the fields it is made of. The number is padded
  // on the left, so 9 comes before 17, and the shorter fields are filled up with spaces. The draft
  // has no date, which leaves blanks in front of the third.
  const Values& sent = wire.calls().front().values;
  EXPECT_EQ(Values(sent.end() - 4, sent.end()),
            (Values{"A         17", "C1        A         17", "        A         17",
                    "Ñ-1                 A         17"}));
}

TEST_F(Mirrors, SendTheseStatementsForEachOrderAndColumnOfAnInvoice) {
  const Mirror& mirror = sq_fac();
  ASSERT_TRUE(mirror.insert(s, invoice));
  // Returns a call to be made later. Direction and index are copied, since the parameters of this
  // lambda are gone by the time the call is made.
  const auto go = [&](Direction direction, std::size_t index) {
    return [&, direction, index] {
      mirror.navigate(s, invoice, direction, index, mirror.place_of(invoice, index));
    };
  };
  const std::string aggregate = "(CLAV_1) FROM FACTURA  WHERE empresa=?empresa_actual";
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { ASSERT_TRUE(mirror.update_column(s, invoice, factura.memo)); },
       "UPDATE FACTURA SET memo=?memo" + kOfInvoice},
      {[&] { ASSERT_TRUE(mirror.update_column(s, invoice, factura.sonido)); },
       "UPDATE FACTURA SET sonido=?sonido" + kOfInvoice},
      {[&] {
         // The invoice can also be given by its key values instead of a cursor, with the same
         // statement as a result.
         ASSERT_TRUE(mirror.fetch_lines(s, lineafac, {"0001", "A", Int{17}}));
       },
       "SELECT * FROM LINEAFAC WHERE EMPRESA=?param2 AND SERIE=?param3 AND NUMERO=?param4"},
      {go(Direction::primero, 0), "SELECT MIN" + aggregate},
      {go(Direction::ultimo, 0), "SELECT MAX" + aggregate},
      {go(Direction::anterior, 0), "SELECT MAX" + aggregate + " AND CLAV_1<?param3"},
      {go(Direction::siguiente, 1),
       "SELECT MIN(IND_CLIENTE) FROM FACTURA  WHERE empresa=?empresa_actual AND "
       "IND_CLIENTE>?param3"},
      {go(Direction::siguiente, 2),
       "SELECT MIN(IND_REFER) FROM FACTURA  WHERE empresa=?empresa_actual AND IND_REFER>?param3"},
      {go(Direction::siguiente, 3),
       "SELECT MIN(IND_FECHA) FROM FACTURA  WHERE empresa=?empresa_actual AND IND_FECHA>?param3"},
  };
  // Only the first statement is compared, as navigation sends a second one when it finds a value.
  // The orders are key, client, refer and date, which is not the sequence in which the index
  // columns are stored.
  for (const auto& [send, text] : cases) {
    wire.reset();
    send();
    EXPECT_EQ(wire.statements().front(), text);
    // The first value of an update is the changed column, which the draft left null. The other
    // statements start with a value of the key or the company, which is never null here.
    EXPECT_TRUE(is_null(wire.calls().front().values.front()) == text.starts_with("UPDATE"));
  }
}

// A column added to or lost from a mirror changes its count here. The widths follow from the
// parts: the key of an invoice takes 12, so client and key take 10 + 12 = 22, and date and key 8 +
// 12 = 20.
TEST(MirrorColumns, AreSoManyAndEndInTheirIndexColumns) {
  const std::tuple<const Mirror&, std::size_t, std::string> cases[] = {
      {sq_emp(), 178, ""},
      {sq_ofe(), 63, "CLAV_1:12 IND_CLIENTE:22 IND_FECHA:20 IND_REFER:32 "},
      {sq_ped(), 54, "CLAV_1:12 IND_CLIENTE:22 IND_FECHA:20 IND_REFER:32 "},
      {sq_alb(), 56, "CLAV_1:12 IND_CLIENTE:22 IND_FECHA:20 IND_REFER:32 "},
      {sq_pla(), 45, "CLAV_1:12 IND_CLIENTE:22 IND_FECHA:20 IND_REFER:32 "},
      {sq_sal(), 12, "CLAV_1:10 "},
      {sq_cli(), 81, "IND_ANEXO:50 IND_CIF:35 IND_NOMBRE:50 "},
      {sq_pro(), 57, "IND_ANEXO:50 IND_CIF:35 IND_NOMBRE:50 "},
      {sq_art(), 72, "IND_CODIGO:20 IND_DESCRIP:40 "},
      {sq_ldeu(), 24, ""},
      {sq_der(), 13, "IND_CLAVE:13 "},
      {sq_albp(), 73, "CLAV_1:12 IND_FECHA:20 IND_PROV:22 IND_REFER:32 "},
      {sq_comp(), 34, "CLAV_1:12 IND_FECHA:20 IND_PROV:22 IND_REFER:32 "},
      {sq_ent(), 71, "CLAV_1:12 IND_FECHA:20 IND_PROV:22 IND_REFER:32 "},
  };
  for (const auto& [mirror, count, indexes] : cases) {
    std::string found;
    for (const IndexColumn& index : mirror.index_columns) {
      found += index.name + ':' + std::to_string(index.width()) + ' ';
    }
    EXPECT_EQ(mirror.columns.size(), count) << mirror.table.name();
    EXPECT_EQ(found, indexes) << mirror.table.name();
  }
}

// What a table refers to is a row of the books by its whole key, column for column: else the
// guard against deleting a row in use would look for what can never be there.
TEST(References, NameARowOfTheBooksByItsWholeKey) {
  // Counted so that the test cannot pass by finding no references at all.
  std::size_t references = 0;
  for (const Table* table : all_tables()) {
    for (const Reference* reference : table->references()) {
      ++references;
      SCOPED_TRACE(table->name() + " -> " + reference->referred());
      const Table* referred = find_table(reference->referred());
      ASSERT_NE(referred, nullptr);
      const Mirror* mirror = mirror_of(*referred);
      ASSERT_NE(mirror, nullptr);
      // Must stop the test when it fails, because the loop below uses one position for both lists.
      ASSERT_EQ(reference->columns().size(), mirror->key.size());
      for (std::size_t k = 0; k < mirror->key.size(); ++k) {
        const AnyColumn& column = reference->columns()[k];
        const AnyColumn& key = mirror->key[k];
        // Compares addresses: the column has to belong to the referring table itself, not to one
        // with a column of the same name.
        EXPECT_EQ(&column.table(), table);
        EXPECT_EQ(column.type(), key.type()) << column.name();
        EXPECT_EQ(column.width(), key.width()) << column.name();
      }
      // The guard's search goes by an index that begins with the reference's columns.
      const auto serves = [&](const Index* index) {
        // The reference's columns must all be among the first columns of the index, in any
        // sequence. For a reference of two columns, an index that holds them in its first and
        // third places does not serve. The size is checked first, since taking more elements from
        // a span than it has is undefined.
        const ColumnList& columns = index->columns();
        if (columns.size() < reference->columns().size()) return false;
        const auto leading = std::span(columns).first(reference->columns().size());
        return std::ranges::all_of(reference->columns(), [&](const AnyColumn& column) {
          return std::ranges::any_of(leading,
                                     [&](const AnyColumn& each) { return &each == &column; });
        });
      };
      EXPECT_TRUE(std::ranges::any_of(table->indexes(), serves));
    }
  }
  EXPECT_GT(references, 0u);
}

// Every table that holds an article's key says what its rows are to the article: none is forgotten
// when an article is deleted.
TEST(References, EveryTableOfArticlesSaysWhatItIsToThem) {
  for (const Table* table : all_tables()) {
    if (table == &articulo || table->find_column("raiz") == nullptr) continue;
    SCOPED_TRACE(table->name());
    const auto to_article = [&](const Reference* reference) {
      // The name of the referred table is tested first, so the second column is looked at only for
      // references to articles, whose key has raiz in second place.
      return reference->referred() == "articulo" && reference->columns()[1].get().name() == "raiz";
    };
    EXPECT_TRUE(std::ranges::any_of(table->references(), to_article));
  }
}

TEST_F(Mirrors, NavigateByNumberWithinTheCompany) {
  for (const Int numero : {10, 9, 100}) {
    // The last of the three is moved to another company before it is sent, so the highest number,
    // 100, must not turn up as the last invoice. Compared as plain text 10 would come before 9;
    // the padded key puts 9 first.
    draft(numero);
    if (numero == 100) invoice.update({factura.empresa = "0002"});
    ASSERT_TRUE(sq_fac().insert(s, invoice));
  }
  sq_fac().navigate(s, invoice, Direction::primero, 0);
  EXPECT_EQ(invoice[factura.numero], 9);
  sq_fac().navigate(s, invoice, Direction::ultimo, 0);
  EXPECT_EQ(invoice[factura.numero], 10);
}

TEST_F(Mirrors, NavigationBringsEveryArticleThatSharesAValue) {
  // Changes the server's copy directly, so the cache can learn of the shared value only through
  // the navigation.
  server.books().update(articulo, {articulo.referencia = "R"}, articulo.tipo_iva == 2);
  EXPECT_EQ(sq_art().navigate(s, s.cursor(articulo), Direction::siguiente, 1, {""}), Lookup::found);
  EXPECT_THAT(rows_of(s.db, {articulo.raiz}), testing::UnorderedElementsAre("A2", "L1"));
}

/// Lets somebody else act after each statement.
struct Interleaved final : sql::Connection {
  // Keeps a reference to the real connection, which has to outlive this one, and its own copy of
  // the function.
  Interleaved(Connection& real, std::function<void()> between) : real(real), between(between) {}

  sql::Dialect dialect() const override { return real.dialect(); }
  sql::Result commit() override { return real.commit(); }
  sql::Result rollback() override { return real.rollback(); }
  sql::Result execute(std::string_view statement, const Values& values, Access access) override {
    // The guard runs the function when execute returns, after the real statement is done and its
    // result is taken. The other party thus acts between two statements and never within one.
    const ScopeGuard afterwards(between);
    return real.execute(statement, values, access);
  }

  Connection& real;
  std::function<void()> between;
};

TEST_F(Mirrors, ARowThatVanishesDuringNavigationLeavesTheCacheAlone) {
  // The insert is committed so that the other party's separate connection can see the row and
  // erase it.
  ASSERT_TRUE(sq_fac().insert(s, invoice) && wire.commit());
  Interleaved racing(wire, [&] { server.books().erase(factura, {}); });
  s.sys_conexion = &racing;
  // The first statement still finds the highest key, but the row is erased before the second
  // fetches it. That is reported as missing, not as a failure.
  EXPECT_EQ(sq_fac().navigate(s, invoice, Direction::ultimo, 0), Lookup::missing);
  // Shows that the second statement was sent, with the key that the first had found.
  EXPECT_EQ(wire.calls().back().values, (Values{"0001", "A         17"}));
  EXPECT_EQ(invoice[factura.total], 121);
}

// Order 1 of the suppliers goes by name. The test inserts no supplier, so the name index of the
// rows that the server started with must already be filled in.
TEST_F(Mirrors, TheInstalledRowsCanBeNavigatedByName) {
  Cursor& supplier = s.cursor(proveedo);
  ASSERT_EQ(sq_pro().navigate(s, supplier, Direction::primero, 1), Lookup::found);
  EXPECT_EQ(supplier[proveedo.codigo], "P2");
}

TEST_F(Mirrors, WhatTheyDoNotKnowSendsNothing) {
  // Invoices have the orders 0 to 3. Asking for a fifth, or for the lines of a supplier invoice,
  // changes nothing and counts as success.
  EXPECT_EQ(sq_fac().navigate(s, invoice, Direction::primero, 4), Lookup::found);
  EXPECT_TRUE(sq_fac().fetch_lines(s, lineaent, invoice));
  EXPECT_THAT(wire.statements(), IsEmpty());
}

TEST_F(Mirrors, AFailedReadLeavesTheCacheAloneExceptForARefreshedKey) {
  ASSERT_TRUE(sq_fac().insert(s, invoice));
  // A line that only the cache has, to show that a failed fetch does not empty the table before
  // the new rows are there.
  s.db.insert(lineafac, {lineafac.empresa = "0001", lineafac.serie = "A", lineafac.numero = 17});
  // Fails the navigation at its first statement, and then at its second.
  for (const std::size_t step : {0, 1}) {
    wire.fail_at(step);
    EXPECT_EQ(sq_fac().navigate(s, invoice, Direction::primero, 0), Lookup::failed);
  }
  wire.fail_on("");
  EXPECT_FALSE(sq_fac().fetch_lines(s, lineafac, invoice));
  EXPECT_FALSE(refresh_rows(s, lineafac, {}));
  EXPECT_EQ(invoice[factura.total], 121);
  EXPECT_EQ(s.db.count(lineafac), 1);
  EXPECT_EQ(said(), "");

  // Refreshing differs: when it fails the row leaves the cache, so nobody goes on working with a
  // state that could not be confirmed, and the user is told.
  EXPECT_EQ(sq_fac().refresh(s, invoice), Lookup::failed);
  EXPECT_EQ(s.db.count(factura), 0);
  EXPECT_EQ(said(), "El servidor SQL no responde");
}

TEST_F(Mirrors, RulesArriveInTheOrderOfTheirInsertion) {
  // PostgreSQL moves a row whose key changes to the end, of its table and of its index.
  server.books().update(linpago, {linpago.linea = 9}, linpago.numero == "3P" && linpago.linea == 1);
  ASSERT_TRUE(refresh_rows(s, linpago, linpago.numero == "3P"));
  EXPECT_THAT(rows_of(s.db, {linpago.dias}), ElementsAre("30", "60", "90"));
}

TEST_F(Mirrors, TotalsTravelOnlyWhenListedAsExtraColumns) {
  ASSERT_TRUE(sq_fac().insert(s, invoice));
  ASSERT_TRUE(wire.commit());
  EXPECT_THAT(rows_of(server.books(), {factura.suma[0], factura.total}), ElementsAre("0|0"));

  // The table may be given with or without its extension, and case and spaces around a name do not
  // matter. The column cc already belongs to the mirror, so it is not sent a second time.
  list_extra_columns({{"factura", "cc"}, {"FACTURA.DBF", "SUMA1"}, {"FACTURA.DBF", " total"}});
  ASSERT_TRUE(sq_fac().update(s, invoice));
  EXPECT_EQ(wire.statements().back(),
            "UPDATE FACTURA SET  suma1=?factura.suma1,total=?factura.total  " + kOfInvoice);
  ASSERT_TRUE(wire.commit());
  EXPECT_THAT(rows_of(server.books(), {factura.suma[0], factura.total}), ElementsAre("100|121"));
  EXPECT_EQ(imprime(s),
            "Numero de ficheros mantenidos 1\r suma1=?factura.suma1,total=?factura.total");

  // The extra columns go in a second statement, and its failure fails the whole update. When the
  // first statement fails, the second is not sent: one call is recorded.
  wire.fail_at(1);
  EXPECT_FALSE(sq_fac().update(s, invoice));
  wire.fail_at(0);
  EXPECT_FALSE(sq_fac().update(s, invoice));
  EXPECT_EQ(wire.calls().size(), 1);
}

TEST_F(Mirrors, AnExtraColumnThatIsNoColumnNeverReachesTheServer) {
  list_extra_columns({{"factura", "total=0,cc"}});
  // Names from the list become part of the statement's text instead of being passed as values, so
  // a name is looked up among the table's columns before it is used. The one call is the plain
  // insert.
  EXPECT_THAT(sq_fac().insert(s, invoice).error, HasSubstr("no tiene el campo total=0,cc"));
  EXPECT_EQ(wire.calls().size(), 1);
}

TEST_F(Mirrors, QueueingTwiceLeavesOneRequestThatWaitsForTheNextCommit) {
  // The second request finds the first one waiting and adds no other row. The server's books see
  // it only after the commit, while the cache holds it too.
  for (int time = 0; time < 2; ++time) ASSERT_TRUE(queue_recompute(s, entrada, {"A", 7}));
  EXPECT_EQ(server.books().count(cambiar), 0);
  ASSERT_TRUE(wire.commit());
  EXPECT_THAT(rows_of(server.books(), cambiar.columns()), ElementsAre("entrada|0001|A|7"));
  EXPECT_EQ(s.db.count(cambiar), 1);
}

TEST_F(Mirrors, AFailureOfAnyStepOfQueueingIsAServerError) {
  // Queueing takes at least three statements. Whichever fails is the last one sent, hence step + 1
  // calls, and the error flag is cleared in each pass so that an earlier failure cannot stand in
  // for this one.
  for (const std::size_t step : {0, 1, 2}) {
    s.sys_bd_error = 0;
    wire.fail_at(step);
    EXPECT_FALSE(queue_recompute(s, albpro, {"A", 7}));
    EXPECT_EQ(wire.calls().size(), step + 1);
    EXPECT_EQ(s.sys_bd_error, -1);
    EXPECT_THAT(said(), HasSubstr(FaultyConnection::kError));
  }
}

}  // namespace
}  // namespace compras::test

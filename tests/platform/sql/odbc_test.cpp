/*
 * Runs the ODBC connection against a scratch PostgreSQL database. Statements come in the program's
 * own dialect, with @@TRANCOUNT, BEGIN TRAN and named parameters, and must act on the server as
 * the tests expect. ask and send check each statement, committed looks from a second connection,
 * and log_from_here with logged counts what really crossed the line. The tests go through values,
 * nested transactions, failures, lost connections, cursors and the number of messages.
 */
#include "platform/sql/odbc.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/tables/cursor.h"
#include "platform/values/text.h"
#include "support/postgres.h"

namespace compras::sql {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Describes to our own classes the table that the fixture creates, by the same column names.
// Members are initialised in the order they are declared, so the index has to come after the
// columns it uses.
struct Prueba : Table {
  Prueba() : Table("prueba") {}
  TextColumn texto = memo("texto");
  IntColumn anno = whole("año");
  DecimalColumn importe = amount("importe");
  DateColumn fecha = date("fecha");
  BoolColumn logico = logical("logico");
  BlobColumn foto = blob("foto");
  Index by_fecha = index("fecha", {fecha, texto});
};

class Odbc : public testing::Test {
 protected:
  Odbc() {
    // The "C" collation sorts by bytes, which puts "B" before "b" in the cursor test. The unique
    // year gives the tests an easy way to make an insert fail.
    send(R"(CREATE TABLE prueba (id bigserial, texto text COLLATE "C", "año" bigint UNIQUE,
            importe numeric, fecha date, logico smallint, foto bytea))");
    // Without the commit the table would stay inside this transaction, and the other connections
    // could not see it.
    send("COMMIT");
  }

  Result ask(std::string_view statement, const Values& values = {}) {
    Result result = server->run(statement, values);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; the failed
    // result is still handed back.
    EXPECT_TRUE(result) << statement << ": " << result.error;
    return result;
  }

  void send(std::string_view statement, const Values& values = {}) {
    static_cast<void>(ask(statement, values));
  }

  void add(Int year) { send("INSERT INTO PRUEBA (AÑO) VALUES (?AÑO)", {year}); }
  Int level() { return as<Int>(ask("SELECT @@TRANCOUNT").scalar()); }

  std::vector<Int> committed() {
    std::vector<Int> years;
    // A new connection sees nothing that `server` has not committed yet.
    for (const Values& row : database.connect()->run("SELECT AÑO FROM prueba ORDER BY 1").rows) {
      years.push_back(as<Int>(row[0]));
    }
    return years;
  }

  /// From here on, what a new connection runs is logged. It replaces `server`.
  void log_from_here() {
    database.log_statements();
    // The connection has to be opened after logging is switched on. The start of the log is taken
    // last, so the question for the process number is not counted.
    server = database.connect();
    process_ = as<Int>(ask("SELECT @@SPID").scalar());
    log_start_ = database.log_end();
  }

  test::ScratchDatabase::Logged logged() const {
    // Taking one process alone keeps the connections opened by committed() out of the counts.
    return database.logged_since(log_start_, process_);
  }

  /// How many of the statements hold that text.
  static std::ptrdiff_t holding(const std::vector<std::string>& statements, std::string_view text) {
    return std::ranges::count_if(statements, [&](const std::string& statement) {
      return statement.find(text) != statement.npos;
    });
  }

  test::ScratchDatabase database;
  // Declared after `database`, so it is built from it and closed before it goes.
  std::unique_ptr<Connection> server = database.connect();
  Int process_ = 0;
  std::size_t log_start_ = 0;
};

TEST_F(Odbc, EveryValueComesBackAsItWent) {
  std::string long_text, bytes;
  // Each turn adds 16 bytes in UTF-8, so 144,000 in all, with quotes, a question mark and a
  // character beyond 16 bits among them.
  for (int k = 0; k < 9000; ++k) long_text += "Ñ€𝄞'\"?\\\r\n.";
  // The cast wraps round, so each of the 256 byte values turns up, zero included.
  for (int k = 0; k < 70000; ++k) bytes += static_cast<char>(k);
  const Values rows[] = {
      {long_text, Int{9'999'999'999}, -123456789012345678901234.0123456789_d, Date(2024, 2, 29),
       Int{1}, Blob{bytes}},
      {std::string(), Int{0}, Decimal(0), Date(), Int{0}, Blob{}},
      {std::string("{fn x} $1"), Int{-3}, 0.0000001_d, Date(1900, 1, 1), Int{0}, Blob{"\\x"}},
      Values(6),
  };
  for (const Values& row : rows) {
    send("INSERT INTO prueba VALUES (1,?,?,?,?,?,?)", row);
    const Result read = ask("SELECT TEXTO,AÑO,IMPORTE,FECHA,LOGICO,FOTO FROM PRUEBA (NOLOCK)");
    for (std::size_t k = 0; k < row.size(); ++k) {
      EXPECT_TRUE(read.rows.at(0)[k] == row[k]) << read.columns[k];
    }
    EXPECT_EQ(read.column("año"), 1);
    // The row has to go, as the next turn reads the first row it finds.
    EXPECT_EQ(ask("DELETE PRUEBA WHERE ID=?ID", {Int{1}}).changed_rows, 1);
  }
}

TEST_F(Odbc, EachCommitOrRollbackClosesOneLevel) {
  EXPECT_THAT(ask("SELECT * FROM prueba").rows, IsEmpty());
  // A query alone leaves no transaction open; it is the first write below that opens level 1.
  EXPECT_EQ(level(), 0);
  add(1);
  send("BEGIN TRAN danumero");
  add(2);
  send("BEGIN TRAN");
  add(3);
  EXPECT_EQ(level(), 3);
  // Takes back the innermost level alone, and with it year 3. The named COMMIT then goes from
  // level 2 to level 1, which is why the other connection still sees nothing.
  send("ROLLBACK");
  send("COMMIT TRAN danumero");
  EXPECT_THAT(committed(), IsEmpty());
  EXPECT_TRUE(server->commit());
  // At level 0 there is nothing left to commit, and the statement must still succeed.
  send("COMMIT");
  add(4);
  EXPECT_TRUE(server->rollback());
  EXPECT_EQ(level(), 0);
  EXPECT_THAT(committed(), ElementsAre(1, 2));
}

TEST_F(Odbc, AFailedStatementUndoesOnlyItself) {
  Int year = 0;
  for (int round = 0; round < 2; ++round) {
    // In turn: a year that is already there, an unknown column, a syntax error, and two parameters
    // with a single value. Each comes after a good insert that has to survive it.
    for (const char* wrong : {"INSERT INTO prueba (AÑO) VALUES (?)",
                              "SELECT nada FROM prueba WHERE id=?", "SELEC ?", "SELECT ?, ?"}) {
      add(++year);
      EXPECT_FALSE(server->run(wrong, {year})) << wrong;
    }
    // The second round thus runs one level deeper. It leaves three levels open, which the loop
    // below closes one by one.
    send("BEGIN TRAN");
    EXPECT_FALSE(server->run("SELECT nada"));
  }
  while (level() > 0) send("COMMIT");
  EXPECT_THAT(committed(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST_F(Odbc, ASavepointTravelsWithTheWriteBeforeItUnlessALevelHasJustEnded) {
  log_from_here();
  // The first in its transaction, and failures after a write and after a query.
  EXPECT_FALSE(server->run("INSERT INTO prueba (AÑO) VALUES ('uno')"));
  add(1);
  EXPECT_FALSE(server->run("INSERT INTO prueba (AÑO) VALUES (1)"));
  send("SELECT count(*) FROM prueba");
  EXPECT_FALSE(server->run("SELEC 1"));
  send("BEGIN TRAN");
  EXPECT_FALSE(server->run("SELECT nada"));  // The first in its level.
  add(2);
  send("COMMIT");
  add(3);  // After the level: the one savepoint of its own.
  // The statement ends in a line comment. A savepoint added on the same line would be lost in it,
  // and the failure that follows would then take year 4 away.
  send("INSERT INTO prueba (AÑO) VALUES (4) -- y una nota");
  EXPECT_FALSE(server->run("SELECT nada"));
  send("COMMIT");
  EXPECT_THAT(committed(), ElementsAre(1, 2, 3, 4));

  const std::vector<std::string> run = logged().statements;
  // Counts messages that begin with a savepoint. One that travels behind a write is not at the
  // start of its message, so just the one after the ended level is left.
  EXPECT_EQ(std::ranges::count_if(run,
                                  [](const std::string& statement) {
                                    return statement.starts_with("SAVEPOINT sentencia") ||
                                           statement.starts_with(
                                               "RELEASE sentencia; SAVEPOINT sentencia");
                                  }),
            1)
      << join(run, "\n");
}

TEST_F(Odbc, AReadCannotWriteNorSpoilTheTransaction) {
  for (const Int year : {1, 2}) {
    EXPECT_FALSE(server->read("DELETE prueba"));
    // A SELECT that writes all the same, as it moves the sequence on.
    EXPECT_FALSE(server->read("SELECT nextval('prueba_id_seq')"));
    // The count is 0 and then 1: the second read sees the row added before it, though it is not
    // committed, so it looks from within the same transaction.
    EXPECT_EQ(as<Int>(server->read("SELECT count(*) FROM prueba").scalar()), year - 1);
    add(year);
  }
  send("COMMIT");
  EXPECT_THAT(committed(), ElementsAre(1, 2));
}

TEST_F(Odbc, ATransactionDiesWithItsLineAndTheNextOneConnectsAgain) {
  add(1);
  database.go_down();
  EXPECT_FALSE(server->run("SELECT 1"));
  database.come_back();
  // The server is back, but the transaction that held year 1 is lost. Were this insert accepted on
  // a new connection, the program would commit half of its work, so statements fail until the
  // commit has failed too.
  EXPECT_FALSE(server->run("INSERT INTO prueba (AÑO) VALUES (2)"));
  EXPECT_FALSE(server->commit());
  add(3);
  send("COMMIT");
  EXPECT_THAT(committed(), ElementsAre(3));
}

TEST_F(Odbc, AnUnreachableServerIsReportedWithoutThePassword) {
  const std::string ansi = replace_all(database.connection_string(), "Unicode", "ANSI");
  // Among these, one gives the password as the name of the driver, so an error that quotes the
  // name would give it away. The last reaches a real server, but through the ANSI driver, which
  // must be refused.
  for (const std::string& wrong :
       std::vector<std::string>{"Driver=PostgreSQL Unicode;Servername=/nada;Database=x", "DSN=nada",
                                "Driver=secreto", ansi}) {
    const Connected connected = connect_odbc(wrong + ";PWD=secreto");
    EXPECT_FALSE(connected.connection);
    EXPECT_THAT(connected.error, AllOf(Not(IsEmpty()), Not(HasSubstr("secreto"))));
  }
  // A password in braces, with a semicolon of its own, that the driver's words hold as read.
  const Connected braced = connect_odbc("Driver={secreto;a}}b};PWD={secreto;a}}b}");
  EXPECT_FALSE(braced.connection);
  EXPECT_THAT(braced.error, AllOf(Not(IsEmpty()), Not(HasSubstr("secreto"))));
}

TEST_F(Odbc, CursorsWorkOverTheServersTables) {
  const Prueba prueba;
  Database db(*server);
  Cursor row(db, prueba);
  row.insert({prueba.texto = "Ñu", prueba.fecha = Date(2026, 1, 15), prueba.importe = 0.1_d});
  row.insert({prueba.texto = "b", prueba.fecha = Date(), prueba.importe = 0.2_d});
  row.insert({prueba.texto = "B", prueba.fecha = Date(), prueba.logico = true});
  db.transact([&] {
    row.update({prueba.anno = 7});
    // The erase removes rows, so the condition is false and the rows must be back afterwards, as
    // the order below shows.
    db.transact_if([&] { return db.erase(prueba, {}) == 0; });
    // Year 7 is already taken. The failure undoes the inner transaction, while the update made in
    // the outer one stays.
    EXPECT_THROW(db.transact([&] { db.insert(prueba, {prueba.anno = 7}); }), DatabaseError);
  });

  std::vector<std::string> order;
  row.set_order(&prueba.by_fecha);
  for (bool more = row.first(); more; more = row.next()) order.push_back(row[prueba.texto]);
  // The two empty dates sort first, and between them the text decides.
  EXPECT_THAT(order, ElementsAre("B", "b", "Ñu"));
  EXPECT_EQ(db.count(prueba, prueba.fecha == Date()), 2);
  EXPECT_EQ(db.count(prueba, begins_with(prueba.texto, "Ñ")), 1);
  EXPECT_EQ(db.sum(prueba.importe), 0.3_d);
  ASSERT_TRUE(row.find(prueba.logico == true));
  EXPECT_EQ(row[prueba.anno], 7);
}

TEST_F(Odbc, ACursorOverTheServerReadsItsRowWholeInOneStatement) {
  log_from_here();
  const Prueba prueba;
  Database db(*server);
  db.insert(prueba, {prueba.texto = "Ñu", prueba.anno = 7, prueba.importe = 0.1_d});

  // Moves the start past the insert, so that the count below covers the reading alone.
  log_start_ = database.log_end();
  Cursor row(db, prueba);
  ASSERT_TRUE(row.find(prueba.texto == "Ñu"));
  EXPECT_EQ(row[prueba.anno], 7);
  EXPECT_EQ(row[prueba.importe], 0.1_d);
  // The insert left these two out; they read as an empty date and as false.
  EXPECT_EQ(row[prueba.fecha], Date());
  EXPECT_FALSE(row[prueba.logico]);
  EXPECT_EQ(holding(logged().statements, "FROM prueba"), 1);
}

TEST_F(Odbc, AStatementGoesToTheServerAsOneMessageEachTimeItIsSent) {
  log_from_here();
  add(2026);
  send("UPDATE PRUEBA SET FOTO=?FOTO WHERE AÑO=2026", {Blob{"\x01\x02"}});
  for (int k = 0; k < 600; ++k) {
    send("SELECT count(*) FROM prueba");
    send(fmt::format("SELECT {}", k));
  }
  // A table's columns are described without asking the catalog about them.
  send("SELECT * FROM prueba");
  const test::ScratchDatabase::Logged sent = logged();
  EXPECT_THAT(sent.prepared, IsEmpty());
  EXPECT_EQ(std::ranges::count(sent.statements, "SELECT count(*) FROM prueba"), 600);
  EXPECT_EQ(holding(sent.statements, "pg_attribute"), 0);
  // Two writes, 600 pairs of queries and the last SELECT make 1203, so nothing crossed as a
  // message of its own to open the transaction or set a savepoint.
  EXPECT_EQ(sent.statements.size(), 1203);
}

// Between transactions, queries run together cross as one message and each gives its own result;
// within one they go one by one, and a failure is the batch's.
TEST_F(Odbc, QueriesRunTogetherCrossAsOneMessageBetweenTransactions) {
  log_from_here();
  add(2025);
  add(2026);
  send("COMMIT");
  const std::size_t before = logged().statements.size();
  const std::vector<Connection::Query> queries = {
      {"SELECT AÑO FROM PRUEBA WHERE AÑO=?AÑO", {Int{2025}}},
      {"SELECT AÑO, TEXTO FROM PRUEBA WHERE AÑO>?DESDE ORDER BY AÑO", {Int{2000}}},
      {"SELECT * FROM PRUEBA WHERE AÑO=?AÑO -- ninguno", {Int{1999}}},
  };
  const std::vector<Result> together = server->run_together(queries);
  // The results come in the order of the queries.
  ASSERT_EQ(together.size(), 3u);
  EXPECT_THAT(together[0].rows, ElementsAre(ElementsAre(2025)));
  EXPECT_THAT(together[1].columns, ElementsAre("año", "texto"));
  EXPECT_EQ(together[1].rows.size(), 2u);
  EXPECT_THAT(together[2].rows, IsEmpty());
  // A query without rows still tells its columns: the id and the six others.
  EXPECT_EQ(together[2].columns.size(), 7u);
  EXPECT_EQ(logged().statements.size(), before + 1);

  send("BEGIN TRAN");
  EXPECT_EQ(server->run_together(queries).size(), 3u);
  send("COMMIT");
  // Four more than before: the three queries one by one, and a single message for BEGIN TRAN and
  // COMMIT between them.
  EXPECT_EQ(logged().statements.size(), before + 5);

  const std::vector<Result> failed =
      server->run_together({queries[0], {"SELECT NADA FROM PRUEBA", {}}});
  // The good result of the first query is dropped as well: a failed batch gives back one result,
  // the error.
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_FALSE(failed[0]);
  EXPECT_EQ(level(), 0);
  // The failure has left no transaction behind, and the same connection goes on working.
  EXPECT_THAT(server->run_together(queries)[0].rows, ElementsAre(ElementsAre(2025)));
}

// The driver's settings and ours travel with the request to connect: one connection, and not a
// statement of ours before the first that the program sends. An installation's own libpq options
// take the place of ours, which then follow as statements.
TEST_F(Odbc, AConnectionOpensOnceAndComesWithItsSettings) {
  database.log_statements();
  for (const std::string_view own : {"", ";pqopt={connect_timeout=10}"}) {
    // Taken afresh for each connection, so that the second round does not count the first one's.
    const std::size_t from = database.log_end();
    const std::unique_ptr<Connection> line =
        connect_odbc(database.connection_string() + std::string(own)).connection;
    ASSERT_TRUE(line);
    // The process number is asked for in the same statement, since the log can be filtered by it
    // only once it is known.
    const Result settings = line->run(
        "SELECT current_setting('lock_timeout'), current_setting('statement_timeout'), "
        "current_setting('default_transaction_isolation'), pg_backend_pid()");
    ASSERT_TRUE(settings) << settings.error;
    EXPECT_THAT(settings.rows.at(0), ElementsAre("20s", "1min", "read committed", testing::_))
        << own;
    EXPECT_EQ(database.connections_since(from), 1) << own;
    const auto statements = database.logged_since(from, as<Int>(settings.rows.at(0).at(3)));
    EXPECT_EQ(holding(statements.statements, "SET lock_timeout"), own.empty() ? 0 : 1);
  }
}

}  // namespace
}  // namespace compras::sql

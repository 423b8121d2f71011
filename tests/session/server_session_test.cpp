/*
 * Exercises a session whose books are mirrored from a server: lookups, rights, numbering,
 * messages, transaction levels and free queries. Tests change server.books() behind the session's
 * back, as another user would, and then check what the session returns, shows and keeps. The calls
 * of the session pass through wire, which records them and can be told to fail on a given text.
 * Callers tell a failure from an empty answer by Lookup::failed or by s.sys_bd_error, so both are
 * checked along with the message.
 */
#include <gmock/gmock.h>

#include "platform/tables/dbf/dbf_table.h"
#include "schema/administration.h"
#include "schema/company.h"
#include "schema/parties.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "session/eje_sql.h"
#include "session/lookups.h"
#include "session/program_start.h"
#include "session/server_calls.h"
#include "support/books.h"
#include "support/mirrored_books.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::ElementsAre;
using testing::MatchesRegex;

struct ServerSession : testing::Test, MirroredBooks {
  void begin_levels(int levels) {
    // A fatal assertion in this helper leaves the helper alone; the calling test would go on with
    // fewer levels open.
    for (int level = 0; level < levels; ++level) ASSERT_TRUE(wire.run("BEGIN TRAN"));
  }
};

TEST_F(ServerSession, ALookupFollowsTheServerAndKeepsOtherCursorsOnTheRow) {
  ASSERT_EQ(ok_pro(s, "P1   "), Lookup::found);
  Cursor& other = s.cursor(proveedo, "other");
  // Both cursors now stand on the same local record, so the refresh below has to change that
  // record in place for the other cursor to see the new name.
  other.go_to(s.cursor(proveedo).record());
  server.books().update(proveedo, {proveedo.nombre = "O'NEILL"}, proveedo.codigo == "P1");
  ASSERT_EQ(ok_pro(s, "P1"), Lookup::found);
  EXPECT_EQ(other[proveedo.nombre], "O'NEILL");

  server.books().erase(proveedo, proveedo.codigo == "P1");
  EXPECT_EQ(ok_pro(s, "P1", "NO EXISTE"), Lookup::missing);
  // The local table holds just what was looked up. Once P1 has gone from the server its copy goes
  // too, and nothing is left.
  EXPECT_EQ(s.db.count(proveedo), 0);
  EXPECT_EQ(said(), "NO EXISTE");
  ASSERT_EQ(ok_sis(s), Lookup::found);
  EXPECT_EQ(s.cursor(sistemad)[sistemad.rec[0][1]], 1.4_d);
}

TEST_F(ServerSession, AServerThatHasDiedIsNotAMissingRowAndWorkGoesOnOnceItIsBack) {
  server.go_down();
  // The caller's text would claim that the row does not exist, which nobody can know while the
  // server is down, so the failure text takes its place.
  EXPECT_EQ(ok_fpago(s, "30", "NO EXISTE"), Lookup::failed);
  EXPECT_EQ(said(),
            "El servidor SQL no responde / Imposible encontrar la f.pago. ERROR del servidor SQL");
  // A failed numbering still returns 1, the same value that a first document could get. The caller
  // has to look at sys_bd_error before using it.
  EXPECT_EQ(danum_sq(s, entrada, "A"), 1);
  EXPECT_EQ(s.sys_bd_error, -301);
  EXPECT_EQ(tra_msg(s) + said(),
            "No se ha podido conectar con el servidor SQL para dar el siguiente numero.");

  server.come_back();
  // Cleared by hand, so that the zero expected below shows that the new calls raised no error of
  // their own.
  s.sys_bd_error = 0;
  EXPECT_EQ(ok_fpago(s, "30", "NO EXISTE"), Lookup::found);
  EXPECT_EQ(danum_sq(s, entrada, "A"), 1);
  EXPECT_EQ(s.sys_bd_error, 0);
  EXPECT_EQ(said(), "");
}

TEST_F(ServerSession, EveryLookupTellsAMissingRowFromAServerThatFails) {
  using Member = std::function<Lookup(std::string_view)>;
  // A document key that exists in none of the tables, shared by the lookups of documents and of
  // their lines.
  const DocumentKey none{"Z", 999};
  // Pairs each lookup with the exact text of its failure. The wording is not uniform from one
  // lookup to the next and is compared to the letter, so a new lookup needs an entry of its own
  // here.
  const std::pair<Member, std::string> cases[] = {
      {[&](auto m) { return ok_emp(s, "0009", m); },
       "Imposible encontrar la empresa. Error del servidor SQL"},
      {[&](auto m) { return ok_usu(s, "NADIE", m); },
       "Imposible encontrar el usuario. Error del servidor SQL"},
      {[&](auto m) { return ok_der(s, "ADM", "NADA", m); },
       "Imposible encontrar la derechos. Error del servidor SQL"},
      {[&](auto m) { return ok_con(s, 999, m); },
       "Imposible encontrar la consulta. Error del servidor SQL"},
      {[&](auto m) { return ok_cli(s, "C9", m); },
       "Imposible encontrar el cliente. Error del servidor SQL"},
      {[&](auto m) { return ok_pro(s, "P9", m); },
       "Imposible encontrar el proveedor. Error del servidor SQL"},
      {[&](auto m) { return ok_fpago(s, "99", m); },
       "Imposible encontrar la f.pago. ERROR del servidor SQL"},
      {[&](auto m) { return ok_alm(s, "9", m); },
       "Imposible encontrar el almacen. Error del servidor SQL"},
      {[&](auto m) { return ok_div(s, "XXX", m); },
       "Imposible encontrar la divisa. Error del servidor SQL"},
      {[&](auto m) { return ok_adu(s, "AD9", m); },
       "Imposible encontrar el agente de aduanas. Error del servidor SQL"},
      {[&](auto m) { return ok_fam(s, "F9", m); },
       "Imposible encontrar la familia. Error del servidor SQL"},
      {[&](auto m) { return ok_fab(s, "F9", m); },
       "Imposible encontrar la fabrica. Error del servidor SQL"},
      {[&](auto m) { return ok_l(s, "L9", m); },
       "Imposible encontrar la linea. Error del servidor SQL"},
      {[&](auto m) { return ok_lot(s, "Z", 999, {"L1"}, m); },
       "Imposible encontrar el lote. Error del servidor SQL"},
      {[&](auto m) { return ok_ent(s, none, m); },
       "Imposible encontrar la linea de pedido. Error del servidor SQL"},
      {[&](auto m) { return ok_albp(s, none, m); },
       "Imposible encontrar el albaran. Error del servidor SQL"},
      {[&](auto m) { return ok_com(s, none, m); },
       "Imposible encontrar el pedido. Error del servidor SQL"},
      {[&](auto m) { return ok_ofe(s, none, m); },
       "Imposible encontrar el ofertas. Error del servidor SQL"},
      {[&](auto m) { return ok_ped(s, none, m); },
       "Imposible encontrar el pedido. Error del servidor SQL"},
      {[&](auto m) { return ok_alb(s, none, m); },
       "Imposible encontrar el albaran. Error del servidor SQL"},
      {[&](auto m) { return ok_fac(s, none, m); },
       "Imposible entrar la factura. Error del servidor SQL"},
      {[&](auto m) { return ok_pla(s, none, m); },
       "Imposible entrar la plantilla. Error del servidor SQL"},
      {[&](auto m) { return ok_sal(s, 999, m); },
       "Imposible encontrar el movimiento. Error del servidor SQL"},
      {[&](auto m) { return ok_lent(s, none, 1, m); },
       "Imposible encontrar la linea de factura. Error del servidor SQL"},
      {[&](auto m) { return ok_lalbp(s, none, 1, m); },
       "Imposible encontrar la linea de albaran. Error del servidor SQL"},
      {[&](auto m) { return ok_lcom(s, none, 1, m); },
       "Imposible encontrar la linea de pedido. Error del servidor SQL"},
      {[&](auto m) { return ok_lped(s, none, 1, m); },
       "Imposible encontrar la linea de pedido. Error del servidor SQL"},
      {[&](auto m) { return ok_art(s, {"X9"}, m); }, "Error trayendo datos desde el servidor"},
  };
  for (const auto& [member, failure] : cases) {
    SCOPED_TRACE(failure);
    // Lifts the fault left by the previous case; otherwise the first call would fail instead of
    // missing.
    wire.reset();
    EXPECT_EQ(member("NO EXISTE"), Lookup::missing);
    EXPECT_EQ(said(), "NO EXISTE");
    wire.fail_on("");
    // An empty text silences a missing row but not a failure, which is reported all the same.
    EXPECT_EQ(member(""), Lookup::failed);
    EXPECT_EQ(said(), "El servidor SQL no responde / " + failure);
  }
}

TEST_F(ServerSession, CurrencyLettersAreSentAndCommittedOnce) {
  server.books().update(empresa, {empresa.defecto = ""}, {});
  ok_emp(s, "0001");
  // Read from the server's side, so the letters were both sent and committed.
  EXPECT_THAT(rows_of(server.books(), {empresa.defecto, empresa.obliga}), ElementsAre("E|E"));
  wire.reset();
  ok_emp(s, "0001");
  // The single call is the query itself: with the letters in place there is neither an update nor
  // a commit.
  EXPECT_EQ(wire.calls().size(), 1);
}

TEST_F(ServerSession, RightsAreFoundWhateverTheBlanksAndAllRefusedWhenUnreadable) {
  const auto rights = [&] {
    return std::vector<bool>{s.der_permiso, s.der_altas, s.der_bajas, s.der_modifica,
                             s.der_consulta};
  };
  server.books().insert(derechos, {derechos.usuario = "JL", derechos.programa = "ALBPRO",
                                   derechos.permiso = true, derechos.modifica = true});
  s.usuario_actual = "JL ";
  segurida(s, " albpro ");
  EXPECT_THAT(rights(), ElementsAre(true, false, false, true, false));
  segurida(s, "ENTRADAS");
  EXPECT_THAT(rights(), testing::Each(true));

  // An unreadable row must not pass for an absent one. ENTRADAS, which has no row, got all rights
  // above, while a failed read has to refuse them all.
  wire.fail_on("DERECHOS");
  segurida(s, "ALBPRO");
  EXPECT_THAT(rights(), testing::Each(false));
}

TEST_F(ServerSession, TheServerTagNamesTheConnectionOrTheBrand) {
  EXPECT_THAT(s.sys_mass, MatchesRegex(R"(   \[ID SERV SQL=[0-9]+\])"));
  wire.fail_on("@@SPID");
  valores(s);
  // Joined, the two show that a connection number that cannot be read leaves the tag empty and
  // says nothing to the user.
  EXPECT_EQ(s.sys_mass + said(), "");
  s.sys_bd = StorageMode::oracle;
  // The fault on the connection number is still set, so this tag does not depend on reading it.
  valores(s);
  EXPECT_EQ(s.sys_mass, " [SERVER ORACLE]");
}

TEST_F(ServerSession, NumbersFollowTheStoredOnesAndLeaveNoLevelOpen) {
  server.books().insert(entrada,
                        {entrada.empresa = "0001", entrada.serie = "A", entrada.numero = 41});
  server.books().insert(lineaent, {lineaent.empresa = "0001", lineaent.serie = "A",
                                   lineaent.numero = 41, lineaent.linea = 6});
  // The highest stored number is 41, so 42 comes next; the blank after the series makes no
  // difference. Lines work alike, from 6 to 7.
  EXPECT_EQ(danum_sq(s, entrada, "A "), 42);
  EXPECT_EQ(dalin_sq(s, lineaent, {"A", 41}), 7);
  EXPECT_EQ(sqlnivel(s), 0);
  EXPECT_EQ(s.sys_bd_error, 0);

  // Outside any transaction a number is committed as it is given, with no commit of its own.
  wire.fail_on("COMMIT");
  // It gives 43 although no document 42 was ever written: a number once given is not given again.
  EXPECT_EQ(danum_sq(s, entrada, "A"), 43);
  EXPECT_EQ(dalin_sq(s, lineaent, {"A", 41}), 8);
  EXPECT_EQ(s.sys_bd_error, 0);
}

TEST_F(ServerSession, AFailedNumberingGivesOneAndItsErrorCode) {
  const std::string no_document =
      "No se ha podido conectar con el servidor SQL para dar el siguiente numero.";
  const std::string no_line =
      "No se ha podido conectar con el servidor SQL (124...)        -1 / fallo provocado";
  // Inside a transaction a number opens a level of its own; outside one it is the call alone.
  const std::tuple<int, std::string, int, std::string> cases[] = {
      {1, "BEGIN TRAN danumero", -1212, ""},          {1, "sp_xxx_da_numero", -301, no_document},
      {1, "COMMIT TRAN danumero", -301, no_document}, {1, "BEGIN TRAN dalinea", -300123, ""},
      {1, "sp_xxx_da_linea", -300, no_line},          {0, "sp_xxx_da_numero", -301, no_document},
      {0, "sp_xxx_da_linea", -300, no_line},
  };
  // Each case holds the levels open beforehand, the statement that fails, the error code and the
  // message. A failure to open the inner level sets a code but shows nothing.
  for (const auto& [levels, statement, code, message] : cases) {
    SCOPED_TRACE(statement + (levels > 0 ? " in a transaction" : ""));
    begin_levels(levels);
    wire.fail_on(statement);
    // The statement's ending picks the function to call: those of line numbering end in linea, the
    // others in numero.
    const bool line = statement.ends_with("linea");
    EXPECT_EQ(line ? dalin_sq(s, lineaent, {"A", 1}) : danum_sq(s, entrada, "A"), 1);
    EXPECT_EQ(s.sys_bd_error, code);
    EXPECT_EQ(said(), message);
    // The level count must be back where the caller had it, even if the commit of the inner level
    // was what failed.
    EXPECT_EQ(sqlnivel(s), levels);
    wire.reset();
    // Undoes the level opened for this case, so that the next one starts from none.
    if (levels > 0) {
      ASSERT_TRUE(wire.rollback());
    }
  }
}

TEST_F(ServerSession, MessagesComeWrappedAndWithoutRepeats) {
  EXPECT_EQ(tra_msg(s), "");
  // The first row belongs to another connection and must not appear. In the second, the repeated
  // line is kept once, and Supera is dropped as well, being already contained in a line shown. The
  // long line is cut between words.
  ASSERT_TRUE(wire.run("INSERT INTO xxxmsg VALUES (0, 'De otro'), (pg_backend_pid(), ?)",
                       {"Supera el riesgo\r\n  Supera el riesgo\r \rSupera\r"
                        "Este mensaje es tan largo que no cabe en una sola de las líneas"}));
  // Text already waiting in the session is kept and comes before the server's messages.
  s.m_error = "Antes";
  tra_msg(s);
  EXPECT_EQ(said(),
            "Antes / Supera el riesgo / Este mensaje es tan largo que no cabe en una sola / "
            "de las líneas");
  // Read in one statement, which names the connection itself.
  wire.fail_at(0);
  // Failing to read the messages is itself silent.
  EXPECT_EQ(tra_msg(s) + said(), "");
  EXPECT_EQ(wire.calls().size(), 1U);
}

TEST_F(ServerSession, LevelsAreClosedDownToTheOneAskedFor) {
  // Rollback has to come first: it leaves both warehouses for the second round, whereas the commit
  // deletes one for good.
  for (const Closing how : {Closing::rollback, Closing::commit}) {
    begin_levels(3);
    // Closes two of the three levels; the deletion below then depends on how the last one is
    // closed.
    EXPECT_TRUE(sqlhniv(s, Closing::commit, 1));
    EXPECT_EQ(sqlnivel(s), 1);
    ASSERT_TRUE(wire.run("DELETE ALMACEN WHERE CODIGO=?", {"2"}));
    EXPECT_TRUE(sqlhniv(s, how, 0));
    EXPECT_EQ(server.books().count(almacen), how == Closing::commit ? 1 : 2);
  }
}

// Closing repeats until the wanted level is reached, so it must give up when a step fails or
// lowers nothing, or it would never return.
TEST_F(ServerSession, ClosingLevelsStopsWhenItGetsNowhere) {
  const std::string stuck = "Error SERVIDOR SQL en Ajustar nivel de transaccion";
  // Committing at level 0 succeeds and lowers nothing.
  EXPECT_FALSE(sqlhniv(s, Closing::commit, -1));
  EXPECT_EQ(said(), stuck);

  begin_levels(2);
  wire.fail_on("COMMIT");
  EXPECT_FALSE(sqlhniv(s, Closing::commit, 0));
  EXPECT_EQ(said(), stuck + " / fallo provocado");
  wire.fail_on("@@TRANCOUNT");
  EXPECT_FALSE(sqlhniv(s, Closing::commit, 0));
  EXPECT_EQ(s.sys_bd_error, -1214);
  // Setting a fault also restarts the record of calls, so this one call is the reading of the
  // level. Without knowing the level, no commit is tried.
  EXPECT_EQ(wire.calls().size(), 1);
}

TEST_F(ServerSession, OneQueryServesBothModes) {
  Books local;
  for (Session* session : {&local.s, &s}) {
    // The question mark inside the quoted text must not be taken for a parameter. The two named
    // parameters take the given values in order, 0001 and then 2.
    const sql::Result result =
        eje_sql(*session,
                "SELECT raiz, '¿?' AS duda, prec_coste FROM articulo (NOLOCK)"
                " WHERE empresa=?m.empresa_actual AND tipo_iva=?m.tipo ORDER BY raiz",
                {"0001", Int{2}}, "x");
    EXPECT_EQ(result.rows.size(), 2);
    // The last argument names the file that receives the rows, in the data folder of the session
    // that ran the query.
    EXPECT_THAT(read_dbf(session->data_folder / "x.dbf").rows,
                ElementsAre(Values{"A2", "¿?", 25_d}, Values{"L1", "¿?", 8.4_d}));
  }
  // The modes differ on a bad query: with a server the result is false and no file is left, while
  // local books throw DatabaseError.
  EXPECT_FALSE(eje_sql(s, "SELECT nada FROM articulo", {}, "y"));
  EXPECT_FALSE(std::filesystem::exists(s.data_folder / "y.dbf"));
  EXPECT_THROW(static_cast<void>(eje_sql(local.s, "SELECT nada FROM articulo")), DatabaseError);
}

}  // namespace
}  // namespace compras::test

/*
 * Plays the same data entry against a local database and a PostgreSQL server, and checks that the
 * books come out alike whoever posts the documents. A `Typist` saves through the document store as
 * a screen would; `play` strings such steps together and records a `Snapshot` after each. Other
 * tests disturb the posting by refusing, locking, pausing or killing, and then look at the queue
 * tables `cambiar` and `xxxcambios`, the session's `m_error` and the stock. Work that could not be
 * posted must stay queued as a whole until somebody can post it.
 */
#include "server/recompute.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <set>
#include <thread>

#include "albpro/note_rules.h"
#include "document/document_store.h"
#include "document/line_amounts.h"
#include "entradas/invoice_rules.h"
#include "mirror/mirrors.h"
#include "platform/values/text.h"
#include "schema/administration.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "schema/sales.h"
#include "schema/stock.h"
#include "server/triggers.h"
#include "support/books.h"
#include "support/books_checker.h"
#include "support/test_server.h"

namespace compras {
namespace {

using namespace schema;
using test::rows_of;
using testing::ElementsAre;
using testing::IsEmpty;

/// Does to a document what its screen does when the user saves a header or a line, deletes, and
/// leaves the document: in the server modes a saved header is re-posted at once, and a document
/// whose lines have changed is re-posted when the user leaves it.
class Typist {
 public:
  Typist(Session& s, const DocumentRules& rules) : s_(s), store_(s, rules) {}

  // The header is saved first because the re-post finds the document by its key. In local mode
  // `save_header` is the only call. `pending_` stays as it was, so lines that were waiting are
  // still re-posted by `leave`.
  bool save(Header& header) {
    return store_.save_header(header) && (!s_.server_mode() || store_.repost(header.key()));
  }

  // `line` is a copy, so the total worked out here does not reach the caller. `pending_` is set
  // before saving: even after a refused save, `leave` re-posts the document.
  bool save(Header& header, Line line) {
    total_from_price(line, header.cambio);
    pending_ = true;
    return store_.save_line(header, line);
  }

  // With `linea` one line goes and the document has to be re-posted on leaving. Without it the
  // whole document goes, and `pending_` is cleared so that `leave` does not re-post what no longer
  // exists.
  bool erase(const Header& header, std::optional<Int> linea = {}) {
    pending_ = linea.has_value();
    return store_.erase(header.key(), linea).has_value();
  }

  bool repost(const Header& header) { return store_.repost(header.key()); }

  // The flag is cleared before the re-post is tried, so a second `leave` does nothing even if the
  // first was refused. Leaving a document whose lines have not changed counts as a success.
  bool leave(const Header& header) {
    return !std::exchange(pending_, false) || store_.repost(header.key());
  }

 private:
  Session& s_;
  DocumentStore store_;
  bool pending_ = false;
};

// No number is set here: the tests read `numero` and `key()` only after the first save.
Header new_document(const Session& s, DocumentKind kind, const char* supplier) {
  Header header;
  header.kind = kind;
  header.serie = s.sys_serie;
  header.en_euro = s.books_in_euros();
  header.supplier = supplier;
  header.fecha = Date(2026, 1, 15);
  header.pago = "30";
  return header;
}

Line line_of(const Session& s, Int linea, const char* article, Decimal cantidad, Decimal price) {
  return {.linea = linea,
          .raiz = article,
          .almacen = s.sys_almacen,
          .cantidad = cantidad,
          .a_pre_s = price};
}

/// A new invoice of one line, saved and left as its screen does.
Header enter_invoice(Session& s, Typist& invoices, const char* supplier, const char* article,
                     Decimal cantidad) {
  // The checks are EXPECT because ASSERT returns without a value, which a function that returns a
  // header cannot do. After a failure the remaining steps are still tried.
  Header invoice = new_document(s, DocumentKind::invoice, supplier);
  EXPECT_TRUE(invoices.save(invoice));
  EXPECT_TRUE(invoices.save(invoice, line_of(s, 0, article, cantidad, 10)));
  EXPECT_TRUE(invoices.leave(invoice));
  return invoice;
}

/// How the books stand after one step.
struct Snapshot {
  std::string step;
  test::Figures figures;
  std::vector<std::string> documents;
  std::vector<std::string> violations;
  std::string said;

  // Every field takes part, the step's name and the message included, so two modes agree only if
  // they also refuse the same steps and tell the user the same.
  bool operator==(const Snapshot&) const = default;
};

// GoogleTest prints a snapshot with this when a comparison fails; violations are marked with `!`.
std::ostream& operator<<(std::ostream& out, const Snapshot& snapshot) {
  out << snapshot.step << ": " << snapshot.said << '\n';
  for (const auto& [name, figure] : snapshot.figures) out << "  " << name << ' ' << figure << '\n';
  for (const std::string& text : snapshot.documents) out << "  " << text << '\n';
  for (const std::string& text : snapshot.violations) out << "  ! " << text << '\n';
  return out;
}

/// Invoices and notes entered, changed, moved to another supplier and deleted, as a user would at
/// the two screens. `books` are the tables where the books are kept.
std::vector<Snapshot> play(Session& s, Database& books) {
  const test::BooksChecker checker(books);
  std::vector<Snapshot> snapshots;
  // Until a document is left, its lines' goods and an invoice's instalments wait for the re-post.
  std::set<DocumentKey> pending;
  // `done` is worked out before the body runs, so the books are read after the action. `pending`
  // is captured by reference and must therefore be set before the call whose check it is to
  // affect. Taking `m_error` out leaves it empty, so each snapshot holds only what was said since
  // the one before.
  const auto step = [&](std::string name, bool done) {
    books.forget_rows();
    snapshots.push_back(
        {std::move(name), checker.figures(),
         rows_of(books, {entrada.numero, entrada.party, entrada.total, entrada.pagado}),
         checker.violations({.stock_value = {"A1", "A2", "A3"}, .instalments = pending}),
         replace_all(std::exchange(s.m_error, {}), "\r", " / ")});
    // The two row counts follow the invoices' rows; lines left behind by a deleted note would show
    // here.
    for (const char* table : {"albpro", "linalbp"}) {
      snapshots.back().documents.push_back(
          as<std::string>(books.query(std::string("SELECT count(*) FROM ") + table).scalar()));
    }
    // A refusal does not stop the play. It changes the step's name, and the comparison with
    // another mode then brings it to light.
    if (!done) snapshots.back().step += " (refused)";
  };

  Typist invoices(s, entradas::invoice_rules());
  Header invoice = new_document(s, DocumentKind::invoice, "P1");
  step("invoice header entered", invoices.save(invoice));
  // Set before the line is saved, since the check at the end of that same step already finds the
  // instalments behind the lines.
  pending = {invoice.key()};
  step("first line", invoices.save(invoice, line_of(s, 0, "A1", 4, 10)));
  step("second line", invoices.save(invoice, line_of(s, 0, "A2", 2, 25)));
  pending = {};
  step("invoice left", invoices.leave(invoice));
  // The server's findings reach the user as local mode's do.
  const auto by_hand = pagos.empresa == s.empresa_actual && pagos.numero == 99;
  // Written straight to the books, past the document store, so that the re-post finds a payment of
  // 5 entered by hand. The row is taken out again before `step`, so the checker does not meet it,
  // while the message stays in `m_error` until then.
  books.insert(pagos, {pagos.empresa = s.empresa_actual, pagos.numero = 99, pagos.serie = "A",
                       pagos.factura = invoice.numero, pagos.importe_c = 5, pagos.cliente = "P1"});
  const bool reposted = invoices.repost(invoice);
  books.erase(pagos, by_hand);
  step("re-posted with a payment by hand", reposted);
  pending = {invoice.key()};
  step("line changed", invoices.save(invoice, line_of(s, 1, "A1", 6, 11)));
  step("line deleted", invoices.erase(invoice, 2));
  step("line added", invoices.save(invoice, line_of(s, 0, "A3", 8, 12.5_d)));
  pending = {};
  step("changed invoice left", invoices.leave(invoice));
  // Changing the header is enough: in the server modes `save` re-posts it, and no line is waiting,
  // so no `leave` follows.
  invoice.supplier = "P2";
  invoice.pago = "3060";
  step("invoice moved to P2", invoices.save(invoice));

  Typist notes(s, albpro::note_rules());
  Header note = new_document(s, DocumentKind::delivery_note, "P1");
  step("note header entered", notes.save(note));
  step("note line", notes.save(note, line_of(s, 0, "A1", 3, 10)));
  step("note second line", notes.save(note, line_of(s, 0, "A2", 5, 20)));
  step("note left", notes.leave(note));
  step("note line changed", notes.save(note, line_of(s, 2, "A2", 1, 20)));
  step("changed note left", notes.leave(note));
  note.supplier = "P2";
  step("note moved to P2", notes.save(note));
  step("note line deleted", notes.erase(note, 1));
  step("note left again", notes.leave(note));

  // Deleting both documents must bring every figure back to nothing; the test compares the last
  // snapshot with empty `Figures`.
  step("note deleted", notes.erase(note));
  step("invoice deleted", invoices.erase(invoice));
  return snapshots;
}

// `table` is pasted into the statement as it stands, so a caller may add a condition: `pg_locks
// WHERE NOT granted` counts the lock requests that are still waiting.
Int waiting_rows(Database& books, std::string_view table) {
  return as<Int>(books.query(fmt::format("SELECT count(*) FROM {}", table)).scalar());
}

/// Who posts what clients save: the clients themselves, or the recompute process beside the server.
enum class Poster { client, process };

std::string_view named(Poster poster) { return poster == Poster::client ? "client" : "process"; }

TEST(Recompute, TheSameWorkGivesTheSameBooksInEveryStorageMode) {
  // The local run is the yardstick. It is checked by itself first, for its 21 steps, its
  // violations and its empty end, because the comparisons below would also pass if every mode were
  // wrong in the same way.
  std::vector<Snapshot> local;
  {
    test::Books books;
    local = play(books.s, books.db);
  }
  ASSERT_EQ(local.size(), 21U);
  EXPECT_EQ(local.back().figures, test::Figures{});
  // Step 4, counted from 0, is the re-post with a payment by hand.
  EXPECT_EQ(local[4].said, "HAY PAGOS DE ESTA FACTURA / NO SE HA RECALCULADO LA DEUDA");
  for (const Snapshot& snapshot : local) EXPECT_THAT(snapshot.violations, IsEmpty()) << snapshot;

  for (const Poster poster : {Poster::client, Poster::process}) {
    for (const StorageMode mode : {StorageMode::transact_sql, StorageMode::oracle}) {
      test::TestServer server;
      // Declared after `server`, so that the process is destroyed before the server it works for.
      std::optional<test::RecomputeProcess> process;
      if (poster == Poster::process) process.emplace(server);
      test::ServerClient client(server, mode);
      const std::vector<Snapshot> remote = play(client.s, server.books());
      // The loop indexes both vectors by the local size, so a shorter remote run must end the test
      // here.
      ASSERT_EQ(remote.size(), local.size());
      for (std::size_t step = 0; step < local.size(); ++step) {
        EXPECT_EQ(remote[step], local[step])
            << "mode " << static_cast<int>(mode) << ", posted by the " << named(poster);
      }
      // Equal books are not enough: a row left in either queue would mean that some work was never
      // finished.
      EXPECT_EQ(server.books().count(cambiar), 0);
      EXPECT_EQ(waiting_rows(server.books(), "xxxcambios"), 0);
      if (process) {
        // Asked to end with SIGTERM, the process exits with 0, whereas `stop(SIGKILL)` answers
        // with the signal's number.
        EXPECT_EQ(process->stop(SIGTERM), 0);
      }
    }
  }
}

TEST(Recompute, ADocumentThatCannotBePostedWaitsWholeUntilItIsChangedAndIsReportedOnce) {
  constexpr std::string_view kRefused = "No se ha recalculado la factura A/1";
  for (const Poster poster : {Poster::client, Poster::process}) {
    SCOPED_TRACE(named(poster));
    test::TestServer server;
    std::optional<test::RecomputeProcess> process;
    if (poster == Poster::process) process.emplace(server);
    test::ServerClient first(server);
    Session& s = first.s;
    Typist invoices(s, entradas::invoice_rules());
    Header invoice = new_document(s, DocumentKind::invoice, "P1");
    invoice.fecha = Date(1985, 1, 15);  // Before any VAT on file.
    ASSERT_TRUE(invoices.save(invoice));
    ASSERT_TRUE(invoices.save(invoice, line_of(s, 0, "A1", 4, 10)));
    // Leaving succeeds although the posting is refused: the line is saved, and the refusal reaches
    // the user only as a message.
    ASSERT_TRUE(invoices.leave(invoice));
    EXPECT_THAT(s.m_error, testing::HasSubstr(kRefused));

    Database& books = server.books();
    const test::BooksChecker checker(books);
    // Nothing is half posted: no figure has moved, while one row in `cambiar` keeps the invoice
    // waiting.
    EXPECT_EQ(checker.figures(), test::Figures{});
    EXPECT_EQ(books.count(cambiar), 1);

    // Other work goes on around it: the refused invoice is neither tried again nor reported again.
    s.m_error.clear();
    Header other = new_document(s, DocumentKind::invoice, "P2");
    ASSERT_TRUE(invoices.save(other));
    ASSERT_TRUE(invoices.save(other, line_of(s, 0, "A2", 1, 10)));
    ASSERT_TRUE(invoices.leave(other));
    // A second connection commits as well, since either of them could come across the waiting
    // invoice and report it again.
    test::ServerClient second(server);
    Typist elsewhere(second.s, entradas::invoice_rules());
    Header third = new_document(second.s, DocumentKind::invoice, "P2");
    ASSERT_TRUE(elsewhere.save(third));
    EXPECT_THAT(s.m_error + second.s.m_error, testing::Not(testing::HasSubstr(kRefused)));
    books.forget_rows();
    EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A1"), 0);
    EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A2"), 1);
    EXPECT_EQ(books.count(cambiar), 1);
    // The refused invoice's line is still stored; only its effects on the books are held back.
    EXPECT_EQ(books.count(lineaent, lineaent.numero == invoice.numero), 1);

    // Mended by its user, it is posted.
    invoice.fecha = Date(2026, 1, 15);
    // No `leave` is needed, because a saved header is re-posted at once in the server modes.
    ASSERT_TRUE(invoices.save(invoice));
    books.forget_rows();
    EXPECT_THAT(checker.violations(), IsEmpty());
    EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A1"), 4);
    // 4 at 10 make 40, and 21 % of VAT brings them to 48.4.
    EXPECT_EQ(books.sum(entrada.total, entrada.numero == invoice.numero), 48.4_d);
    EXPECT_EQ(books.count(cambiar), 0);
    EXPECT_EQ(waiting_rows(books, "xxxcambios"), 0);
  }
}

TEST(Recompute, AProcessKilledInTheMiddleOfADocumentLeavesItWaitingWholeForTheNextOne) {
  test::TestServer server;
  auto process = std::make_unique<test::RecomputeProcess>(server);
  // 300 ms keep the wait for the paused process short. The running process has to finish the first
  // invoice within them, as the empty `m_error` confirms.
  test::ServerClient client(server, StorageMode::transact_sql, test::Recomputing::yes,
                            {.recompute_wait = std::chrono::milliseconds(300)});
  Session& s = client.s;
  Typist invoices(s, entradas::invoice_rules());
  enter_invoice(s, invoices, "P1", "A1", 4);
  EXPECT_EQ(s.m_error, "");
  Database& books = server.books();
  const test::Figures before = test::BooksChecker(books).figures();
  ASSERT_EQ(books.sum(exist.stock, exist.raiz == "A1"), 4);

  // While the process is stopped the user is told that the server has not finished; then another
  // program holds the supplier's risk, which the recompute of an invoice comes to after its stock,
  // and the process stops there, half-way through the next invoice.
  process->pause();
  Header second = new_document(s, DocumentKind::invoice, "P1");
  ASSERT_TRUE(invoices.save(second));
  ASSERT_TRUE(invoices.save(second, line_of(s, 0, "A1", 6, 10)));
  ASSERT_TRUE(invoices.leave(second));
  EXPECT_THAT(s.m_error, testing::HasSubstr("El servidor aún no ha recalculado lo guardado"));
  // The lock is taken before the process resumes; otherwise the process could finish the invoice
  // without meeting it.
  const std::unique_ptr<sql::Connection> other = server.connect();
  ASSERT_TRUE(other->run("BEGIN TRAN"));
  ASSERT_TRUE(other->run("SELECT * FROM pro2 FOR UPDATE"));
  process->resume();
  // A lock that is not granted shows that the process has reached the held row, with its
  // transaction still open.
  while (waiting_rows(books, "pg_locks WHERE NOT granted") == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Killed while the lock is still held: if the lock were released first, the process could go on
  // and commit.
  EXPECT_EQ(process->stop(SIGKILL), SIGKILL);
  ASSERT_TRUE(other->rollback());

  books.forget_rows();
  // PostgreSQL rolls back the open transaction of a connection that has gone, so the figures are
  // those of the first invoice alone and the second is still queued.
  EXPECT_EQ(test::BooksChecker(books).figures(), before);
  EXPECT_EQ(books.count(cambiar), 1);
  EXPECT_GT(waiting_rows(books, "xxxcambios"), 0);

  process = std::make_unique<test::RecomputeProcess>(server);
  process->wait_until_idle(server);
  books.forget_rows();
  EXPECT_THAT(test::BooksChecker(books).violations(), IsEmpty());
  // 4 of the first invoice and 6 of the second; posting the second one twice would give 16.
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A1"), 10);
  EXPECT_EQ(books.count(cambiar), 0);
  EXPECT_EQ(waiting_rows(books, "xxxcambios"), 0);
}

TEST(Recompute, AProcessWhoseServerGoesAwayWhileItIsIdleSaysSo) {
  test::TestServer server;
  test::RecomputeProcess process(server);
  // Idle once it has been through its first round.
  while (waiting_rows(server.books(), "xxxrecalculado WHERE hasta::text <> '0'") == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Going down any earlier could catch the process before it is idle, which is not the case tested
  // here.
  server.go_down();
  // The 1 tells this end from the 0 of a stop that was asked for.
  EXPECT_EQ(process.wait_for_end(), 1);
  EXPECT_THAT(process.log(),
              testing::HasSubstr("El recálculo se detiene: se ha perdido el servidor"));
  server.come_back();
}

TEST(Recompute, ASalesInvoiceWrittenByAnotherProgramIsTotalledAndPostedOnTheServer) {
  test::TestServer server;
  test::ServerClient other(server);
  Session& s = other.s;
  Database& books = server.books();
  const test::BooksChecker checker(books);
  // No recompute process runs in this test, so the posting has to be done by the time the client's
  // `commit` returns. A failed ASSERT leaves only the lambda, and the test goes on.
  const auto commit = [&] {
    ASSERT_TRUE(s.sys_conexion->commit());
    books.forget_rows();
    EXPECT_THAT(checker.violations(), IsEmpty());
  };
  const auto send = [&](const sql::Result& result) { ASSERT_TRUE(result) << result.error; };

  // Invoice A/1 of C1, payment method 30: 10 of A1 at 10, 21 % of VAT.
  Cursor& invoice = s.cursor(factura);
  invoice.insert({factura.empresa = s.empresa_actual, factura.serie = "A", factura.numero = 1,
                  factura.cliente = "C1", factura.fecha = Date(2026, 1, 15), factura.pago = "30",
                  factura.en_euro = true});
  // These rows go past `DocumentStore`: each is put into a cursor of the session, and `sq_fac` or
  // `sq_lfac` sends it to the server. `factura.total` is not given, so the 121 found after the
  // commit has been worked out from the line: 100 and 21 % of it.
  send(sq_fac().insert(s, invoice));
  Cursor& line = s.cursor(lineafac);
  line.insert({lineafac.empresa = s.empresa_actual, lineafac.serie = "A", lineafac.numero = 1,
               lineafac.linea = 1, lineafac.raiz = "A1", lineafac.cantidad = 10,
               lineafac.precio = 10, lineafac.total_l = 100, lineafac.en_euro = true});
  send(sq_lfac().insert(s, line));
  commit();
  EXPECT_THAT(rows_of(books, {factura.total}), ElementsAre("121"));
  EXPECT_THAT(rows_of(books, {cli2.riesgo_f}), ElementsAre("121"));
  EXPECT_THAT(rows_of(books, {lindeud.importe}), ElementsAre("121"));

  // Twice as many; then the invoice is gone.
  line.update({lineafac.cantidad = 20, lineafac.total_l = 200});
  // Only the line is sent, yet the header's total, the customer's risk and the instalment must
  // follow: 200 and 21 % make 242. `ElementsAre` accepts a single row, so the old instalment may
  // not remain beside the new one.
  send(sq_lfac().update(s, line));
  commit();
  EXPECT_THAT(rows_of(books, {factura.total}), ElementsAre("242"));
  EXPECT_THAT(rows_of(books, {cli2.riesgo_f}), ElementsAre("242"));
  EXPECT_THAT(rows_of(books, {lindeud.importe}), ElementsAre("242"));

  send(sq_lfac().erase(s, line));
  send(sq_fac().erase(s, invoice));
  commit();
  // The row that holds the risk stays, with 0, whereas the instalments disappear.
  EXPECT_THAT(rows_of(books, {cli2.riesgo_f}), ElementsAre("0"));
  EXPECT_FALSE(books.exists(lindeud));
}

// Occurrences do not overlap, as the search goes on behind the one found: `aa` is in `aaaa` twice.
// `part` must not be empty, or the search would never move on.
std::size_t times_in(std::string_view text, std::string_view part) {
  std::size_t times = 0;
  for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size()))
    ++times;
  return times;
}

std::chrono::duration<double> time_of(const std::function<void()>& work) {
  // The steady clock is not moved by changes to the system's time.
  const auto started = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - started;
}

constexpr std::string_view kHeld = "Otro usuario o programa lo tiene en uso";

TEST(Recompute, TheProcessGoesPastADocumentThatAnotherProgramHoldsAndPostsItOnceItIsFree) {
  test::TestServer server;
  test::RecomputeProcess process(server);
  test::ServerClient first(server);
  Session& s = first.s;
  Typist invoices(s, entradas::invoice_rules());
  Header invoice = enter_invoice(s, invoices, "P1", "A1", 4);
  ASSERT_EQ(s.m_error, "");

  // Another program holds the invoice's first line while its user adds a second one and leaves,
  // and a second user enters an invoice of the same company.
  const std::unique_ptr<sql::Connection> other = server.connect();
  // The transaction stays open, and the row locked, until the `rollback` near the end of the test.
  ASSERT_TRUE(other->run("BEGIN TRAN"));
  ASSERT_TRUE(
      other->run("SELECT * FROM lineaent WHERE numero=? AND linea=1 FOR UPDATE", {invoice.numero}));
  const auto added = time_of([&] {
    ASSERT_TRUE(invoices.save(invoice, line_of(s, 0, "A2", 2, 25)));
    ASSERT_TRUE(invoices.leave(invoice));
  });
  // Nobody frees the line meanwhile, so whoever waited for it would not be done within 5 seconds.
  EXPECT_LT(added.count(), 5);
  // Both the save and the leaving meet the held line, but the user is told once. The absence of
  // `aún no ha recalculado` shows that the client got an answer and did not just run out of
  // patience.
  EXPECT_EQ(times_in(s.m_error, kHeld), 1U) << s.m_error;
  EXPECT_THAT(s.m_error, testing::HasSubstr("No se ha recalculado la factura A/"));
  EXPECT_THAT(s.m_error, testing::Not(testing::HasSubstr("aún no ha recalculado")));

  test::ServerClient second(server);
  Typist elsewhere(second.s, entradas::invoice_rules());
  Header unrelated = new_document(second.s, DocumentKind::invoice, "P2");
  const auto entered = time_of([&] {
    ASSERT_TRUE(elsewhere.save(unrelated));
    ASSERT_TRUE(elsewhere.save(unrelated, line_of(second.s, 0, "A3", 1, 10)));
    ASSERT_TRUE(elsewhere.leave(unrelated));
  });
  EXPECT_LT(entered.count(), 5);
  EXPECT_EQ(second.s.m_error, "");
  Database& books = server.books();
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A3"), 1);
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A2"), 0);
  // `string_agg` gives NULL when there is no message at all, which `coalesce` turns into an empty
  // text.
  EXPECT_THAT(
      as<std::string>(
          books.query("SELECT coalesce(string_agg(mensaje, '|'), '') FROM xxxmsg").scalar()),
      testing::Not(testing::HasSubstr("ERROR")));

  // Free again, it is posted without anybody asking, and its user is told nothing more.
  ASSERT_TRUE(other->rollback());
  process.wait_until_idle(server);
  books.forget_rows();
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A2"), 2);
  EXPECT_THAT(test::BooksChecker(books).violations(), IsEmpty());
}

TEST(Recompute, AClientWaitsForAStalledProcessOnceUntilItHasCaughtUp) {
  constexpr std::string_view kLate = "El servidor aún no ha recalculado lo guardado";
  test::TestServer server;
  test::RecomputeProcess process(server);
  test::ServerClient client(server, StorageMode::transact_sql, test::Recomputing::yes,
                            {.recompute_wait = std::chrono::milliseconds(300)});
  Session& s = client.s;
  Typist invoices(s, entradas::invoice_rules());
  // Both lines carry number 0, so the second is added beside the first: 4 and 1 make the 5
  // expected in stock for each article.
  const auto enter = [&](const char* article) {
    Header invoice = new_document(s, DocumentKind::invoice, "P1");
    ASSERT_TRUE(invoices.save(invoice));
    ASSERT_TRUE(invoices.save(invoice, line_of(s, 0, article, 4, 10)));
    ASSERT_TRUE(invoices.save(invoice, line_of(s, 0, article, 1, 10)));
    ASSERT_TRUE(invoices.leave(invoice));
  };

  // Four commits that queue work, one wait, one message.
  process.pause();
  enter("A1");
  EXPECT_EQ(times_in(s.m_error, kLate), 1U) << s.m_error;

  // Caught up, the process is waited for again as usual.
  process.resume();
  process.wait_until_idle(server);
  s.m_error.clear();
  enter("A2");
  EXPECT_EQ(s.m_error, "");
  Database& books = server.books();
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A1"), 5);
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A2"), 5);
}

TEST(Recompute, OnlyACommitThatWroteDocumentsOrTheQueueWaitsForTheProcess) {
  struct Case {
    std::string statement;
    bool waits;
  };
  test::TestServer server;
  test::RecomputeProcess process(server);
  // Paused for the whole loop, so that a commit which waits runs out of time and leaves a message.
  // That message is what tells waiting from not waiting.
  process.pause();
  for (const Case& given : std::initializer_list<Case>{
           {"UPDATE USUARIO SET EN_USO=1 WHERE USUARIO='ADM'", false},
           {"DELETE CAMBIAR WHERE FICH='entrada' AND NUMERO=1", false},
           {"SELECT * FROM sp_xxx_da_numero('entrada', '0001', 'A')", false},
           {"INSERT INTO CAMBIAR (FICH,EMPRESA,SERIE,NUMERO) VALUES ('entrada','0001','A',1)",
            true},
           {"INSERT INTO entrada (empresa, serie, numero) VALUES ('0001', 'A', 7)", true},
       }) {
    SCOPED_TRACE(given.statement);
    // Each case has a new client, because one that has already waited in vain for a stalled
    // process does not wait again until the process has caught up.
    test::ServerClient client(server, StorageMode::transact_sql, test::Recomputing::yes,
                              {.recompute_wait = std::chrono::milliseconds(100)});
    sql::Connection& wire = client.wire;
    ASSERT_TRUE(wire.run("BEGIN TRAN"));
    ASSERT_TRUE(wire.run(given.statement));
    ASSERT_TRUE(wire.commit());
    // Asked through the same connection, as `pg_backend_pid()` must be that of the session that
    // committed.
    const sql::Result said = wire.run("SELECT count(*) FROM xxxmsg WHERE sp_id=pg_backend_pid()");
    EXPECT_EQ(as<Int>(said.scalar()), given.waits ? 1 : 0);
  }
  process.resume();
}

TEST(Recompute, WithoutTheProcessAClientPostsItsOwnAndWhatConnectionsThatHaveGoneLeft) {
  test::TestServer server;
  // Declared outside the block so that this connection outlives the process: what follows depends
  // on whether its user is still there.
  std::optional<test::ServerClient> other;
  {
    // Another user's invoice waits, queued, while that user is still connected.
    test::RecomputeProcess stalled(server);
    stalled.pause();
    other.emplace(server, StorageMode::transact_sql, test::Recomputing::yes,
                  test::ClientLink{.recompute_wait = std::chrono::milliseconds(10)});
    Typist theirs(other->s, entradas::invoice_rules());
    enter_invoice(other->s, theirs, "P1", "A1", 4);
    stalled.resume();
    EXPECT_EQ(stalled.stop(SIGKILL), SIGKILL);
  }
  Database& books = server.books();
  // Work may wait in either table, so the two are counted together.
  const Int theirs_waiting = waiting_rows(books, "xxxcambios") + books.count(cambiar);
  ASSERT_GT(theirs_waiting, 0);

  // Declared before `mine`, whose progress callback writes to it, so that it is destroyed later.
  std::vector<std::pair<Int, Int>> shown;
  const auto progress = std::make_shared<const RecomputeProgress>(
      [&](Int done, Int total) { shown.emplace_back(done, total); });
  test::ServerClient mine(server, StorageMode::transact_sql, test::Recomputing::yes,
                          {.progress = progress});
  Typist invoices(mine.s, entradas::invoice_rules());
  Header invoice = enter_invoice(mine.s, invoices, "P2", "A2", 3);
  books.forget_rows();
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A2"), 3);
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A1"), 0);
  // While the other user is connected, their work is left alone: the queue is as long as before,
  // and posting only its own work shows the client no progress.
  EXPECT_EQ(waiting_rows(books, "xxxcambios") + books.count(cambiar), theirs_waiting);
  EXPECT_THAT(shown, IsEmpty());

  // Once its user has gone, the next commit takes their invoice over, and says how far it is.
  other.reset();
  // The server notices a closed connection a little later, and until then its work would still
  // count as a connected user's. The two that remain are those of `books`, which asks, and of
  // `mine`.
  while (waiting_rows(books, "pg_stat_activity WHERE datname = current_database()") > 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(invoices.save(invoice, line_of(mine.s, 1, "A2", 5, 10)));
  ASSERT_TRUE(invoices.leave(invoice));
  books.forget_rows();
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A1"), 4);
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A2"), 5);
  // Progress comes as done and total: 0 of 2 before the work starts, then one call as each is
  // finished.
  EXPECT_THAT(shown, ElementsAre(std::pair<Int, Int>(0, 2), std::pair<Int, Int>(1, 2),
                                 std::pair<Int, Int>(2, 2)));
  EXPECT_EQ(waiting_rows(books, "xxxcambios") + books.count(cambiar), 0);
  EXPECT_THAT(test::BooksChecker(books).violations(), IsEmpty());
}

TEST(Recompute, AClientKilledAtAnyStatementLeavesItsDocumentPostedOrQueuedForTheNextClient) {
  test::TestServer server;
  Database& books = server.books();
  const auto clients = [&] {
    return waiting_rows(books, "pg_stat_activity WHERE datname = current_database()");
  };
  // A user who enters an invoice of two lines and leaves it, until the statement `stop`; answers
  // how many statements it sent when nothing stopped it.
  const auto enter_until = [&](std::optional<std::size_t> stop) {
    // Counted before the fork, so that the loop below can tell when the child's connection has
    // gone from the server. Before that, the next client would take the child for a connected user
    // and leave its work alone.
    const Int before = clients();
    const pid_t pid = fork();
    if (pid == 0) {
      std::size_t sent = 0;
      {
        test::ServerClient client(server);
        if (stop) client.wire.stop_at(*stop);
        Session& s = client.s;
        Typist invoices(s, entradas::invoice_rules());
        Header invoice = new_document(s, DocumentKind::invoice, "P1");
        const bool entered =
            invoices.save(invoice) && invoices.save(invoice, line_of(s, 0, "A1", 4, 10)) &&
            invoices.save(invoice, line_of(s, 0, "A2", 2, 25)) && invoices.leave(invoice);
        sent = client.wire.calls().size();
        // 0 stands for a refused entry, which the check for more than 10 statements then catches.
        if (!entered) sent = 0;
      }
      // `_exit` runs no destructors, so the child does not tear down the `server` it inherited;
      // its own client is closed by the block above. An exit status has only 8 bits, and so the
      // count is capped at 255.
      _exit(static_cast<int>(std::min<std::size_t>(sent, 255)));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    while (clients() > before) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A child ended by a signal gives the negative number of that signal, which cannot be mistaken
    // for a count.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  };
  const int statements = enter_until({});
  ASSERT_GT(statements, 10);
  // 255 could be a capped count, and the loop below would then miss the last statements.
  ASSERT_LT(statements, 255);

  test::ServerClient next(server);
  Typist notes(next.s, albpro::note_rules());
  for (int stop = 0; stop < statements; ++stop) {
    SCOPED_TRACE(fmt::format("killed before statement {}", stop));
    ASSERT_EQ(enter_until(stop), -SIGKILL);
    // Whoever commits or opens next posts what the killed client left.
    if (stop % 2 == 0) {
      // A note with only a header brings no goods, so the stock still depends on the invoices'
      // lines alone.
      Header note = new_document(next.s, DocumentKind::delivery_note, "P1");
      ASSERT_TRUE(notes.save(note));
    } else {
      const test::ServerClient opening(server);
    }
    books.forget_rows();
    for (const char* article : {"A1", "A2"}) {
      // How many lines are stored depends on where each client was killed, so the stock is
      // compared with the lines that are there and not with a fixed number.
      EXPECT_EQ(books.sum(exist.stock, exist.raiz == article),
                books.sum(lineaent.cantidad, lineaent.raiz == article))
          << article;
    }
    EXPECT_EQ(waiting_rows(books, "xxxcambios") + books.count(cambiar), 0);
  }
  EXPECT_THAT(test::BooksChecker(books).violations(), IsEmpty());
}

/// What one user enters: invoices and notes of the same supplier and articles as everybody else.
bool enter_documents(Session& s, int documents) {
  Typist invoices(s, entradas::invoice_rules());
  Typist notes(s, albpro::note_rules());
  for (int document = 0; document < documents; ++document) {
    Header invoice = new_document(s, DocumentKind::invoice, "P1");
    Header note = new_document(s, DocumentKind::delivery_note, "P1");
    // The chain stops at the first refusal, so `m_error` speaks of that step. A full round leaves
    // 2 documents and 4 lines, with 2 + 3 = 5 of A1 and 1 + 1 = 2 of A2.
    const bool entered =
        invoices.save(invoice) && invoices.save(invoice, line_of(s, 0, "A1", 2, 10)) &&
        invoices.save(invoice, line_of(s, 0, "A2", 1, 25)) && invoices.leave(invoice) &&
        notes.save(note) && notes.save(note, line_of(s, 0, "A1", 3, 10)) &&
        notes.save(note, line_of(s, 0, "A2", 1, 20)) && notes.leave(note);
    if (!entered) {
      // This runs in a forked child, whose failures GoogleTest does not pass on to the parent: the
      // reason goes to the error output, and the result becomes the exit status.
      std::cerr << "no se ha podido: " << s.m_error << '\n';
      return false;
    }
  }
  return true;
}

class EightUsers : public testing::TestWithParam<Poster> {};

// GoogleTest builds the tests' names from these texts, which must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Recompute, EightUsers, testing::Values(Poster::client, Poster::process),
                         [](const auto& poster) { return std::string(named(poster.param)); });

TEST_P(EightUsers, SavingAtOnceGetDistinctNumbersAndBooksThatHold) {
  constexpr int kUsers = 8;
  constexpr int kDocuments = 3;
  test::TestServer server;
  std::optional<test::RecomputeProcess> process;
  if (GetParam() == Poster::process) process.emplace(server);

  // Every user has signed in before anybody starts, so that they save at once.
  int start[2];
  // The pipe is a starting gate and carries no data: `read` blocks until every write end is
  // closed, and then returns 0.
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> users;
  for (int user = 0; user < kUsers; ++user) {
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid != 0) {
      users.push_back(pid);
      continue;
    }
    // Each child has to close its own copy of the write end, or its `read` would wait for itself
    // and the gate would never open.
    close(start[1]);
    bool entered = false;
    {
      test::ServerClient client(server);
      char go = 0;
      entered = read(start[0], &go, 1) == 0 && enter_documents(client.s, kDocuments);
    }
    _exit(entered ? 0 : 1);
  }
  close(start[0]);
  const auto started = std::chrono::steady_clock::now();
  // The parent's is the last write end once the children have closed theirs, so closing it lets
  // everybody start.
  close(start[1]);
  for (const pid_t pid : users) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Only a child that ended by itself has an exit status, so that is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  std::cout << kUsers * kDocuments * 2 << " documents in " << took.count() << " s\n";

  Database& books = server.books();
  // `albpro` is also the namespace of `note_rules`, which is why the table's name is qualified.
  for (const Table* table : TableList{&entrada, &schema::albpro}) {
    const std::vector<std::string> numbers = rows_of(books, {*table->find_column("numero")});
    EXPECT_EQ(numbers.size(), kUsers * kDocuments) << table->name();
    // A set drops duplicates, so equal sizes mean that no number was given twice.
    EXPECT_EQ(std::set(numbers.begin(), numbers.end()).size(), numbers.size()) << table->name();
  }
  EXPECT_EQ(books.count(lineaent) + books.count(linalbp), kUsers * kDocuments * 4);
  EXPECT_THAT(test::BooksChecker(books).violations(), IsEmpty());
  // 8 users with 3 rounds of 5 make 120. If two users changed the same stock row and one change
  // were lost, the sum would be smaller.
  EXPECT_EQ(books.sum(exist.stock, exist.raiz == "A1"), kUsers * kDocuments * 5);
  EXPECT_EQ(books.count(cambiar), 0);
  EXPECT_EQ(as<Int>(books.query("SELECT count(*) FROM xxxcambios").scalar()), 0);
}

}  // namespace
}  // namespace compras

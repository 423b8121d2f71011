// A process that saves, re-posts, deletes and takes in invoices is killed at a random moment. The
// data folder must open again with sound books, and hold every save that the process had
// acknowledged. A run is one seed: KILL_SEED=n repeats another.

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "document/document_store.h"
#include "document/line_amounts.h"
#include "entradas/invoice_rules.h"
#include "intake/demo_tables.h"
#include "intake/intake_run.h"
#include "schema/administration.h"
#include "schema/all_tables.h"
#include "schema/purchases.h"
#include "support/books.h"
#include "support/books_checker.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::IsEmpty;

/// An invoice's lines by number, each as "article|quantity".
using Lines = std::map<Int, std::string>;
using Invoices = std::map<Int, Lines>;

Invoices stored_invoices(Database& db) {
  Invoices invoices;
  Cursor headers(db, entrada);
  for (const Cursor& row : headers.scan({})) invoices[row[entrada.numero]];
  Cursor lines(db, lineaent);
  for (const Cursor& row : lines.scan({})) {
    invoices[row[lineaent.numero]][row[lineaent.linea]] =
        row[lineaent.raiz] + "|" + as<std::string>(row.value(lineaent.cantidad));
  }
  return invoices;
}

/// What the worker says on its pipe, one line each: "B numero" as it begins an action on an
/// invoice (0 for a new one), and once the action has returned true "S numero linea article
/// quantity" for a saved line, "R numero" for a re-post, "E numero linea" and "X numero" for what
/// was deleted, and "I first last" for an intake.
class Worker {
 public:
  Worker(const std::filesystem::path& folder, int pipe, unsigned seed)
      : db_(Database::open(folder, all_tables())), pipe_(pipe), random_(seed) {
    // With so small a cache, an action's pages reach the disk long before its commit.
    static_cast<void>(db_->connection().run("PRAGMA cache_size=10"));
    start_session(s_, folder);
    for (const auto& [numero, lines] : stored_invoices(*db_)) {
      Cursor header(*db_, entrada);
      if (header.find(entrada.numero == numero)) headers_[numero] = read_header(header);
      for (const auto& line : lines) lines_[numero].push_back(line.first);
    }
  }

  [[noreturn]] void work() {
    say("ready");
    for (;;) act();
  }

 private:
  int pick(int from, int to) { return std::uniform_int_distribution(from, to)(random_); }

  void say(const std::string& text) {
    const std::string line = text + "\n";
    if (write(pipe_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
  }

  Int any_invoice() {
    auto chosen = headers_.begin();
    std::advance(chosen, pick(0, static_cast<int>(headers_.size()) - 1));
    return chosen->first;
  }

  void save_line(Header& header, Int linea) {
    say("B " + std::to_string(header.numero));
    const char* articles[] = {"A1", "A2", "A3"};
    Line line{.linea = linea,
              .raiz = articles[pick(0, 2)],
              .almacen = s_.sys_almacen,
              .cantidad = pick(1, 50),
              .a_pre_s = pick(1, 30)};
    total_from_price(line, header.cambio);
    if (!store_.save_line(header, line)) return;
    if (linea == 0) lines_[header.numero].push_back(line.linea);
    headers_[header.numero] = header;
    say("S " + std::to_string(header.numero) + " " + std::to_string(line.linea) + " " + line.raiz +
        " " + as<std::string>(Value(line.cantidad)));
  }

  void act() {
    const int roll = pick(1, 100);
    if (headers_.empty() || roll <= 25) {
      Header header;
      header.serie = s_.sys_serie;
      header.en_euro = s_.books_in_euros();
      header.supplier = pick(0, 1) ? "P1" : "P2";
      header.pago = header.supplier == "P1" ? "30" : "3060";
      header.fecha = Date(2026, 1, 15);
      return save_line(header, 0);
    }
    const Int numero = any_invoice();
    std::vector<Int>& lines = lines_[numero];
    if (roll <= 55) return save_line(headers_[numero], 0);
    if (roll <= 65 && !lines.empty()) {
      return save_line(headers_[numero], lines[pick(0, static_cast<int>(lines.size()) - 1)]);
    }
    say("B " + std::to_string(numero));
    if (roll <= 80) {
      if (store_.repost({s_.sys_serie, numero})) say("R " + std::to_string(numero));
    } else if (roll <= 88 && !lines.empty()) {
      const Int linea = lines[pick(0, static_cast<int>(lines.size()) - 1)];
      if (!store_.erase({s_.sys_serie, numero}, linea)) return;
      std::erase(lines, linea);
      say("E " + std::to_string(numero) + " " + std::to_string(linea));
    } else if (roll <= 94) {
      if (!store_.erase({s_.sys_serie, numero})) return;
      headers_.erase(numero);
      lines_.erase(numero);
      say("X " + std::to_string(numero));
    } else {
      say("B 0");
      const IntakeResult result = run_intake(s_, supplier_intake(), "FACTURAS_PROVEEDOR");
      if (!result.refusal.empty()) return;
      say("I " + std::to_string(result.first) + " " + std::to_string(result.last));
      for (Int taken = result.first; taken <= result.last; ++taken) {
        Cursor header(*db_, entrada);
        if (header.find(entrada.numero == taken)) headers_[taken] = read_header(header);
      }
    }
  }

  std::unique_ptr<Database> db_;
  Session s_{*db_};
  DocumentStore store_{s_, entradas::invoice_rules()};
  int pipe_;
  std::mt19937 random_;
  std::map<Int, Header> headers_;
  std::map<Int, std::vector<Int>> lines_;
};

/// What the books must hold after the worker's death, from what they held before and what it said.
struct Expected {
  Invoices invoices;
  std::optional<Int> in_flight;  ///< The invoice of the action that had not ended; 0 for a new one.
  std::set<DocumentKey> pending;
  std::set<Int> deleted;
  std::set<Int> taken_in;

  void hear(const std::string& said) {
    std::istringstream words(said);
    std::string what;
    Int numero = 0;
    words >> what >> numero;
    if (what == "B") in_flight = numero;
    if (what == "B" || what == "ready") return;
    in_flight.reset();
    if (what == "S") {
      Int linea = 0;
      std::string article, quantity;
      words >> linea >> article >> quantity;
      invoices[numero][linea] = article + "|" + quantity;
      deleted.erase(numero);
      pending.insert({"A", numero});
    } else if (what == "R") {
      pending.erase({"A", numero});
    } else if (what == "E") {
      Int linea = 0;
      words >> linea;
      invoices[numero].erase(linea);
      pending.insert({"A", numero});
    } else if (what == "X") {
      invoices.erase(numero);
      pending.erase({"A", numero});
      deleted.insert(numero);
      taken_in.erase(numero);
    } else if (what == "I") {
      Int last = 0;
      words >> last;
      for (Int taken = numero; taken <= last; ++taken) {
        deleted.erase(taken);
        taken_in.insert(taken);
      }
    }
  }
};

struct KilledProcess : testing::Test, Books {
  KilledProcess() { write_demo_import_tables(folder.path()); }

  static unsigned seed() {
    const char* chosen = std::getenv("KILL_SEED");
    return chosen ? static_cast<unsigned>(std::stoul(chosen)) : 20260116;
  }

  /// Runs a worker, kills it after `delay`, and answers everything that it said.
  std::vector<std::string> kill_worker_after(std::chrono::microseconds delay, unsigned seed) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      Worker(folder.path(), ends[1], seed).work();
    }
    close(ends[1]);
    FILE* from_child = fdopen(ends[0], "r");
    std::vector<std::string> said;
    char buffer[256];
    if (fgets(buffer, sizeof buffer, from_child)) said.emplace_back(buffer);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (fgets(buffer, sizeof buffer, from_child)) said.emplace_back(buffer);
    fclose(from_child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the worker ended by itself with " << status;
    return said;
  }
};

TEST_F(KilledProcess, LeavesSoundBooksWithEverySaveItHadAcknowledged) {
  const unsigned chosen = seed();
  SCOPED_TRACE(testing::Message() << "KILL_SEED=" << chosen);
  std::mt19937 random(chosen);
  std::set<DocumentKey> pending;
  std::set<DocumentKey> due;  // Acknowledged as saved, and not re-posted since.
  int actions = 0;
  int in_the_middle = 0;
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    Expected expected{.invoices = stored_invoices(*Database::open(folder.path(), all_tables())),
                      .pending = pending};
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution(0, 60000)(random));
    const std::vector<std::string> said = kill_worker_after(delay, random());
    ASSERT_FALSE(said.empty()) << "the worker never started";
    Expected acknowledged{.pending = due};
    for (const std::string& line : said) {
      expected.hear(line);
      acknowledged.hear(line);
    }
    due = acknowledged.pending;
    if (expected.in_flight) due.erase({"A", *expected.in_flight});
    actions += static_cast<int>(said.size());

    in_the_middle += expected.in_flight.has_value();
    const auto reopened = Database::open(folder.path(), all_tables());
    Exemptions exempt{.instalments = expected.pending};
    if (expected.in_flight) exempt.instalments.insert({"A", *expected.in_flight});
    Invoices found = stored_invoices(*reopened);
    if (expected.in_flight == 0) {
      // A new invoice, or an intake, may have been committed before it could be acknowledged.
      for (const auto& [numero, lines] : found) {
        if (!expected.invoices.contains(numero)) exempt.instalments.insert({"A", numero});
      }
    }
    ASSERT_THAT(BooksChecker(*reopened).violations(exempt), IsEmpty());

    for (const auto& [numero, lines] : expected.invoices) {
      if (expected.in_flight == numero || expected.taken_in.contains(numero)) continue;
      EXPECT_EQ(found[numero], lines) << "invoice " << numero;
    }
    // Of an invoice taken in, only the lines that were saved later are known.
    for (const Int numero : expected.taken_in) {
      EXPECT_TRUE(found.contains(numero)) << "invoice " << numero << " taken in";
      if (expected.in_flight == numero) continue;
      for (const auto& line : expected.invoices[numero]) {
        EXPECT_THAT(found[numero], testing::Contains(line)) << "invoice " << numero;
      }
    }
    // A new invoice that had not been acknowledged may have taken a deleted one's number.
    if (expected.in_flight != 0) {
      for (const Int numero : expected.deleted) {
        EXPECT_FALSE(found.contains(numero)) << "deleted invoice " << numero;
      }
    }
    pending = exempt.instalments;
  }
  // An action takes longer than the pause between two, so most deaths come in the middle of one.
  EXPECT_GT(in_the_middle, 8) << actions << " actions";

  // The books hold as due every re-post that was pending, and the next start completes them.
  db.forget_rows();
  DocumentStore invoices(s, entradas::invoice_rules());
  for (const DocumentKey& key : due) EXPECT_TRUE(invoices.posting_due(key)) << key.numero;
  ASSERT_TRUE(invoices.repost_due()) << said();
  db.forget_rows();
  EXPECT_FALSE(db.exists(cambiar));
  EXPECT_THAT(BooksChecker(db).violations(), IsEmpty());
}

}  // namespace
}  // namespace compras::test

// Several processes enter invoices in one data folder at the same time. Each invoice gets a number
// of its own, no posting is lost, and the only refusal is the one that asks the user to try again.

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "context/messages.h"
#include "document/document_store.h"
#include "document/line_amounts.h"
#include "entradas/invoice_rules.h"
#include "platform/values/text.h"
#include "schema/all_tables.h"
#include "schema/purchases.h"
#include "schema/stock.h"
#include "support/books.h"
#include "support/books_checker.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::IsEmpty;

constexpr int kWorkers = 4;
constexpr int kInvoicesEach = 12;

/// Enters invoices of two lines each, re-posts them and deletes the first line of every third
/// one. What it has done it says on its pipe, one line each: "N numero refer" for a new invoice,
/// "L numero linea quantity" for a line, "E numero linea" for one deleted, and "R message" for each
/// refusal. A refused action is tried again, as the message asks.
class Worker {
 public:
  Worker(const std::filesystem::path& folder, int pipe, int number)
      : db_(Database::open(folder, all_tables())), pipe_(pipe), number_(number) {
    start_session(s_, folder);
  }

  void work() {
    for (int k = 0; k < kInvoicesEach; ++k) {
      Header header;
      header.serie = s_.sys_serie;
      header.en_euro = s_.books_in_euros();
      header.supplier = "P1";
      header.pago = "30";
      header.fecha = Date(2026, 1, 15);
      header.refer = "W" + std::to_string(number_) + "-" + std::to_string(k);
      Line line = line_of(header, k + 1);
      retry([&] { return store_.save_line(header, line); });
      say("N " + std::to_string(header.numero) + " " + header.refer);
      say(line_said(header, line));
      Line second = line_of(header, 100 + k);
      retry([&] { return store_.save_line(header, second); });
      say(line_said(header, second));
      retry([&] { return store_.repost(header.key()); });
      if (k % 3 == 0) {
        retry([&] { return store_.erase(header.key(), line.linea).has_value(); });
        say("E " + std::to_string(header.numero) + " " + std::to_string(line.linea));
        retry([&] { return store_.repost(header.key()); });
      }
    }
  }

 private:
  Line line_of(const Header& header, int cantidad) {
    Line line{.raiz = number_ % 2 ? "A1" : "A2",
              .almacen = s_.sys_almacen,
              .cantidad = cantidad,
              .a_pre_s = 10};
    total_from_price(line, header.cambio);
    return line;
  }

  static std::string line_said(const Header& header, const Line& line) {
    return "L " + std::to_string(header.numero) + " " + std::to_string(line.linea) + " " +
           as<std::string>(Value(line.cantidad));
  }

  void say(const std::string& text) {
    const std::string line = text + "\n";
    if (write(pipe_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
  }

  void retry(const std::function<bool()>& action) {
    for (int tries = 0; !action(); ++tries) {
      say("R " + replace_all(std::exchange(s_.m_error, {}), "\r", " / "));
      if (tries == 1000) _exit(4);
      std::this_thread::sleep_for(std::chrono::milliseconds(1 + tries % 5));
    }
    s_.m_error.clear();
  }

  std::unique_ptr<Database> db_;
  Session s_{*db_};
  DocumentStore store_{s_, entradas::invoice_rules()};
  int pipe_;
  int number_;
};

struct ConcurrentProcesses : testing::Test, Books {};

TEST_F(ConcurrentProcesses, GetNumbersOfTheirOwnAndLoseNoPosting) {
  int said_by_all[2];
  ASSERT_EQ(pipe(said_by_all), 0);
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> workers;
  for (int number = 0; number < kWorkers; ++number) {
    const pid_t child = fork();
    if (child == 0) {
      close(said_by_all[0]);
      close(start[1]);
      char go = 0;
      // All of them begin together, once the last one has been started.
      if (read(start[0], &go, 1) != 0) _exit(5);
      Worker(folder.path(), said_by_all[1], number).work();
      _exit(0);
    }
    workers.push_back(child);
  }
  close(said_by_all[1]);
  close(start[0]);
  close(start[1]);

  std::vector<std::string> said;
  FILE* from_workers = fdopen(said_by_all[0], "r");
  char buffer[512];
  while (fgets(buffer, sizeof buffer, from_workers)) {
    said.emplace_back(buffer, std::strcspn(buffer, "\n"));
  }
  fclose(from_workers);
  for (const pid_t worker : workers) {
    int status = 0;
    waitpid(worker, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }

  std::map<Int, std::string> numbered;       // Refer by number.
  std::map<std::string, std::string> lines;  // "numero|linea" to the quantity.
  int refusals = 0;
  for (const std::string& line : said) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "R") {
      ++refusals;
      EXPECT_EQ(line.substr(2), kFileInUse);
      continue;
    }
    Int numero = 0;
    std::string second, third;
    words >> numero >> second >> third;
    if (what == "N") {
      EXPECT_TRUE(numbered.emplace(numero, second).second) << "number " << numero;
    }
    if (what == "L") lines[std::to_string(numero) + "|" + second] = third;
    if (what == "E") lines.erase(std::to_string(numero) + "|" + second);
  }
  EXPECT_EQ(numbered.size(), std::size_t{kWorkers * kInvoicesEach});

  db.forget_rows();
  std::map<Int, std::string> stored;
  for (const std::string& row : rows_of(db, {entrada.numero, entrada.refer})) {
    const auto parts = split(row, '|');
    stored[std::stoll(std::string(parts[0]))] = std::string(parts[1]);
  }
  EXPECT_EQ(stored, numbered);
  std::map<std::string, std::string> stored_lines;
  for (const std::string& row : rows_of(db, {lineaent.numero, lineaent.linea, lineaent.cantidad})) {
    const std::size_t last = row.rfind('|');
    stored_lines[row.substr(0, last)] = row.substr(last + 1);
  }
  EXPECT_EQ(stored_lines, lines);
  Decimal entered;
  for (const auto& [line, quantity] : lines) entered += Decimal::parse(quantity).value();
  EXPECT_EQ(db.sum(exist.stock), entered);
  EXPECT_THAT(BooksChecker(db).violations(), IsEmpty());
  RecordProperty("refusals", refusals);
}

}  // namespace
}  // namespace compras::test

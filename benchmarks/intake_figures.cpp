#include "intake_figures.h"

#include <fmt/core.h>
#include <malloc.h>

#include <fstream>
#include <random>

#include "intake/intake_run.h"
#include "plain_inserts.h"
#include "platform/tables/dbf/dbf_writer.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"
#include "support/books.h"

namespace compras::bench {
namespace {

using namespace schema;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr Int kLinesPerInvoice = 10;
constexpr Int kLinesPerArticle = 20;
constexpr Int kLinesPerSupplier = 200;
constexpr const char* kTable = "facturas";

/// A new company with one payment method: a third paid at once, a third open, a third as a bill.
struct NewBooks : test::Books {
  NewBooks() : Books(test::Data::first_start) {
    add(fpago, {fpago.numero = "3P"});
    for (const Int k : {0, 1, 2}) {
      add(linpago, {linpago.numero = "3P", linpago.porcentaje = 33.33_d, linpago.dias = 30 * k,
                    linpago.cobrado = k == 0 ? "S" : "N", linpago.recibido = k == 2 ? "S" : "N"});
    }
  }
};

/// Articles and suppliers come in no order and grow with the lines, so that each size of table
/// asks for the same work per line. Every line changes its article's price.
void write_import_table(const std::filesystem::path& folder, Int lines) {
  std::mt19937 random(1);
  const auto below = [&](Int limit) { return static_cast<Int>(random() % limit); };
  DbfWriter table(folder / kTable, supplier_intake().columns.all());
  for (Int invoice = 1; invoice <= lines / kLinesPerInvoice; ++invoice) {
    const std::string supplier = fmt::format("P{:06}", below(lines / kLinesPerSupplier));
    const Date fecha = Date(2026, 1, 1) + invoice * kLinesPerInvoice * 364 / lines;
    for (Int line = 0; line < kLinesPerInvoice; ++line) {
      const Int article = below(lines / kLinesPerArticle);
      table.add({fmt::format("F-{}", invoice), supplier, "3P", fecha, true, "PEDIDO SEMANAL",
                 fmt::format("ART{:07}", article), fmt::format("PIÑÓN DE ACERO Nº {}", article),
                 1 + article % 3, (1 + below(20'000)) * 0.01_d, 5 * below(4), 1 + below(50),
                 std::to_string(invoice)});
    }
  }
  table.commit();
}

/// The most memory that the process holds while `work` runs, in megabytes.
double peak_memory_of(const std::function<void()>& work) {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // Forgets the earlier peak.
  work();
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  double kilobytes = 0;
  status >> kilobytes;
  return kilobytes / 1024;
}

Milliseconds time_of(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return Clock::now() - start;
}

void time_plain_inserts(benchmark::State& state, Database& result) {
  const PlainInserts rows(
      result, {&proveedo, &articulo, &cod_art, &entrada, &lineaent, &lindeu2, &pagos, &pro2});
  const NewBooks books;
  state.counters["inserts"] = time_of([&] { rows.write_into(books.folder.path()); }).count();
}

enum class Against { nothing, plain_inserts };

void take_in(benchmark::State& state, Int lines, Against against) {
  NewBooks books;
  write_import_table(books.folder.path(), lines);
  IntakeResult result;
  Milliseconds time{};
  const auto run = [&] { result = run_intake(books.s, supplier_intake(), kTable); };
  for (auto _ : state) state.counters["peak"] = peak_memory_of([&] { time = time_of(run); });

  const Int invoices = lines / kLinesPerInvoice;
  if (result.last != invoices || books.db.count(lindeu2) != 3 * invoices) {
    return state.SkipWithError(("The intake fell short. " + result.refusal).c_str());
  }
  state.counters["per_line"] = 1000 * time.count() / static_cast<double>(lines);
  if (against == Against::plain_inserts) time_plain_inserts(state, books.db);
}

}  // namespace

void add_intake_figures(Figures& figures) {
  const auto add = [&](Int lines, int repetitions, Against against) {
    const std::string name = fmt::format("intake/{}", lines);
    figures.measure(name, [=](benchmark::State& state) { take_in(state, lines, against); })
        ->Iterations(1)
        ->Repetitions(repetitions);
    return name;
  };
  const std::string small = add(10'000, 7, Against::nothing);
  const std::string medium = add(100'000, 3, Against::plain_inserts);
  const std::string large = add(1'000'000, 1, Against::nothing);

  figures.ratio("Intake of 100,000 lines / plain INSERTs of its rows", {medium},
                {medium, "inserts"}, 4);
  figures.ratio("Intake, time per line at 1,000,000 / at 10,000", {large, "per_line", "µs"},
                {small, "per_line", "µs"}, 1.5);
  figures.value("Intake of 1,000,000 lines, peak memory", {large, "peak", "MB"}, 150);
}

}  // namespace compras::bench

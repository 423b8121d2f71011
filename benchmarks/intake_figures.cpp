/*
 * Times the supplier intake at 10,000, 100,000 and 1,000,000 lines and registers the figures drawn
 * from those runs. The middle size runs in this process, so that its rows can be read back and
 * written again as plain INSERTs; the other two run in a child process, which reports its own time
 * and peak memory. Both ways leave counters on the benchmark state, and the figures look these up
 * by name, so the strings on both sides must agree.
 */
#include "intake_figures.h"

#include <fmt/core.h>

#include <chrono>

#include "child_intake.h"
#include "import_table.h"
#include "intake/intake_kind.h"
#include "intake/intake_run.h"
#include "plain_inserts.h"
#include "schema/articles.h"
#include "schema/parties.h"
#include "schema/payments.h"
#include "schema/purchases.h"

namespace compras::bench {
namespace {

using namespace schema;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr Int kInstalments = 3;

/// The same work per line at every size: articles and suppliers grow with the lines.
ImportShape shape_of(Int lines) { return {.lines = lines}; }

// For 10,000 lines this expects 1,000 invoices, 10,000 line rows and 3,000 instalments.
bool whole(Database& db, Int lines) {
  const Int invoices = lines / shape_of(lines).lines_per_invoice;
  return db.count(entrada) == invoices && db.count(lineaent) == lines &&
         db.count(lindeu2) == kInstalments * invoices;
}

/// In this process, against plain INSERTs of the rows that it wrote.
void take_in_here(benchmark::State& state, Int lines) {
  NewBooks books;
  write_import_table(books.folder.path(), shape_of(lines));
  IntakeResult result;
  Milliseconds time{};
  for (auto _ : state) {
    const auto start = Clock::now();
    result = run_intake(books.s, supplier_intake(), kImportTable);
    time = Clock::now() - start;
  }
  if (!whole(books.db, lines)) {
    return state.SkipWithError(("The intake fell short. " + result.refusal).c_str());
  }
  // Reads the rows before the clock starts, so that the time of the INSERTs holds neither this nor
  // the making of the empty books.
  const PlainInserts rows(
      books.db, {&proveedo, &articulo, &cod_art, &entrada, &lineaent, &lindeu2, &pagos, &pro2});
  const NewBooks empty;
  const auto start = Clock::now();
  rows.write_into(empty.folder.path());
  state.counters["inserts"] = Milliseconds(Clock::now() - start).count();
}

/// In a process of its own, for its memory: the time is measured there.
void take_in_alone(benchmark::State& state, Int lines) {
  NewBooks books;
  write_import_table(books.folder.path(), shape_of(lines));
  ChildIntake child;
  for (auto _ : state) {
    child = take_in_apart(books.folder.path());
  }
  // The child wrote the rows, so what this `Database` remembers of them has to go before `whole`
  // counts.
  books.db.forget_rows();
  if (!child.refusal.empty() || !whole(books.db, lines)) {
    return state.SkipWithError(("The intake fell short. " + child.refusal).c_str());
  }
  // Milliseconds become microseconds per line: 2,000 ms for 10,000 lines give 200.
  state.counters["per_line"] = 1000 * child.milliseconds / static_cast<double>(lines);
  state.counters["peak"] = child.peak_megabytes;
}

}  // namespace

void add_intake_figures(Figures& figures) {
  const auto add = [&](Int lines, int repetitions, auto take_in) {
    const std::string name = fmt::format("intake/{}", lines);
    // Captures by value, because the benchmark runs after this function has returned.
    figures.measure(name, [=](benchmark::State& state) { take_in(state, lines); })
        ->Iterations(1)
        ->Repetitions(repetitions);
    return name;
  };
  const std::string small = add(10'000, 5, take_in_alone);
  const std::string medium = add(100'000, 3, take_in_here);
  const std::string large = add(1'000'000, 1, take_in_alone);

  figures.ratio("Intake of 100,000 lines / plain INSERTs of its rows", {medium},
                {medium, "inserts"}, 4);
  figures.ratio("Intake, time per line at 1,000,000 / at 10,000", {large, "per_line", "µs"},
                {small, "per_line", "µs"}, 1.5);
  figures.value("Intake of 1,000,000 lines, peak memory", {large, "peak", "MB"}, 150);
}

}  // namespace compras::bench

#include "document_figures.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>

#include "books_on_disk.h"
#include "context/programs.h"
#include "document/document_store.h"
#include "document/line_amounts.h"
#include "document/stored_document.h"
#include "entradas/invoice_rules.h"
#include "entradas/invoice_screen.h"
#include "host/workplace.h"
#include "intake/intake_kind.h"
#include "intake/intake_run.h"
#include "platform/os/command.h"
#include "platform/ui/key_script.h"
#include "schema/purchases.h"
#include "screenkit/jump.h"
#include "screenkit/pickers.h"
#include "screenkit/printing/shipped_formats.h"
#include "support/stage.h"

namespace compras::bench {
namespace {

using namespace schema;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Both have an article for every 5 lines: the large books have 200,000. Their invoices came without
// a delivery note, which the screen would mention at each one.
constexpr ImportShape kSmallBooks{.lines = 1'000, .lines_per_article = 5, .with_notes = false};
constexpr ImportShape kLargeBooks{.lines = 1'000'000, .lines_per_article = 5, .with_notes = false};

constexpr int kSamples = 200;
constexpr int kTurns = 500;
const std::string kSeries = "A";

Int invoices_of(const ImportShape& shape) { return shape.lines / shape.lines_per_invoice; }
Int articles_of(const ImportShape& shape) { return shape.lines / shape.lines_per_article; }

/// The times of one action done again and again, reported as their median and 99th percentile.
class Samples {
 public:
  void add(Milliseconds time) { times_.push_back(time.count()); }

  void time(const std::function<void()>& action) {
    const auto start = Clock::now();
    action();
    add(Clock::now() - start);
  }

  void report(benchmark::State& state, const std::string& prefix = "") {
    if (times_.empty()) return;
    std::ranges::sort(times_);
    const auto at = [&](double share) {
      return times_[std::min(times_.size() - 1, static_cast<std::size_t>(share * times_.size()))];
    };
    state.counters[prefix + "median"] = at(0.5);
    state.counters[prefix + "p99"] = at(0.99);
  }

 private:
  std::vector<double> times_;
};

/// A clerk's invoices, from anywhere in the books.
class Invoices {
 public:
  explicit Invoices(const ImportShape& shape) : invoices_(invoices_of(shape)) {}

  DocumentKey any() { return {kSeries, 1 + static_cast<Int>(random_() % invoices_)}; }

 private:
  Int invoices_;
  std::mt19937 random_{2};
};

/// Books at work without a window: their store, and invoices to work on.
struct Desk {
  explicit Desk(const ImportShape& shape) : books(shape), invoices(shape) {}

  BooksOnDisk books;
  Session& s = books.s;
  DocumentStore store{s, entradas::invoice_rules()};
  Invoices invoices;
  Samples samples;
};

/// A line of any invoice gets one unit more, and is saved; the invoice is re-posted afterwards,
/// as the screen does on leaving it. False when something failed, which `s.m_error` says.
bool save_line(Desk& desk, int turn) {
  const DocumentKey key = desk.invoices.any();
  if (find_header(desk.s, DocumentKind::invoice, key) != Lookup::found) return false;
  Header header = read_header(desk.s.cursor(entrada));
  const std::vector<Line> lines = read_lines(desk.s, DocumentKind::invoice, key);
  Line line = lines[static_cast<std::size_t>(turn) % lines.size()];
  line.cantidad += 1;
  total_from_price(line, header.cambio);
  bool saved = false;
  desk.samples.time([&] { saved = desk.store.save_line(header, line); });
  return saved && desk.store.repost(key);
}

/// Any invoice, unchanged, is posted again.
bool repost(Desk& desk, int) {
  bool reposted = false;
  desk.samples.time([&] { reposted = desk.store.repost(desk.invoices.any()); });
  return reposted;
}

/// Saves and re-posts wait for the disk, whose pace comes and goes with whatever else the machine
/// does: the small books and the large ones take turns, so that both meet the same disk.
void in_turns(benchmark::State& state, bool (*action)(Desk&, int)) {
  Desk small(kSmallBooks);
  Desk large(kLargeBooks);
  for (auto _ : state) {
    for (int turn = 0; turn < kTurns; ++turn) {
      for (Desk* desk : {&small, &large}) {
        if (!action(*desk, turn)) return state.SkipWithError(desk->s.m_error.c_str());
      }
    }
  }
  small.samples.report(state, "small_");
  large.samples.report(state, "large_");
}

/// The invoice screen with what the host gives it around it.
struct InvoiceDesk {
  explicit InvoiceDesk(Session& session) : s(session) { install_formats(s); }

  Session& s;
  test::Stage stage;
  Workplace workplace{s, stage.desktop};
};

/// On the invoice screen, from an invoice in the middle of the books, the key for the next one,
/// from the key to the screen redrawn and waiting.
void next_documents(benchmark::State& state, const ImportShape& shape) {
  BooksOnDisk books(shape);
  InvoiceDesk desk(books.s);
  Samples samples;
  Clock::time_point pressed;
  const Int first = invoices_of(shape) / 4;
  const Int presses = std::min<Int>(kSamples, invoices_of(shape) / 2);
  std::string last;
  // Browsing from the number goes by number.
  ui::KeyScript keys(fmt::format("{{ENTER}}{}{{ENTER}}{{CLICK numero}}", first));
  for (Int k = 0; k < presses; ++k) {
    keys.add([&] { pressed = Clock::now(); });
    keys.add("{F12}");
    keys.add([&] { samples.add(Clock::now() - pressed); });
  }
  keys.add([&] { last = desk.stage.shown("numero"); });
  keys.add("{ESC}");
  for (auto _ : state) {
    std::string said;
    const auto stood = keys.play(
        desk.stage.desktop, [&] { run_program(books.s, "entradas"); },
        [&](const std::string& message) { said += message + '\n'; });
    if (stood) return state.SkipWithError((*stood + '\n' + said).c_str());
    if (last != std::to_string(first + presses)) {
      return state.SkipWithError(("The screen stopped at invoice " + last + '\n' + said).c_str());
    }
  }
  samples.report(state);
}

/// The article picker from any article's code, until it is shown and waiting.
void pick_articles(benchmark::State& state, const ImportShape& shape) {
  BooksOnDisk books(shape);
  InvoiceDesk desk(books.s);
  std::mt19937 random(3);
  Samples samples;
  for (auto _ : state) {
    for (int k = 0; k < kSamples; ++k) {
      const ArticleKey start{fmt::format("ART{:07}", random() % articles_of(shape))};
      Clock::time_point asked;
      const test::Messages said =
          desk.stage.play({[&] { samples.add(Clock::now() - asked); }, "{ESC}"}, [&] {
            asked = Clock::now();
            sel_art(books.s, start);
          });
      if (!said.empty()) return state.SkipWithError(said.front().c_str());
    }
  }
  samples.report(state);
}

/// An invoice of so many lines, posted again and again.
void repost_long_invoice(benchmark::State& state, Int lines) {
  NewBooks books;
  write_import_table(books.folder.path(),
                     {.lines = lines, .lines_per_invoice = lines, .lines_per_article = 5});
  const IntakeResult result = run_intake(books.s, supplier_intake(), kImportTable);
  if (!result.refusal.empty()) return state.SkipWithError(result.refusal.c_str());
  DocumentStore store(books.s, entradas::invoice_rules());
  for (auto _ : state) {
    if (!store.repost({kSeries, result.first})) return state.SkipWithError(books.s.m_error.c_str());
  }
}

/// The application, started off screen on the books, shows the invoice screen, which is left
/// at once: from nothing to a screen that waits for keys, and out.
void start_invoice_screen(benchmark::State& state, const ImportShape& shape) {
  const BooksOnDisk books(shape);
  const std::filesystem::path build =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::filesystem::path script = books.folder() / "salir.txt";
  std::ofstream(script) << "{ESC}\n";
  const Command drive{{build / "drive", "--datos", books.folder(), "entradas", script}};
  for (auto _ : state) {
    if (!run_command(drive))
      return state.SkipWithError("The invoice screen did not start and end.");
  }
}

}  // namespace

void add_document_figures(Figures& figures) {
  const auto both = [&](const std::string& what, auto measure, int repetitions = 1) {
    const std::string small = what + "/small";
    const std::string large = what + "/large";
    figures.measure(small, [=](benchmark::State& state) { measure(state, kSmallBooks); })
        ->Iterations(1)
        ->Repetitions(repetitions);
    figures.measure(large, [=](benchmark::State& state) { measure(state, kLargeBooks); })
        ->Iterations(1)
        ->Repetitions(repetitions);
    return std::pair{small, large};
  };
  const auto judge = [&](const std::string& label, const Reading& small, const Reading& large,
                         const Reading& large_p99) {
    figures.ratio(label + ", 1,000,000-line books / 1,000-line, median", large, small, 1.5);
    figures.value(label + " on 1,000,000-line books, median", large, 16);
    figures.value(label + " on 1,000,000-line books, 99th percentile", large_p99, 16);
  };
  const auto in_turns_of = [&](const std::string& what, const std::string& label, auto action) {
    figures.measure(what, [=](benchmark::State& state) { in_turns(state, action); })
        ->Iterations(1)
        ->Repetitions(3);
    judge(label, {what, "small_median"}, {what, "large_median"}, {what, "large_p99"});
  };
  const auto each_apart = [&](const std::string& what, const std::string& label, auto measure) {
    const auto [small, large] = both(what, measure);
    judge(label, {small, "median"}, {large, "median"}, {large, "p99"});
  };
  in_turns_of("save_line", "Saving a line", save_line);
  in_turns_of("repost", "Re-posting a 10-line invoice", repost);
  each_apart("next_document", "Going to the next invoice", next_documents);
  each_apart("article_picker", "Opening the article picker", pick_articles);

  for (const Int lines : {100, 1'000}) {
    figures
        .measure(fmt::format("repost_invoice/{}", lines),
                 [=](benchmark::State& state) { repost_long_invoice(state, lines); })
        ->Iterations(lines == 100 ? 50 : 10)
        ->Repetitions(3);
  }
  figures.ratio("Re-posting a 1,000-line invoice / a 100-line one", {"repost_invoice/1000"},
                {"repost_invoice/100"}, 12);

  const auto [small, large] = both("start", start_invoice_screen, 5);
  figures.value("Start to a waiting invoice screen and out, 1,000-line books", {small});
  figures.value("Start to a waiting invoice screen and out, 1,000,000-line books", {large});
}

}  // namespace compras::bench

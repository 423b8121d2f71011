/*
 * Measures what a client in server mode costs: the statements it sends, the round trips it makes,
 * and the time to type a sample invoice into the real application over a relay. Each measurement
 * has a test server of its own and leaves its results as counters on the benchmark state.
 * `add_server_figures` registers the measurements and ties each figure to a counter by name. An
 * action that fails throws, so that no counter is taken from it.
 */
#include "server_figures.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>

#include "delaying_relay.h"
#include "document/document_store.h"
#include "entradas/invoice_rules.h"
#include "platform/os/command.h"
#include "support/scratch_folder.h"
#include "support/test_server.h"

namespace compras::bench {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr std::chrono::microseconds kOneMillisecond{1'000};
// Typings at each delay. An odd number makes the median one of the measured times.
constexpr int kTypings = 5;

// What only the recompute reads: a client that posts for itself sends it across its link.
constexpr std::string_view kRecomputeTable = "xxxcambios";

// Sets no number: the callers use the header's key only after `save_line` has had the header.
Header new_invoice() {
  Header header;
  header.serie = "A";
  header.supplier = "P1";
  header.pago = "30";
  header.en_euro = true;
  return header;
}

Line new_line() {
  Line line;
  line.raiz = "A1";
  line.almacen = "1";
  line.cantidad = 10;
  line.precio_sin = line.precio = 10;
  // Written out, not computed: 10 units at 10 are 100, so it has to follow when either changes.
  line.total_l = 100;
  return line;
}

/// What a client sends to the server to save a line: the first line of a new invoice, and then
/// another line of it.
void count_server_statements(benchmark::State& state) {
  const test::TestServer server;
  test::ServerClient client(server);
  Session& s = client.s;
  DocumentStore store(s, entradas::invoice_rules());
  for (auto _ : state) {
    const auto statements_of = [&](const std::function<bool()>& action) {
      // Forgets the calls so far, so that each counter holds one action alone, without the opening
      // of the client or the step before.
      client.wire.reset();
      if (!action()) throw std::runtime_error(s.m_error);
      return static_cast<double>(client.wire.calls().size());
    };
    // Both lines share this header. The first save makes the invoice, the second adds to it, and
    // the repost needs its key, so the order of the three cannot change.
    Header typed = new_invoice();
    Line first = new_line();
    Line second = new_line();
    state.counters["first"] = statements_of([&] { return store.save_line(typed, first); });
    state.counters["another"] = statements_of([&] { return store.save_line(typed, second); });
    state.counters["repost"] = statements_of([&] { return store.repost(typed.key()); });
  }
}

/// The round trips of a client across the link, for the first line of a new invoice (which also
/// stores its header), another line, and leaving the invoice; with the recompute process beside the
/// server, or without it, when the client posts for itself.
void count_round_trips(benchmark::State& state, bool with_process) {
  // Destruction runs in reverse: the client goes first, then the relay, the recompute process and
  // last the server that they all use.
  const test::TestServer server;
  std::optional<test::RecomputeProcess> process;
  if (with_process) process.emplace(server);
  // No delay, because trips are counted here and not timed.
  DelayingRelay relay(DelayingRelay::socket_of(server.connection_string()), {});
  relay.watch_for(std::string(kRecomputeTable));
  // Only the client connects through the relay. The recompute process is given the server itself,
  // so its own statements do not enter the counts.
  test::ServerClient client(
      server, StorageMode::transact_sql, test::Recomputing::yes,
      {.connection_string = relay.connection_string(server.connection_string())});
  Session& s = client.s;
  DocumentStore store(s, entradas::invoice_rules());
  for (auto _ : state) {
    relay.reset();
    int sightings = 0;
    const auto round_trips_of = [&](const std::function<bool()>& action) {
      relay.reset();
      if (!action()) throw std::runtime_error(s.m_error);
      // Added up over the three actions, because the relay is reset before each of them.
      sightings += relay.messages_with();

      return static_cast<double>(relay.round_trips());
    };
    Header header = new_invoice();
    Line first = new_line();
    Line second = new_line();
    state.counters["first"] = round_trips_of([&] { return store.save_line(header, first); });
    state.counters["another"] = round_trips_of([&] { return store.save_line(header, second); });
    state.counters["leave"] = round_trips_of([&] { return store.repost(header.key()); });
    state.counters["recompute"] = sightings;
  }
}

/// What `action` gives, while what it prints goes nowhere: the questions that the driver answers.
bool without_output(const std::function<bool()>& action) {
  // Text still in the buffer goes out while descriptor 1 is the real output; flushed later, it
  // could end in /dev/null.
  std::fflush(stdout);
  // Swaps the descriptor and not the stream, since a process that `action` starts inherits the
  // descriptor. This copy is what restores the output afterwards.
  const int kept = dup(STDOUT_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  dup2(nowhere, STDOUT_FILENO);
  close(nowhere);
  const bool done = action();
  dup2(kept, STDOUT_FILENO);
  close(kept);
  return done;
}

/// A data folder of the server, as an installation has it.
void configure(const std::filesystem::path& folder, const std::string& connection_string) {
  std::ofstream(folder / "compras.ini") << "SYS_BD=1\nODBC=" << connection_string << '\n';
}

/// The sample invoice typed into the real application, off screen, with the link at no delay and
/// at 1 ms each way in turns; the median of each, and what the delay adds.
void type_sample_invoice(benchmark::State& state) {
  const test::TestServer server;
  const test::RecomputeProcess process(server);
  DelayingRelay relay(DelayingRelay::socket_of(server.connection_string()), {});
  const test::ScratchFolder folder;
  // The application gets the relay's connection string, so that its traffic is delayed and
  // counted.
  configure(folder.path(), relay.connection_string(server.connection_string()));
  // Relies on the executable lying one folder deep in the build: `/p/build/benchmarks/x` gives
  // `/p/build` here, and `/p` as the project.
  const std::filesystem::path build =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::filesystem::path project = build.parent_path();
  const Command drive{{build / "drive", "--datos", folder.path(), "entradas",
                       project / "tools/factura-de-ejemplo.txt"}};
  const auto typed_in = [&](std::chrono::microseconds delay) {
    relay.set_delay(delay);
    const auto start = Clock::now();
    const bool typed = without_output([&] { return run_command(drive); });
    if (!typed) throw std::runtime_error("The sample invoice was not typed in.");
    return Milliseconds(Clock::now() - start).count();
  };
  const auto median = [](std::vector<double> times) {
    // Sorts its own copy of the times. With five of them, index 2 is the middle: 9, 5, 7, 6, 8
    // give 7.
    std::ranges::sort(times);
    return times[times.size() / 2];
  };
  for (auto _ : state) {
    typed_in({});  // The first start also fills the server's caches.
    // Resets after the warming start, so that the count covers exactly one run of the application.
    relay.reset();
    typed_in({});
    state.counters["round_trips"] = relay.round_trips();
    std::vector<double> direct;
    std::vector<double> delayed;
    // The two delays take turns, so that a machine growing slower or faster weighs on both medians
    // alike.
    for (int turn = 0; turn < kTypings; ++turn) {
      direct.push_back(typed_in({}));
      delayed.push_back(typed_in(kOneMillisecond));
    }
    state.counters["direct"] = median(direct);
    state.counters["delayed"] = median(delayed);
    // Medians of 900 and 1,140 ms give 240. The link's own share is 2 ms for each round trip, so
    // 60 trips account for 120 ms.
    state.counters["added"] = median(delayed) - median(direct);
  }
}

}  // namespace

void add_server_figures(Figures& figures) {
  // One iteration is enough: the counters are assigned, not summed, so a second would overwrite
  // the first.
  figures.measure("server_statements", count_server_statements)->Iterations(1);
  figures.value("Statements to save the first line of an invoice, server mode",
                {"server_statements", "first", ""});
  figures.value("Statements to save another line, server mode",
                {"server_statements", "another", ""});
  figures.value("Statements to have the server re-post the invoice",
                {"server_statements", "repost", ""});

  // The lambda fixes `with_process`, as a measurement is called with the state alone.
  figures.measure("server_round_trips", [](auto& state) { count_round_trips(state, true); })
      ->Iterations(1);
  // The same actions without the recompute process, under a name of their own, so that the figures
  // below can set the two ways side by side.
  figures
      .measure("server_round_trips/client_posts",
               [](auto& state) { count_round_trips(state, false); })
      ->Iterations(1);
  const auto count = [](const std::string& measurement, const std::string& counter) {
    return Reading{measurement, counter, ""};
  };
  figures.value("Round trips to save the first line of an invoice, server mode",
                count("server_round_trips", "first"));
  figures.value("Round trips to save another line, server mode",
                count("server_round_trips", "another"), 16);
  figures.value("Round trips to leave an invoice (re-post, wait, messages), server mode",
                count("server_round_trips", "leave"), 14);
  figures.value("Recompute statements across the client's link",
                count("server_round_trips", "recompute"), 0);
  figures.value("Round trips to save another line, client posting for itself",
                count("server_round_trips/client_posts", "another"));
  figures.value("Round trips to leave an invoice, client posting for itself",
                count("server_round_trips/client_posts", "leave"));
  figures.value("Recompute statements across the link, client posting for itself",
                count("server_round_trips/client_posts", "recompute"));

  figures.measure("sample_invoice_over_link", type_sample_invoice)->Iterations(1);
  figures.value("Sample invoice typed in server mode, no delay, median",
                {"sample_invoice_over_link", "direct"});
  figures.value("Sample invoice typed over 1 ms each way, median",
                {"sample_invoice_over_link", "delayed"});
  figures.value("Sample invoice, time that 1 ms each way adds",
                {"sample_invoice_over_link", "added"}, 500);
  figures.value("Sample invoice, round trips from sign-in to exit",
                {"sample_invoice_over_link", "round_trips", ""}, 60);
}

}  // namespace compras::bench

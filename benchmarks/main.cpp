/*
 * Registers the figures, runs their benchmarks and prints the table, or, given a `kTakeIn`
 * argument, performs one intake as a child process.
 */
#include <fmt/core.h>

#include "child_intake.h"
#include "document_figures.h"
#include "figures.h"
#include "intake_figures.h"
#include "server_figures.h"

int main(int argc, char** argv) {
  using namespace compras::bench;
  // Comes before the benchmark library parses the arguments, as this one is not for it.
  if (argc == 2 && std::string_view(argv[1]).starts_with(kTakeIn)) {
    return take_in_as_child(std::string_view(argv[1]).substr(kTakeIn.size()));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  Figures figures;
  add_intake_figures(figures);
  add_document_figures(figures);
  add_server_figures(figures);

  benchmark::RunSpecifiedBenchmarks(&figures);
  fmt::print("\n{}", figures.table());
}

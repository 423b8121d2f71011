#include <fmt/core.h>

#include "figures.h"
#include "intake_figures.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  compras::bench::Figures figures;
  compras::bench::add_intake_figures(figures);

  benchmark::RunSpecifiedBenchmarks(&figures);
  fmt::print("\n{}", figures.table());
}

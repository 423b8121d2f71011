#pragma once

// The table that ./bench prints. A file of benchmarks has one function that adds its measurements
// and the figures drawn from them, and main.cpp calls it:
//
//   void add_search_figures(Figures& figures) {
//     figures.measure("search/small", [](benchmark::State& state) { search(state, 1'000); });
//     figures.measure("search/large", [](benchmark::State& state) { search(state, 1'000'000); });
//     figures.ratio("Search, large books / small", {"search/large"}, {"search/small"}, 1.5);
//   }

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace compras::bench {

/// One number of a measurement; of several repetitions, the median.
struct Reading {
  std::string measurement;
  std::string counter{};  ///< A name in `state.counters`; without one, the time of an iteration.
  std::string unit = "ms";
};

class Figures : public benchmark::ConsoleReporter {
 public:
  Figures() : ConsoleReporter(OO_None) {}

  /// Answers the benchmark, for `->Iterations(1)` and the like.
  benchmark::internal::Benchmark* measure(const std::string& name,
                                          std::function<void(benchmark::State&)> body);

  /// A figure that holds while `measured` is at most so many times `reference`.
  void ratio(std::string label, Reading measured, Reading reference, double at_most);

  /// A figure by itself, with a target or without.
  void value(std::string label, Reading measured, std::optional<double> at_most = {});

  /// The figures whose measurements have run, as a Markdown table.
  std::string table() const;

  void ReportRuns(const std::vector<Run>& runs) override;

 private:
  struct Figure {
    std::string label;
    Reading measured;
    std::optional<Reading> reference;
    std::optional<double> at_most;
  };

  std::optional<double> median(const Reading& reading) const;
  std::optional<std::vector<std::string>> cells(const Figure& figure) const;

  std::vector<Figure> figures_;
  std::map<std::pair<std::string, std::string>, std::vector<double>> readings_;
};

}  // namespace compras::bench

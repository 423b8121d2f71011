/*
 * Collects the results of the benchmarks as they are reported and draws a table of figures from
 * them. Measurements and figures are registered first; each report then adds readings under the
 * measurement's name and counter, and the table looks them up by that pair, so a figure must spell
 * both exactly as they were registered.
 */
#include "figures.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/values/text.h"

namespace compras::bench {
namespace {

using Cells = std::vector<std::string>;

// Needs at least the heading row, which sets the number of columns. The first column is aligned
// left, the others right.
std::string markdown_table(const std::vector<Cells>& rows) {
  std::vector<int> widths(rows.front().size());
  for (const Cells& row : rows) {
    for (std::size_t k = 0; k < row.size(); ++k)
      widths[k] = std::max(widths[k], text_width(row[k]));
  }
  std::string table;
  for (const Cells& row : rows) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      table += "| " + (k == 0 ? pad_right(row[k], widths[k]) : pad_left(row[k], widths[k])) + ' ';
    }
    table += "|\n";
    if (&row != &rows.front()) continue;
    // Two more than the width, for the space on each side of a cell.
    for (const int width : widths) table += '|' + std::string(width + 2, '-');
    table += "|\n";
  }
  return table;
}

// Two decimals below 100, none from there on: 16.5 gives "16.50 ms", 250.4 gives "250 ms".
std::string amount(double number, std::string_view unit) {
  return fmt::format("{:.{}f} {}", number, number < 100 ? 2 : 0, unit);
}

}  // namespace

benchmark::internal::Benchmark* Figures::measure(const std::string& name,
                                                 std::function<void(benchmark::State&)> body) {
  // Waiting for the disk is part of what a user waits for, so it is the clock on the wall.
  return benchmark::RegisterBenchmark(name.c_str(), std::move(body))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void Figures::ratio(std::string label, Reading measured, Reading reference, double at_most) {
  figures_.push_back({std::move(label), std::move(measured), std::move(reference), at_most});
}

void Figures::value(std::string label, Reading measured, std::optional<double> at_most) {
  figures_.push_back({std::move(label), std::move(measured), std::nullopt, at_most});
}

void Figures::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // The library's own means and medians over repetitions also come as runs; counted as readings,
    // they would distort the median taken here.
    if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
    const std::string& name = run.run_name.function_name;
    // The empty counter name stands for the time itself, as in a Reading that names no counter.
    readings_[{name, ""}].push_back(run.GetAdjustedRealTime());
    for (const auto& [counter, value] : run.counters) readings_[{name, counter}].push_back(value);
  }
}

std::string Figures::table() const {
  std::vector<Cells> rows{{"figure", "measured", "against", "ratio", "at most", "holds"}};
  for (const Figure& figure : figures_) {
    if (auto row = cells(figure)) rows.push_back(std::move(*row));
  }
  return markdown_table(rows);
}

std::optional<double> Figures::median(const Reading& reading) const {
  const auto found = readings_.find({reading.measurement, reading.counter});
  if (found == readings_.end()) return std::nullopt;
  std::vector<double> values = found->second;
  std::ranges::sort(values);
  // Of an even number of values, the upper of the middle two: of 1, 2, 3 and 4 it is 3.
  return values[values.size() / 2];
}

std::optional<Cells> Figures::cells(const Figure& figure) const {
  const auto measured = median(figure.measured);
  // Dividing by 1 lets a figure without a reference be judged by its own value. With one, 24 ms
  // against 20 ms is 1.20 x, which holds for a limit of 1.5.
  const auto reference = figure.reference ? median(*figure.reference) : 1.0;
  // A measurement that did not run or failed leaves its figure out of the table.
  if (!measured || !reference) return std::nullopt;
  const double judged = *measured / *reference;
  const std::string unit = figure.reference ? "x" : figure.measured.unit;
  return Cells{figure.label,
               amount(*measured, figure.measured.unit),
               figure.reference ? amount(*reference, figure.reference->unit) : "",
               figure.reference ? amount(judged, unit) : "",
               figure.at_most ? fmt::format("{} {}", *figure.at_most, unit) : "",
               figure.at_most ? (judged <= *figure.at_most ? "yes" : "NO") : ""};
}

}  // namespace compras::bench

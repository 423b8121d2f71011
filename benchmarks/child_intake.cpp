/*
 * Measures an intake in a process of its own. The parent starts this same program again, waits,
 * and reads the report that the child left in the folder. The child times the intake and writes
 * either two numbers or a refusal; how it ended tells the parent which to read.
 */
#include "child_intake.h"

#include <fmt/core.h>

#include <chrono>
#include <fstream>

#include "import_table.h"
#include "intake/intake_kind.h"
#include "intake/intake_run.h"
#include "platform/os/command.h"
#include "schema/all_tables.h"

namespace compras::bench {
namespace {

constexpr const char* kReport = "intake.txt";

/// The most memory that this process has held. It is not the kernel's account of the children,
/// which begins with what the parent held when it started the child.
double peak_megabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  // The value is in kB: 204800 gives 200. If the label is not found, this stays 0.
  double kilobytes = 0;
  status >> kilobytes;
  return kilobytes / 1024;
}

}  // namespace

ChildIntake take_in_apart(const std::filesystem::path& folder) {
  const std::string program = std::filesystem::read_symlink("/proc/self/exe");
  const bool ended_well = run_command({{program, std::string(kTakeIn) + folder.string()}});
  ChildIntake result;
  std::ifstream said(folder / kReport);
  if (!ended_well) {
    std::getline(said, result.refusal);
    // A child that died before writing leaves no text, and an empty refusal would pass for
    // success.
    if (result.refusal.empty()) result.refusal = "The child failed.";
    return result;
  }
  said >> result.milliseconds >> result.peak_megabytes;
  return result;
}

int take_in_as_child(const std::filesystem::path& folder) {
  const auto database = Database::open(folder, schema::all_tables());
  Session s(*database);
  test::start_session(s, folder);
  // Opening the books and starting the session stay out of the time.
  const auto start = std::chrono::steady_clock::now();
  const IntakeResult result = run_intake(s, supplier_intake(), kImportTable);
  const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
  std::ofstream report(folder / kReport);
  if (!result.refusal.empty()) {
    report << result.refusal << '\n';
    return 1;
  }
  report << time.count() << ' ' << peak_megabytes() << '\n';
  return 0;
}

}  // namespace compras::bench

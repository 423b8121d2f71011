#include "child_intake.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>

#include "import_table.h"
#include "intake/intake_kind.h"
#include "intake/intake_run.h"
#include "schema/all_tables.h"

extern char** environ;

namespace compras::bench {

namespace {

/// The most memory that this process has held. It is not the kernel's account of the children,
/// which begins with what the parent held when it started the child.
double peak_megabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  double kilobytes = 0;
  status >> kilobytes;
  return kilobytes / 1024;
}

}  // namespace

ChildIntake take_in_apart(const std::filesystem::path& folder) {
  const std::filesystem::path output = folder / "intake.out";
  const std::string argument = std::string(kTakeIn) + folder.string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string program = "benchmarks";
  char* arguments[] = {program.data(), const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {.refusal = "The child did not start."};

  int status = 0;
  waitpid(child, &status, 0);
  ChildIntake result;
  std::ifstream said(output);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::getline(said, result.refusal);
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
  const auto start = std::chrono::steady_clock::now();
  const IntakeResult result = run_intake(s, supplier_intake(), kImportTable);
  const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
  if (!result.refusal.empty()) {
    fmt::print("{}\n", result.refusal);
    return 1;
  }
  fmt::print("{} {}\n", time.count(), peak_megabytes());
  return 0;
}

}  // namespace compras::bench

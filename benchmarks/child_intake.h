#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace compras::bench {

/// The argument that makes the benchmarks' program a child that only takes in an import table.
inline constexpr std::string_view kTakeIn = "--take-in=";

/// What a child that took in the import table of a data folder measured.
struct ChildIntake {
  double milliseconds = 0;
  double peak_megabytes = 0;  ///< The most memory that the child held, all of its life.
  std::string refusal;        ///< Why it took nothing in, or why it failed.
};

/// Takes in the folder's import table in a new process of this program, so that its memory is the
/// intake's alone.
ChildIntake take_in_apart(const std::filesystem::path& folder);

/// The child's side: takes in the table, and leaves in the folder the time that it took and the
/// most memory that it held, or why it failed. Answers the exit code.
int take_in_as_child(const std::filesystem::path& folder);

}  // namespace compras::bench

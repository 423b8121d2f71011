#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace compras {

/// A program and its arguments, which reach it as they stand: no shell reads them.
struct Command {
  std::vector<std::string> words;
  std::filesystem::path folder;  ///< Where it runs; ours when empty.

  /// A whole command line, for the shell to read. Never build one out of data.
  static Command shell(std::string line, std::filesystem::path folder = {});
};

/// Waits until it ends. False when it could not start, or ended in failure.
bool run_command(const Command& command);

/// Lets it run on its own, also after we end. False when it could not start.
bool start_command(const Command& command);

}  // namespace compras

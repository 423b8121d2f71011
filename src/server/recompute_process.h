#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace compras {

/// The recompute beside the database: posts what clients have saved as soon as the server says
/// that it waits, until SIGTERM or SIGINT, or until the server is lost. What it does it writes to
/// `log`. The answer is the process's exit status: 0 when it was stopped, 1 when it failed.
int run_recompute_process(const std::string& connection_string,
                          const std::filesystem::path& data_folder, std::ostream& log);

}  // namespace compras

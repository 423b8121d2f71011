#pragma once

#include <filesystem>

namespace compras {

/// Leaves a sample import table for each intake in the data folder, under the name that its screen
/// proposes. A table that already has that name is left as it is.
void write_demo_import_tables(const std::filesystem::path& data_folder);

}  // namespace compras

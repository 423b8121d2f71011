#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace compras {

/// The file of configuration keys in the data folder.
inline constexpr std::string_view kConfigFile = "compras.ini";

/// The value of a key in a file of `KEY=value` lines; "" when the key or the file is missing.
/// Keys match in any case, the last line of a key wins, and "#" or ";" begins a comment line.
/// Throws `FileError` when the file is there but cannot be read, or is not a regular file.
std::string leecfgex(std::string_view key, const std::filesystem::path& file,
                     bool ignorar_blancos = true);

}  // namespace compras

/*
 * Looks a key up in a file of settings by scanning all its lines, reading the file afresh at each
 * call.
 */
#include "context/config.h"

#include "platform/os/file.h"
#include "platform/values/text.h"

namespace compras {

std::string leecfgex(std::string_view key, const std::filesystem::path& file,
                     bool ignorar_blancos) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::string wanted = upper(trim(key));
  std::error_code missing;
  // With an error code, `exists` returns false instead of throwing.
  if (!std::filesystem::exists(file, missing)) return {};
  // A pipe or a folder in its place is refused, and never waited for.
  const std::string text = read_file(file);
  std::string value;
  for (std::string_view line : lines_of(text)) {
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    const std::size_t equals = line.find('=');
    // Comment lines need no test of their own: "#KEY=1" yields the key "#KEY", which differs from
    // "KEY".
    if (equals == line.npos || upper(trim(line.substr(0, equals))) != wanted) continue;
    line.remove_prefix(equals + 1);
    // No early exit, so a later line overrides this one.
    value = ignorar_blancos ? trim(line) : line;
  }
  return value;
}

}  // namespace compras

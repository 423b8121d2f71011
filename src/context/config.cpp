#include "context/config.h"

#include <fstream>

#include "platform/values/text.h"

namespace compras {

std::string leecfgex(std::string_view key, const std::filesystem::path& file,
                     bool ignorar_blancos) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::string wanted = upper(trim(key));
  std::string value;
  std::ifstream in(file);
  for (std::string text; std::getline(in, text);) {
    std::string_view line = text;
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (equals == line.npos || upper(trim(line.substr(0, equals))) != wanted) continue;
    line.remove_prefix(equals + 1);
    value = ignorar_blancos ? trim(line) : line;
  }
  return value;
}

}  // namespace compras

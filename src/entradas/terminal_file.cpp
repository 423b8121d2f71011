#include "entradas/terminal_file.h"

#include "platform/values/code_page.h"
#include "platform/values/text.h"

namespace compras::entradas {

std::optional<std::vector<TerminalRecord>> read_terminal_file(std::string_view bytes) {
  constexpr char kEndOfFile = '\x1A';
  const std::string text = guess_utf8(bytes.substr(0, bytes.find(kEndOfFile)));
  std::vector<std::string_view> lines = lines_of(text);
  while (!lines.empty() && is_blank(lines.back())) lines.pop_back();
  if (lines.size() % 3 != 0) return std::nullopt;

  const auto metres = [](std::string_view digits) { return Decimal::leading_number(digits) / 100; };
  std::vector<TerminalRecord> records;
  for (std::size_t at = 0; at < lines.size(); at += 3) {
    const std::string_view raiz = trim_right(left(lines[at], 16));
    if (is_blank(raiz)) return std::nullopt;
    records.push_back({{std::string(raiz), std::string(trim_right(slice(lines[at], 16, 1)))},
                       metres(left(lines[at + 1], 3)),
                       metres(slice(lines[at + 1], 3, 3)),
                       Decimal::leading_number(lines[at + 2])});
  }
  return records;
}

}  // namespace compras::entradas

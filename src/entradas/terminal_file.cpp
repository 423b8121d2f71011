/*
 * Turns the bytes of a terminal's file into records, or into one refusal for the whole file. The
 * text is cut at the end-of-file mark, converted, split into lines and read three at a time. The
 * first bad record ends the reading, and those before it are dropped.
 */
#include "entradas/terminal_file.h"

#include <fmt/core.h>

#include <algorithm>

#include "entradas/invoice_rules.h"
#include "platform/values/code_page.h"
#include "platform/values/picture.h"
#include "platform/values/text.h"

namespace compras::entradas {
namespace {

/// Control characters, NUL among them, whether of the first page or of the second.
bool is_printable(std::string_view code) {
  const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
  if (std::ranges::any_of(code, control)) return false;
  // UTF-8 writes U+0080 to U+009F as C2 and a byte from 80 to 9F. So C2 85 is refused, and C2 A0
  // passes.
  for (std::size_t at = code.find('\xC2'); at != std::string_view::npos;
       at = code.find('\xC2', at + 1)) {
    const auto next = static_cast<unsigned char>(at + 1 < code.size() ? code[at + 1] : 0);
    if (next >= 0x80 && next <= 0x9F) return false;
  }
  return true;
}

}  // namespace

TerminalFile read_terminal_file(std::string_view bytes) {
  constexpr char kEndOfFile = '\x1A';
  // Has to outlive `lines`, whose views point into it; the records keep copies.
  const std::string text = guess_utf8(bytes.substr(0, bytes.find(kEndOfFile)));
  std::vector<std::string_view> lines = lines_of(text);
  while (!lines.empty() && is_blank(lines.back())) lines.pop_back();
  // Blank lines at the end are gone by now, so a last record with a blank quantity counts as
  // incomplete too.
  if (lines.size() % 3 != 0) return {.refusal = "Hay un registro incompleto"};

  const Picture quantities = kQuantityPicture;
  const auto metres = [](std::string_view digits) { return Decimal::leading_number(digits) / 100; };
  TerminalFile file;
  for (std::size_t at = 0; at < lines.size(); at += 3) {
    const auto refuse = [&](std::string_view why) {
      return TerminalFile{.refusal = fmt::format("El registro {} {}", at / 3 + 1, why)};
    };
    const std::string_view code = left(lines[at], 17);
    const std::string_view raiz = trim_right(left(code, 16));
    if (is_blank(raiz)) return refuse("no tiene artículo");
    if (!is_printable(code)) return refuse("tiene caracteres no válidos en el artículo");
    const Decimal cantidad = Decimal::leading_number(lines[at + 2]);
    if (!quantities.fits(cantidad)) return refuse("tiene una cantidad demasiado grande");
    // The second line holds two fields of three digits: "250120" gives 2.50 by 1.20 metres.
    file.records.push_back({{std::string(raiz), std::string(trim_right(slice(code, 16, 1)))},
                            metres(left(lines[at + 1], 3)),
                            metres(slice(lines[at + 1], 3, 3)),
                            cantidad});
  }
  return file;
}

}  // namespace compras::entradas

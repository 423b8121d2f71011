/*
 * Groups messages by their first two words and lists them in order of each kind's first
 * appearance, shortened when there are more than a screenful.
 */
#include "intake/findings.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/values/text.h"

namespace compras {
namespace {

constexpr std::size_t kScreenful = 15;

std::string_view opening_of(std::string_view text) {
  // "No existe el cliente" gives "No existe"; a text of one or two words gives all of itself.
  return text.substr(0, text.find(' ', text.find(' ') + 1));
}

}  // namespace

void Findings::add(Int invoice, std::string_view text) {
  auto kind = std::ranges::find(kinds_, opening_of(text), &Kind::opening);
  if (kind == kinds_.end()) kind = kinds_.insert(kind, {std::string(opening_of(text))});
  if (++kind->count <= kScreenful) {
    kind->first_lines.push_back(fmt::format("Factura {}: {}", invoice, text));
  }
}

std::string Findings::summary() const {
  std::size_t total = 0;
  for (const Kind& kind : kinds_) total += kind.count;

  std::vector<std::string> lines;
  for (const Kind& kind : kinds_) {
    // Counts of 12, 6 and 2 exceed 15 in total, so each kind may show 5: the summary has 5, 5 and
    // 2 lines, with 7 and 1 more announced.
    const std::size_t share = std::max<std::size_t>(1, kScreenful / kinds_.size());
    const std::size_t shown = total <= kScreenful ? kind.count : std::min(kind.count, share);
    lines.insert(lines.end(), kind.first_lines.begin(), kind.first_lines.begin() + shown);
    if (shown < kind.count) lines.push_back(fmt::format("... y {} más", kind.count - shown));
  }
  return join(lines, "\r");
}

}  // namespace compras

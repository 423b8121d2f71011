#pragma once

#include <array>
#include <numeric>

#include "platform/values/value.h"

namespace compras {

inline constexpr std::size_t kBrackets = 4;

/// One amount or rate for each VAT bracket: `[0]` is bracket 1.
using Brackets = std::array<Decimal, kBrackets>;

/// The place in `Brackets` of an article's `tipo_iva`. What is not 2, 3 or 4 counts as 1.
constexpr std::size_t bracket_of(Int tipo_iva) {
  return tipo_iva >= 2 && tipo_iva <= 4 ? static_cast<std::size_t>(tipo_iva - 1) : 0;
}

template <std::size_t N>
Decimal sum(const std::array<Decimal, N>& amounts) {
  return std::accumulate(amounts.begin(), amounts.end(), Decimal());
}

}  // namespace compras

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace compras::reports {

/// JavaScript cannot overload operators, and its own work on binary fractions. This gives the same
/// code, line for line, with its arithmetic and comparisons turned into calls:
///
///   total += cantidad * precio      total = $op("+", total, $op("*", cantidad, precio))
///
/// Nothing, when the code nests too deeply. Code that is not valid comes out as garbage.
std::optional<std::string> with_exact_operators(std::string_view code);

}  // namespace compras::reports

#pragma once

// What every script has: exact operators and a few functions.

#include "platform/reports/evaluator.h"

namespace compras::reports {

/// The function of that name; `{}` when there is none.
Member builtin(std::string_view name);

/// An arithmetic or comparing operator of JavaScript on two numbers, on two dates, or on a date and
/// its days. Throws `ConversionError` for operands that make no sense together.
Value operate(std::string_view sign, const Value& a, const Value& b);

/// A function's argument by position; NULL when it was not given.
Value argument_at(const Values& arguments, std::size_t position);

}  // namespace compras::reports

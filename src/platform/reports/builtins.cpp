/*
 * Gives scripts a fixed table of named functions and a set of operators on decimals and dates.
 * `builtin` looks a name up and wraps its function, which reads its arguments through
 * `argument_at`, so one that was not given arrives as NULL. `operate` hands a date on the left to
 * `on_date` and takes other operands as decimals. Both paths try `compared` first and go on to
 * arithmetic when it has no answer.
 */
#include "platform/reports/builtins.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/values/picture.h"
#include "platform/values/text.h"

namespace compras::reports {
namespace {

constexpr Int kMostDecimals = 20;
constexpr Int kMostWidth = 10'000;
constexpr Int kMostDays = 4'000'000;

std::string text_at(const Values& arguments, std::size_t position) {
  return as<std::string>(argument_at(arguments, position));
}

// Clamps before narrowing to `int`, so a huge number cannot wrap round: with a limit of 20, -5
// gives 0 and 5,000,000,000 gives 20.
int count_at(const Values& arguments, std::size_t position, Int most) {
  return static_cast<int>(std::clamp(as<Int>(argument_at(arguments, position)), Int{0}, most));
}

struct Builtin {
  std::string_view name;
  Value (*function)(const Values&);
};

constexpr Builtin kBuiltins[] = {
    {"redondea",
     [](const Values& a) -> Value {
       return as<Decimal>(argument_at(a, 0)).round(count_at(a, 1, kMostDecimals));
     }},
    {"abs", [](const Values& a) -> Value { return as<Decimal>(argument_at(a, 0)).abs(); }},
    {"vacio", [](const Values& a) -> Value { return is_empty(argument_at(a, 0)); }},
    {"formato",
     [](const Values& a) -> Value { return Picture(text_at(a, 1)).format(argument_at(a, 0)); }},
    {"cifra",
     [](const Values& a) -> Value {
       const auto number = as<Decimal>(argument_at(a, 0));
       // The argument is a minimum, so no decimal is lost: 1.5 with 2 uses "9,999.99", while 1.234
       // with 2 gets three decimals.
       const int decimals = std::max(count_at(a, 1, kMostDecimals), number.decimals());
       return Picture("9,999." + std::string(decimals, '9')).format(number);
     }},
    {"hoy", [](const Values&) -> Value { return Date::today(); }},
    {"crea_fecha",
     [](const Values& a) -> Value {
       // The limits for month and day lie one past the real ones, so a wrong value stays wrong:
       // day 45 becomes 32, not a valid 31.
       return Date(count_at(a, 0, kMostWidth), count_at(a, 1, 13), count_at(a, 2, 32));
     }},
    {"mayusculas", [](const Values& a) -> Value { return upper(text_at(a, 0)); }},
    {"rellena",
     [](const Values& a) -> Value { return pad_right(text_at(a, 0), count_at(a, 1, kMostWidth)); }},
    {"alinea",
     [](const Values& a) -> Value { return pad_left(text_at(a, 0), count_at(a, 1, kMostWidth)); }},
};

std::optional<bool> compared(std::string_view sign, std::strong_ordering order) {
  // The prefix test takes in `===` and `!==` too.
  if (sign.starts_with("==")) return order == 0;
  if (sign.starts_with("!=")) return order != 0;
  if (sign == "<") return order < 0;
  if (sign == "<=") return order <= 0;
  if (sign == ">") return order > 0;
  if (sign == ">=") return order >= 0;
  // Not a comparison: the caller goes on to its arithmetic signs.
  return std::nullopt;
}

Value on_date(std::string_view sign, Date date, const Value& other) {
  if (std::holds_alternative<Date>(other) || std::holds_alternative<std::string>(other)) {
    // A text on the right is read as a date, so a script can compare a date with a literal.
    if (const auto answer = compared(sign, date <=> as<Date>(other))) return *answer;
    // Two dates can be compared or subtracted, which gives days; another sign, such as `+`, falls
    // through to the throw.
    if (sign == "-") return Int{date - as<Date>(other)};
  } else if (sign == "+" || sign == "-") {
    const Int days = std::clamp(as<Int>(other), -kMostDays, kMostDays);
    return sign == "+" ? date + days : date - days;
  }
  throw ConversionError(fmt::format("No se puede aplicar «{}» a una fecha", sign));
}

Decimal remainder(const Decimal& dividend, const Decimal& divisor) {
  // Cuts the quotient to a whole number by rounding it and taking 1 off if that went up. For 7 and
  // 4, 1.75 rounds to 2, goes back to 1, and leaves 3. The sign follows the dividend, as in
  // JavaScript: -7 and 4 give -3.
  const Decimal quotient = (dividend / divisor).abs();
  const Decimal nearest = quotient.round(0);
  const Decimal rest =
      dividend.abs() - (nearest > quotient ? nearest - 1 : nearest) * divisor.abs();
  return dividend < 0 ? -rest : rest;
}

}  // namespace

Member builtin(std::string_view name) {
  const auto* found = std::ranges::find(kBuiltins, name, &Builtin::name);
  return found != std::end(kBuiltins) ? Member(Function(found->function)) : Member();
}

Value operate(std::string_view sign, const Value& a, const Value& b) {
  // Only the left operand selects the date rules, so the order of a date and its days matters.
  if (const auto* date = std::get_if<Date>(&a)) return on_date(sign, *date, b);
  const auto x = as<Decimal>(a);
  const auto y = as<Decimal>(b);
  if (const auto answer = compared(sign, x <=> y)) return *answer;
  if (sign == "+") return x + y;
  if (sign == "-") return x - y;
  if (sign == "*") return x * y;
  // `%` has no test of its own: a sign not matched above ends in `remainder`.
  return sign == "/" ? x / y : remainder(x, y);
}

Value argument_at(const Values& arguments, std::size_t position) {
  return position < arguments.size() ? arguments[position] : Value();
}

}  // namespace compras::reports

/*
 * Converts a run-time value to the type asked for and refuses what has no meaning there. `Int` and
 * `bool` rest on the `Decimal` conversion, and `Blob` on the text one. The number and date
 * conversions test for emptiness last, so that an empty value of another type gives the default
 * and the rest throws.
 */
#include "platform/values/value.h"

#include <fmt/core.h>

#include <ostream>

#include "platform/values/overloaded.h"
#include "platform/values/text.h"

namespace compras {
namespace {

// The text conversion has a case for each type and does not call back here, so building the
// message cannot recurse.
[[noreturn]] void refuse(const Value& value, std::string_view wanted) {
  throw ConversionError(fmt::format("«{}» no es {}", left(as<std::string>(value), 40), wanted));
}

}  // namespace

template <>
std::string as(const Value& value) {
  return std::visit(Overloaded{
                        [](Null) { return std::string(); },
                        [](const std::string& text) { return text; },
                        [](Int whole) { return std::to_string(whole); },
                        [](const Decimal& number) { return number.to_string(); },
                        [](Date date) { return date.to_iso(); },
                        [](bool logical) { return std::string(logical ? "1" : "0"); },
                        [](const Blob& blob) { return blob.bytes; },
                    },
                    value);
}

template <>
Decimal as(const Value& value) {
  if (const auto* number = std::get_if<Decimal>(&value)) return *number;
  if (const auto* whole = std::get_if<Int>(&value)) return *whole;
  // `Decimal(bool)` is deleted, so the flag goes through an `int`.
  if (const auto* logical = std::get_if<bool>(&value)) return *logical ? 1 : 0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (const auto number = Decimal::parse(*text)) return *number;
  }
  if (!is_empty(value)) refuse(value, "un número");
  return {};
}

template <>
Int as(const Value& value) {
  const auto* whole = std::get_if<Int>(&value);
  // Other types go through `Decimal` and are rounded: the text "12.5" gives 13. One too large
  // throws from `to_int`.
  return whole != nullptr ? *whole : as<Decimal>(value).to_int();
}

template <>
Date as(const Value& value) {
  if (const auto* date = std::get_if<Date>(&value)) return *date;
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (const auto date = Date::parse_iso(*text)) return *date;
  }
  if (!is_empty(value)) refuse(value, "una fecha");
  return {};
}

template <>
bool as(const Value& value) {
  // NULL, a blank text and "0" are false, "2" is true, and "abc" throws.
  return !as<Decimal>(value).is_zero();
}

template <>
Blob as(const Value& value) {
  return {as<std::string>(value)};
}

bool is_empty(const Value& value) {
  // Text needs its own case because "  " differs from `std::string{}`. The text "0" is not empty,
  // though the number 0 is.
  return std::visit(Overloaded{
                        [](const std::string& text) { return is_blank(text); },
                        []<typename T>(const T& other) { return other == T{}; },
                    },
                    value);
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
  return out << (is_null(value) ? "NULL" : as<std::string>(value));
}

}  // namespace compras

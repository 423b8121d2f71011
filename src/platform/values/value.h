#pragma once

// A value whose type is known only at run time: a bound parameter, a cell of a result, an argument
// of a program. Code that knows its columns uses their own types instead.

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/values/date.h"
#include "platform/values/decimal.h"

namespace compras {

/// A whole number: a document number, a line number, a count of days.
using Int = std::int64_t;

/// The bytes of a picture or a sound.
struct Blob {
  std::string bytes;

  bool empty() const { return bytes.empty(); }
  bool operator==(const Blob&) const = default;
};

using Null = std::monostate;
using Value = std::variant<Null, std::string, Int, Decimal, Date, bool, Blob>;
using Values = std::vector<Value>;

class ConversionError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The value as a `T`, one of the types of `Value`. NULL and a blank text give the empty `T`, text
/// is read in its stored form ("12.5", "2026-01-15"), and what makes no sense as a `T` throws
/// `ConversionError`.
template <typename T>
T as(const Value& value);

// clang-format off
template <> std::string as(const Value& value);
template <> Int as(const Value& value);
template <> Decimal as(const Value& value);
template <> Date as(const Value& value);
template <> bool as(const Value& value);
template <> Blob as(const Value& value);
// clang-format on

inline bool is_null(const Value& value) { return std::holds_alternative<Null>(value); }

/// NULL, a blank text, zero, the empty date, false or no bytes.
bool is_empty(const Value& value);

std::ostream& operator<<(std::ostream& out, const Value& value);

}  // namespace compras

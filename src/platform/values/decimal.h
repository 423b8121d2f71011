#pragma once

// Exact decimal numbers for every amount, quantity and rate.
//
// Precision: 34 significant digits. Sums and products that fit are exact; a quotient keeps 34.
// Rounding: never implicit. It is asked for with `round`, and halves go away from zero.
// There is no conversion to or from binary floating point, no negative zero, infinity or NaN.
// Errors: dividing by zero and overflowing throw `ArithmeticError`; `parse` answers nothing.

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace compras {

class ArithmeticError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Decimal {
 public:
  constexpr Decimal() = default;

  template <std::integral Whole>
  constexpr Decimal(Whole whole)
      : low_(whole > 0 ? static_cast<std::uint64_t>(whole) : -static_cast<std::uint64_t>(whole)),
        high_(whole > 0 || whole == 0 ? kUnitExponent : kUnitExponent | kSign) {}
  Decimal(bool) = delete;

  /// Reads an optional sign and digits with at most one ".", blanks around them allowed.
  static std::optional<Decimal> parse(std::string_view text);

  /// The number that a text begins with, 0 when it begins with none ("12-A" gives 12). One longer
  /// than `parse` reads is rounded to 34 significant digits.
  static Decimal leading_number(std::string_view text);

  /// To `decimals` places, halves away from zero.
  [[nodiscard]] Decimal round(int decimals) const;
  [[nodiscard]] Decimal abs() const;
  bool is_zero() const;

  /// How many decimals it takes to write it: 1 for 12.50.
  int decimals() const;

  /// Rounded to a whole number; throws when that does not fit.
  std::int64_t to_int() const;

  /// The canonical form, without needless zeros: "12.5", "-3", "0".
  std::string to_string() const;

  /// Rounded to `decimals` places and showing all of them: "12.50".
  std::string to_fixed(int decimals) const;

  Decimal operator-() const;
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
  Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
  Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b);
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

 private:
  friend struct DecimalBits;

  static constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kUnitExponent = std::uint64_t{6176} << 49;

  // An IEEE 754 decimal128 with a binary coefficient.
  std::uint64_t low_ = 0;
  std::uint64_t high_ = kUnitExponent;
};

/// `percent` per cent of `amount`, not rounded.
Decimal percent_of(const Decimal& amount, const Decimal& percent);

/// The quotient, or 0 when there is nothing to divide by: a unit cost of no units.
Decimal ratio_or_zero(const Decimal& dividend, const Decimal& divisor);

/// An exact literal: `166.386_d`.
Decimal operator""_d(const char* digits);

std::ostream& operator<<(std::ostream& out, const Decimal& number);

}  // namespace compras

/*
 * Does decimal arithmetic on 128-bit numbers of 34 digits with Intel's decimal library.
 * `DecimalBits` translates between a `Decimal` and its sign, coefficient and exponent. What the
 * library computes as a decimal comes back through `result`, which throws on anything that is not
 * finite, so no infinity or NaN gets into a `Decimal` that way. Both `make` and `result` reduce
 * every zero to the default one. Ties are rounded away from zero throughout.
 */
#include "platform/values/decimal.h"

#include <algorithm>
#include <ostream>

#include "platform/values/text.h"

// These must precede the library's headers and agree with how the library was built: arguments go
// by value, and each call is given its rounding mode and a place for its flags.
#define DECIMAL_CALL_BY_REFERENCE 0
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
#include <bid_conf.h>
#include <bid_functions.h>

namespace compras {

__extension__ using Coefficient = unsigned __int128;

/// The encoding of a `Decimal`, which only this file knows.
struct DecimalBits {
  // The exponent is stored with this added, so that it is never negative: -2 is kept as 6174.
  static constexpr int kBias = 6176;
  static constexpr int kLargestExponent = 6111;
  // The coefficient takes the low word and the 49 bits below the exponent, 113 in all, enough for
  // 34 digits.
  static constexpr int kExponentShift = 49;
  static constexpr std::uint64_t kCoefficientMask = (std::uint64_t{1} << kExponentShift) - 1;
  // These four bits are all set only in an infinity or a NaN.
  static constexpr std::uint64_t kNotFinite = std::uint64_t{0xF} << 59;

  static BID_UINT128 of(const Decimal& d) { return {{d.low_, d.high_}}; }
  static bool negative(const Decimal& d) { return (d.high_ & Decimal::kSign) != 0; }
  static int exponent(const Decimal& d) {
    return static_cast<int>((d.high_ & ~Decimal::kSign) >> kExponentShift) - kBias;
  }
  static Coefficient coefficient(const Decimal& d) {
    return Coefficient{d.high_ & kCoefficientMask} << 64 | d.low_;
  }

  // Checks no range: the caller must keep the coefficient within 34 digits and the exponent
  // between -6176 and 6111. A zero loses its sign and exponent.
  static Decimal make(bool negative, Coefficient coefficient, int exponent) {
    Decimal d;
    if (coefficient == 0) return d;
    d.low_ = static_cast<std::uint64_t>(coefficient);
    d.high_ = static_cast<std::uint64_t>(coefficient >> 64) | (negative ? Decimal::kSign : 0) |
              static_cast<std::uint64_t>(exponent + kBias) << kExponentShift;
    return d;
  }

  static Decimal result(BID_UINT128 bits) {
    if ((bits.w[1] & kNotFinite) == kNotFinite) throw ArithmeticError("Desbordamiento numérico");
    Decimal d;
    d.low_ = bits.w[0];
    d.high_ = bits.w[1];
    return d.is_zero() ? Decimal{} : d;
  }
};

namespace {

using Bits = DecimalBits;

constexpr int kPrecision = 34;
constexpr std::size_t kLongestNumber = 200;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

template <auto operation>
Decimal compute(const Decimal& a, const Decimal& b) {
  // The flags are dropped, since `result` recognises an overflow by the bits. A rounding to 34
  // digits passes in silence.
  _IDEC_flags flags = 0;
  return Bits::result(operation(Bits::of(a), Bits::of(b), BID_ROUNDING_TIES_AWAY, &flags));
}

// `std::to_string` takes no 128-bit number, so this splits off 18 digits at a time. The tail is
// padded: 20000000000000000005 gives "20" and "5", and without the 17 zeros between them it would
// read 205.
std::string digits_of(Coefficient coefficient) {
  if (coefficient >> 64 == 0) return std::to_string(static_cast<std::uint64_t>(coefficient));
  constexpr std::uint64_t kEighteenDigits = 1'000'000'000'000'000'000;
  const std::string tail = digits_of(coefficient % kEighteenDigits);
  return digits_of(coefficient / kEighteenDigits) + std::string(18 - tail.size(), '0') + tail;
}

/// How many characters at the start of the text read as a number.
std::size_t number_length(std::string_view text) {
  // A sign, digits and at most one point, but no exponent: "12.50 kg" gives 5, "1.2.3" gives 3,
  // and a lone "-" or "." gives 0.
  std::size_t at = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  bool digits = false;
  for (bool point = false; at < text.size(); ++at) {
    if (is_digit(text[at])) {
      digits = true;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  return digits ? at : 0;
}

}  // namespace

std::optional<Decimal> Decimal::parse(std::string_view text) {
  text = trim(text);
  if (text.empty() || text.size() > kLongestNumber || number_length(text) != text.size()) {
    return std::nullopt;
  }
  // Up to 34 characters hold at most 34 digits, which the loop below reads exactly. The library
  // reads longer texts and rounds them if it must.
  if (text.size() > kPrecision) {
    _IDEC_flags flags = 0;
    return Bits::result(
        bid128_from_string(std::string(text).data(), BID_ROUNDING_TIES_AWAY, &flags));
  }
  Coefficient coefficient = 0;
  for (const char c : text) {
    if (is_digit(c)) coefficient = coefficient * 10 + (c - '0');
  }
  const std::size_t point = text.find('.');
  const int decimals = point == text.npos ? 0 : static_cast<int>(text.size() - point - 1);
  // "-12.50" becomes the coefficient 1250 with exponent -2, negative.
  return Bits::make(text.front() == '-', coefficient, -decimals);
}

Decimal Decimal::leading_number(std::string_view text) {
  text = trim(text);
  std::string number(text.substr(0, number_length(text)));
  // A text that doesn't begin with a number leaves this empty, and the answer is zero.
  if (number.size() <= kLongestNumber) return parse(number).value_or(Decimal{});
  // Too long to be read exactly, but never taken for nothing: what checks its size must see it.
  // Beyond the largest decimal, it is the largest.
  _IDEC_flags flags = 0;
  const BID_UINT128 bits = bid128_from_string(number.data(), BID_ROUNDING_TIES_AWAY, &flags);
  // Asked before `result`, which would throw on the infinity of an overflow.
  if ((flags & BID_OVERFLOW_EXCEPTION) == 0) return Bits::result(bits);
  constexpr Coefficient kLargest =  // 34 nines
      Coefficient{9'999'999'999'999'999} * 1'000'000'000'000'000'000 + 999'999'999'999'999'999;
  return Bits::make(number.starts_with('-'), kLargest, DecimalBits::kLargestExponent);
}

Decimal Decimal::round(int decimals) const {
  // Nothing to cut, and `bid128_quantize` would add zeros, which may not fit in 34 digits.
  if (Bits::exponent(*this) >= -decimals) return *this;
  // Only the exponent of the second operand counts. 2.345 to two decimals gives 2.35, and 1250 to
  // -2 gives 1300.
  return compute<bid128_quantize>(*this, Bits::make(false, 1, -decimals));
}

Decimal Decimal::abs() const { return Bits::negative(*this) ? -*this : *this; }

bool Decimal::is_zero() const { return Bits::coefficient(*this) == 0; }

std::int64_t Decimal::to_int() const {
  _IDEC_flags flags = 0;
  // Rounds to the nearest whole number instead of cutting: 2.5 gives 3 and -2.5 gives -3. Beyond
  // 64 bits the library raises the invalid flag.
  const std::int64_t whole = bid128_to_int64_rninta(Bits::of(*this), &flags);
  if ((flags & BID_INVALID_EXCEPTION) != 0) throw ArithmeticError("Desbordamiento numérico");
  return whole;
}

std::string Decimal::to_string() const {
  std::string text = digits_of(Bits::coefficient(*this));
  const int exponent = Bits::exponent(*this);
  if (exponent >= 0) {
    text.append(exponent, '0');
  } else {
    const auto decimals = static_cast<std::size_t>(-exponent);
    // Puts a zero before the point. For 5 with exponent -3, "5" becomes "0005" and then "0.005".
    if (text.size() <= decimals) text.insert(0, decimals + 1 - text.size(), '0');
    text.insert(text.size() - decimals, 1, '.');
    // Only decimals lose their zeros, as the point is in place by now: "12.50" becomes "12.5", and
    // "12.00" ends as "12".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (Bits::negative(*this)) text.insert(0, 1, '-');
  return text;
}

int Decimal::decimals() const {
  // Counted on the text, where final zeros are gone: 12.50 has one decimal.
  const std::string digits = to_string();
  const std::size_t point = digits.find('.');
  return point == digits.npos ? 0 : static_cast<int>(digits.size() - point - 1);
}

std::string Decimal::to_fixed(int decimals) const {
  std::string text = round(decimals).to_string();
  if (decimals <= 0) return text;
  if (text.find('.') == text.npos) text += '.';
  // After `round` there are no more decimals than asked for, so this only ever adds zeros: "3."
  // becomes "3.00".
  text.resize(text.find('.') + 1 + decimals, '0');
  return text;
}

Decimal Decimal::operator-() const {
  return Bits::make(!Bits::negative(*this), Bits::coefficient(*this), Bits::exponent(*this));
}

Decimal operator+(const Decimal& a, const Decimal& b) { return compute<bid128_add>(a, b); }
Decimal operator-(const Decimal& a, const Decimal& b) { return compute<bid128_sub>(a, b); }
Decimal operator*(const Decimal& a, const Decimal& b) { return compute<bid128_mul>(a, b); }

Decimal operator/(const Decimal& a, const Decimal& b) {
  // Without this the library would answer an infinity or a NaN, and the error would speak of an
  // overflow.
  if (b.is_zero()) throw ArithmeticError("División por cero");
  return compute<bid128_div>(a, b);
}

bool operator==(const Decimal& a, const Decimal& b) {
  _IDEC_flags flags = 0;
  // Compares values, not bits: 2.5 and 2.50 are equal though their coefficients differ.
  return bid128_quiet_equal(Bits::of(a), Bits::of(b), &flags) != 0;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  _IDEC_flags flags = 0;
  if (bid128_quiet_less(Bits::of(a), Bits::of(b), &flags) != 0) return std::strong_ordering::less;
  // With no NaN among the operands, what is neither less nor equal is greater.
  return a == b ? std::strong_ordering::equal : std::strong_ordering::greater;
}

Decimal percent_of(const Decimal& amount, const Decimal& percent) {
  // Multiplies by 0.01, and leaves rounding to cents to the caller: 21 percent of 250 is 5250
  // times 0.01, or 52.5.
  return amount * percent * Bits::make(false, 1, -2);
}

Decimal ratio_or_zero(const Decimal& dividend, const Decimal& divisor) {
  return divisor.is_zero() ? Decimal{} : dividend / divisor;
}

// Receives the literal as it is written, so 0.1_d never passes through a binary `double`. One that
// `parse` refuses, such as 1e5_d, throws `std::bad_optional_access`.
Decimal operator""_d(const char* digits) { return Decimal::parse(digits).value(); }

std::ostream& operator<<(std::ostream& out, const Decimal& number) {
  return out << number.to_string();
}

}  // namespace compras

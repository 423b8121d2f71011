#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace compras {

/// How a field shows and takes its value: optional functions after "@", then a template.
///
///   "@!T XX"                two characters, in capitals ("!"), blanks trimmed ("T")
///   "9999999999.99"         ten places for sign and whole digits, two decimals
///   "@K 9,999,999,999.99"   the same, in groups of thousands
///   "@DE"                   a date, as day, month and year
///
/// Numbers are shown the Spanish way, "1.234,50", and taken with "." or "," as the decimal mark.
class Picture {
 public:
  Picture() = default;
  Picture(std::string_view picture);
  Picture(const char* picture) : Picture(std::string_view(picture)) {}

  /// Any text of up to `width` characters.
  static Picture text(int width);

  /// A number with that many places before and after the decimal mark.
  static Picture number(int whole_digits, int decimals);

  /// The characters that the field holds; 0 when the picture does not say.
  int width() const { return width_; }
  int decimals() const { return decimals_; }
  bool is_numeric() const { return whole_digits_ > 0; }
  bool is_upper_case() const { return upper_case_; }

  /// The value as people read it, without padding. A number too wide is still shown whole.
  std::string format(const Value& value) const;

  /// What typing `typed` stores in a text field.
  std::string read_text(std::string_view typed) const;

  /// The typed number rounded to the picture's decimals: 0 for a blank, and nothing when it is no
  /// number or does not fit.
  std::optional<Decimal> read_number(std::string_view typed) const;

  /// Whether a number, rounded to the picture's decimals, has room in its places.
  bool fits(const Decimal& number) const;

 private:
  std::string format_number(const Decimal& number) const;

  int width_ = 0;
  int whole_digits_ = 0;
  int decimals_ = 0;
  bool grouped_ = false;
  bool upper_case_ = false;
  bool trimmed_ = false;
};

}  // namespace compras

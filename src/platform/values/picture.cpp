/*
 * Reads a picture once, in the constructor, into a few settings, and then shows and takes values
 * by them. `whole_digits_` decides the path: above zero, numbers are rounded to the picture's
 * decimals and checked for room; at zero they pass in their exact form. Text goes through
 * `read_text` both when shown and when typed, so a field shows what it would store.
 */
#include "platform/values/picture.h"

#include <algorithm>

#include "platform/values/overloaded.h"
#include "platform/values/text.h"

namespace compras {
namespace {

constexpr int kDateWidth = 10;

bool contains(std::string_view text, char c) { return text.find(c) != text.npos; }

int nines_in(std::string_view text) { return static_cast<int>(std::ranges::count(text, '9')); }

/// With both marks present ("1.234,5"), the last is the decimal one and the other only groups.
std::string with_decimal_point(std::string_view typed) {
  std::string plain(typed);
  if (contains(typed, '.') && contains(typed, ',')) {
    // "1.234,5" becomes "1234,5" here and "1234.5" below. A lone mark is taken as the decimal one,
    // so "1.234" is a little over one.
    std::erase(plain, typed.rfind('.') < typed.rfind(',') ? '.' : ',');
  }
  std::ranges::replace(plain, ',', '.');
  return plain;
}

}  // namespace

Picture::Picture(std::string_view picture) {
  if (picture.starts_with('@')) {
    const std::string_view functions = picture.substr(0, picture.find(' '));
    upper_case_ = contains(functions, '!');
    trimmed_ = contains(functions, 'T');
    // A bare "@D" has no template to measure, so the width is set here; a template after it would
    // replace it.
    if (contains(functions, 'D')) width_ = kDateWidth;
    picture = trim(picture.substr(functions.size()));
  }
  if (picture.empty()) return;
  width_ = text_width(picture);
  // A template with any other character is for text and leaves `whole_digits_` at 0. "9,999.99"
  // gives 4 whole digits, 2 decimals and grouping.
  if (picture.find_first_not_of("9,.") != picture.npos) return;
  whole_digits_ = nines_in(picture.substr(0, picture.find('.')));
  decimals_ = nines_in(picture) - whole_digits_;
  grouped_ = contains(picture, ',');
}

Picture Picture::text(int width) { return {std::string(width, 'X')}; }

Picture Picture::number(int whole_digits, int decimals) {
  return {std::string(whole_digits, '9') + (decimals > 0 ? "." + std::string(decimals, '9') : "")};
}

std::string Picture::format(const Value& value) const {
  return std::visit(Overloaded{
                        [this](const std::string& text) { return read_text(text); },
                        [this](Int whole) { return format_number(whole); },
                        [this](const Decimal& number) { return format_number(number); },
                        [](Date date) { return date.to_display(); },
                        [](bool logical) { return std::string(logical ? "Sí" : "No"); },
                        [](const auto&) { return std::string(); },
                    },
                    value);
}

std::string Picture::format_number(const Decimal& number) const {
  std::string text = is_numeric() ? number.to_fixed(decimals_) : number.to_string();
  std::ranges::replace(text, '.', ',');
  if (!grouped_) return text;
  const std::size_t first_digit = text.starts_with('-') ? 1 : 0;
  // "-1234567,50" gets its marks at 5 and then at 2: "-1.234.567,50". Counting the sign in the
  // limit keeps "-123,00" from becoming "-.123,00".
  for (std::size_t at = std::min(text.find(','), text.size()); at > first_digit + 3;) {
    text.insert(at -= 3, 1, '.');
  }
  return text;
}

std::string Picture::read_text(std::string_view typed) const {
  if (trimmed_) typed = trim(typed);
  typed = trim_right(width_ > 0 ? left(typed, width_) : typed);
  return upper_case_ ? upper(typed) : std::string(typed);
}

std::optional<Decimal> Picture::read_number(std::string_view typed) const {
  if (is_blank(typed)) return Decimal{};
  const auto exact = Decimal::parse(with_decimal_point(typed));
  if (!exact || !is_numeric()) return exact;
  // Rounding comes before the check because it can add a digit: 99.996 under "99.99" becomes 100
  // and is refused.
  const Decimal number = exact->round(decimals_);
  if (!fits(number)) return std::nullopt;
  return number;
}

bool Picture::fits(const Decimal& number) const {
  if (!is_numeric()) return true;
  const std::string digits = number.round(decimals_).to_string();
  // The sign takes a place, so -99 needs three. Without a point `find` gives `npos`, and the whole
  // length counts.
  return std::min(digits.find('.'), digits.size()) <= static_cast<std::size_t>(whole_digits_);
}

}  // namespace compras

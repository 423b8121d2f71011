/*
 * Splits a text at its slashes and turns three short runs of digits into a date.
 */
#include "formsdv/c_to_d.h"

#include <algorithm>

#include "platform/values/text.h"

namespace compras::forms {

Date c_to_d(std::string_view text) {
  std::vector<std::string_view> parts = split(text, '/');
  std::ranges::transform(parts, parts.begin(), trim_right);
  // Four digits at most also keep std::stoi from overflowing.
  const auto is_number = [](std::string_view part) { return all_digits(part) && part.size() <= 4; };
  // The count is tested first, since parts[2] exists only when there are enough parts.
  if (parts.size() != 3 || !std::ranges::all_of(parts, is_number) || parts[2].size() < 2) return {};

  const auto number = [&](std::size_t k) { return std::stoi(std::string(parts[k])); };
  const int year = number(2);
  // "5/3/98" gives the numbers 5, 3 and 98, so the year is 1900 + 98 = 1998, the month 3 and the
  // day 5.
  return {year < 100 ? 1900 + year : year, number(1), number(0)};
}

}  // namespace compras::forms

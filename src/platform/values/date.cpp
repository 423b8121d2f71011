/*
 * Keeps a date as a serial number of days, in which 0 is the empty date, and turns it into year,
 * month and day through `std::chrono` when asked. The constructor is the one judge of whether a
 * day exists: the parsers cut a text into parts and hand them to it through `existing_day`. There
 * a part that is no number becomes -1, which the constructor refuses. The parsers answer the empty
 * date for a blank text, and nothing for a wrong one.
 */
#include "platform/values/date.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <ostream>

#include "platform/values/text.h"

namespace compras {
namespace {

namespace chrono = std::chrono;

// The serial of 1 January 1970, where the days of `std::chrono` start from 0.
constexpr int kSerialOf1970 = 719163;
constexpr int kLastSerial = 3652059;  // 31 December 9999

chrono::year_month_day civil(int serial) {
  return chrono::sys_days{chrono::days{serial - kSerialOf1970}};
}

/// The value of one to four digits, else -1.
int small_number(std::string_view text) {
  if (text.size() > 4 || !all_digits(text)) return -1;
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return value;
}

std::optional<Date> existing_day(int year, std::string_view month, std::string_view day) {
  const Date date(year, small_number(month), small_number(day));
  return date.empty() ? std::nullopt : std::optional(date);
}

int typed_year(std::string_view text) {
  const int year = small_number(text);
  if (year < 0 || text.size() == 4) return year;
  if (text.size() != 2) return -1;
  // 49 becomes 2049 and 50 becomes 1950. One or three digits are no year.
  return year + (year < 50 ? 2000 : 1900);
}

}  // namespace

Date::Date(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return;
  // The month has to be known as valid before its days are asked for. 29 February 2025 fails here
  // and leaves the date empty.
  if (day < 1 || day > days_in_month(year, month)) return;
  const chrono::sys_days days = chrono::year{year} / month / day;
  serial_ = static_cast<int>(days.time_since_epoch().count()) + kSerialOf1970;
}

Date Date::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<Date> Date::parse_iso(std::string_view text) {
  text = trim(text);
  if (text.empty()) return Date{};
  // `substr` cuts a short text without throwing here; the later parts start further in, so they
  // are taken only once the length is checked.
  const int year = small_number(text.substr(0, 4));
  if (text.size() == 8) return existing_day(year, text.substr(4, 2), text.substr(6, 2));
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  return existing_day(year, text.substr(5, 2), text.substr(8, 2));
}

std::optional<Date> Date::parse_typed(std::string_view text) {
  text = trim(text);
  // Separators alone count as blank, as in an entry mask that was left unfilled.
  if (text.find_first_not_of("/-. ") == text.npos) return Date{};
  if (all_digits(text)) {
    if (text.size() < 6) return std::nullopt;
    // Day, month, then the year: "150126" is 15, 01 and 26. Seven digits leave a year of three,
    // which is refused.
    return existing_day(typed_year(text.substr(4)), text.substr(2, 2), text.substr(0, 2));
  }
  const std::size_t separator = text.find_first_of("/-.");
  if (separator == text.npos) return std::nullopt;
  // The first separator found must serve for both places: "15/01-26" has only two parts.
  const auto parts = split(text, text[separator]);
  if (parts.size() != 3) return std::nullopt;
  return existing_day(typed_year(parts[2]), parts[1], parts[0]);
}

int Date::days_in_month(int year, int month) {
  return static_cast<int>(unsigned{(chrono::year{year} / month / chrono::last).day()});
}

int Date::year() const { return empty() ? 0 : int{civil(serial_).year()}; }
int Date::month() const { return empty() ? 0 : static_cast<int>(unsigned{civil(serial_).month()}); }
int Date::day() const { return empty() ? 0 : static_cast<int>(unsigned{civil(serial_).day()}); }
// Serial 1 is a Monday: (1 + 6) % 7 + 1 = 1. The empty date answers 7.
int Date::weekday() const { return (serial_ + 6) % 7 + 1; }

Date Date::add_months(int months) const {
  // Counts months from the year 0, with January as 0. For 31 January 2026 and one month more,
  // 24313 gives year 2026 and month 2, and the day drops to 28. A total below 12 lies before the
  // year 1; the constructor refuses what lies after 9999.
  const int total = year() * 12 + month() - 1 + months;
  if (empty() || total < 12) return {};
  const int new_year = total / 12;
  const int new_month = total % 12 + 1;
  return {new_year, new_month, std::min(day(), days_in_month(new_year, new_month))};
}

std::string Date::to_iso() const {
  return empty() ? "" : fmt::format("{:04}-{:02}-{:02}", year(), month(), day());
}

std::string Date::to_key() const {
  // The blanks keep the key's width, and sort before any digit, as the empty date does.
  return empty() ? std::string(8, ' ') : fmt::format("{:04}{:02}{:02}", year(), month(), day());
}

std::string Date::to_display() const {
  return empty() ? "" : fmt::format("{:02}/{:02}/{:04}", day(), month(), year());
}

Date Date::operator+(long days) const {
  Date result;
  // The bounds are checked on `long`, before the cast could cut it. A sum of 0 is left out, being
  // the empty date's own serial.
  if (!empty() && days > -serial_ && days <= kLastSerial - serial_) {
    result.serial_ = serial_ + static_cast<int>(days);
  }
  return result;
}

std::ostream& operator<<(std::ostream& out, Date date) {
  return out << (date.empty() ? "(empty date)" : date.to_iso());
}

}  // namespace compras

#pragma once

#include <compare>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace compras {

/// A day of the years 1 to 9999, or the empty date, which sorts before every other.
/// Adding days to the empty date, or leaving that range of years, gives the empty date.
class Date {
 public:
  constexpr Date() = default;

  /// The empty date when there is no such day.
  Date(int year, int month, int day);

  static Date today();

  /// Reads "yyyy-mm-dd" or "yyyymmdd"; a blank text is the empty date.
  static std::optional<Date> parse_iso(std::string_view text);

  /// Reads what people type: "15/01/2026", "15-1-26", "150126"; a blank text is the empty date.
  /// Two-digit years run from 1950 to 2049.
  static std::optional<Date> parse_typed(std::string_view text);

  static int days_in_month(int year, int month);

  bool empty() const { return serial_ == 0; }

  /// Each is 0 for the empty date.
  int year() const;
  int month() const;
  int day() const;

  /// 1 for Monday to 7 for Sunday.
  int weekday() const;

  /// The same day some months away, or that month's last day when it is shorter.
  [[nodiscard]] Date add_months(int months) const;

  /// "2026-01-15", or "".
  std::string to_iso() const;

  /// "20260115", or eight blanks: the form of index keys.
  std::string to_key() const;

  /// "15/01/2026", or "": the form that people read.
  std::string to_display() const;

  Date operator+(long days) const;
  Date operator-(long days) const { return *this + -days; }
  int operator-(Date earlier) const { return serial_ - earlier.serial_; }
  auto operator<=>(const Date&) const = default;

 private:
  int serial_ = 0;  // 1 is 1 January of the year 1.
};

std::ostream& operator<<(std::ostream& out, Date date);

}  // namespace compras

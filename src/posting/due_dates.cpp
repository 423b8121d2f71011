/*
 * Turns the nominal date of an instalment into the day on which it falls due. `aj_venc` chooses
 * the path: a special method goes to `aj_u2`, which ignores the party's calendar, and any other
 * date moves forward to a payment day and, if that is a holiday, to the first payment day after
 * the holidays.
 */
#include "posting/due_dates.h"

#include <algorithm>
#include <utility>

#include "platform/values/text.h"

namespace compras {
namespace {

constexpr int kFebruary = 2;
constexpr int kLastDay = 31;

/// The first payment day that is not before `day`, or else the first of them all.
int aj_dd(int day, const std::array<Int, 4>& days) {
  int first = 0;
  for (const Int set : days) {
    if (set <= 0) continue;
    const int payment_day = static_cast<int>(std::min<Int>(set, kLastDay));
    if (payment_day >= day) return payment_day;
    if (first == 0) first = payment_day;
  }
  return first == 0 ? day : first;
}

Date next_payment_day(Date from, const std::array<Int, 4>& days) {
  const int day = aj_dd(from.day(), days);
  // A payment day smaller than the starting day has already passed this month.
  const Date month = from.add_months(day < from.day() ? 1 : 0);
  const int length = Date::days_in_month(month.year(), month.month());
  const Date date(month.year(), month.month(), std::min(day, length));
  // Day 31 means the month's last; a 29th or 30th that February lacks is 1 March.
  return day > length && day != kLastDay ? date + 1 : date;
}

bool on_holiday(Date date, const PaymentCalendar& calendar) {
  // An empty start or 1 January 1900 means that there are no holidays.
  if (calendar.vaca1.empty() || calendar.vaca1 == Date(1900, 1, 1)) return false;
  const auto in_year = [](Date d) { return std::pair(d.month(), d.day()); };
  return in_year(calendar.vaca1) <= in_year(date) && in_year(date) <= in_year(calendar.vaca2);
}

Date day_after(Date holidays_end, int year) {
  // Holidays that end on 29 February end on the 28th in a common year, so the answer is 1 March
  // either way.
  const int month = holidays_end.month();
  return Date(year, month, std::min(holidays_end.day(), Date::days_in_month(year, month))) + 1;
}

}  // namespace

Date aj_venc(Date nominal, const PaymentCalendar& calendar, std::string_view pago,
             const SpecialMethods& special) {
  if (nominal.empty()) return {};
  // Without the blank test, an empty method would match a special method that is not configured.
  if (!is_blank(pago) && (same_text(pago, special.codp1) || same_text(pago, special.codp2))) {
    return aj_u2(nominal, pago, special);
  }
  const Date due = next_payment_day(nominal, calendar.days);
  if (!on_holiday(due, calendar)) return due;
  return next_payment_day(day_after(calendar.vaca2, due.year()), calendar.days);
}

Date aj_u2(Date nominal, std::string_view pago, const SpecialMethods& special) {
  const bool day_30 = same_text(pago, special.codp1);
  const int day = nominal.day();
  // Under the day-30 rule, 16 April gives 30 April, and 15 April gives 30 March.
  const bool same_month = day_30 ? day >= 16 : day >= 11 && day <= 25;
  const Date month = nominal.add_months(same_month ? 0 : -1);
  if (month.month() == kFebruary)
    return {month.year(), kFebruary, bisiesto(month.year()) ? 29 : 28};
  return {month.year(), month.month(), day_30 ? 30 : 25};
}

bool bisiesto(int year) { return Date::days_in_month(year, kFebruary) == 29; }

}  // namespace compras

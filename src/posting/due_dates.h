#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace compras {

/// The payment methods that fall due by rules of their own: the keys `CODP1` and `CODP2`.
struct SpecialMethods {
  std::string codp1;  ///< Falls due on the 30th.
  std::string codp2;  ///< Falls due on the 25th.
};

/// When a party pays.
struct PaymentCalendar {
  /// Days of the month, in ascending order. 0 is not used; above 31 counts as 31.
  std::array<Int, 4> days{};

  /// The yearly holidays; their years do not count. Those that span New Year never apply.
  Date vaca1;
  Date vaca2;
};

/// The day on which an instalment falls due: by the rule of a special payment method, or else on
/// the party's next payment day outside its holidays.
Date aj_venc(Date nominal, const PaymentCalendar& calendar, std::string_view pago = {},
             const SpecialMethods& special = {});

/// The due date under the day-30 rule for `codp1`, and under the day-25 rule for any other method.
Date aj_u2(Date nominal, std::string_view pago, const SpecialMethods& special);

/// Whether it is a leap year.
bool bisiesto(int year);

}  // namespace compras

/*
 * Checks the conversion of typed text to a date with two tables, one of texts with an exact
 * expected date and one of texts that must give the empty date.
 */
#include "formsdv/c_to_d.h"

#include <gtest/gtest.h>

namespace compras::forms {
namespace {

TEST(CToD, ReadsDayMonthYearAndTwoDigitYearsOfTheTwentiethCentury) {
  const std::pair<const char*, Date> cases[] = {
      {"25/12/1999", Date(1999, 12, 25)}, {"25/12/99", Date(1999, 12, 25)},
      {"25/12/05", Date(1905, 12, 25)},   {"1/2/2000", Date(2000, 2, 1)},
      {"01/02/2000", Date(2000, 2, 1)},   {"25/12/1999   ", Date(1999, 12, 25)},
      {"31/12/99", Date(1999, 12, 31)},
  };
  for (const auto& [text, date] : cases) EXPECT_EQ(c_to_d(text), date) << text;
}

TEST(CToD, AnythingElseIsTheEmptyDate) {
  for (const char* text :
       {"", "   ", "25-12-1999", "25/12", "31/2/2000", "a/b/c", "0/1/2000", "1/13/2000", "25/12/5",
        "25/12/", "-1/12/1999", "2.5/12/1999", "25/12/1999/1", " 25/12/1999", "25/ 12/1999"}) {
    EXPECT_TRUE(c_to_d(text).empty()) << text;
  }
}

}  // namespace
}  // namespace compras::forms

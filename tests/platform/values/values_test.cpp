/*
 * Pins down the value types on their own, without windows or database: exact decimals, dates with
 * an empty state, text counted in characters, conversions between stored forms, and pictures that
 * format and read input. Much of it concerns edges, where a result is rounded, cut, left empty,
 * returned as nullopt or thrown as an error.
 */
#include <gmock/gmock.h>

#include "platform/values/picture.h"
#include "platform/values/text.h"
#include "platform/values/value.h"

namespace compras {
namespace {

using testing::ElementsAre;

// A double cannot hold most decimal fractions exactly, so building from one must not even compile.
static_assert(!std::is_constructible_v<Decimal, double>);
static_assert(!std::is_constructible_v<Value, double>);

TEST(Decimal, ArithmeticIsExact) {
  EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
  EXPECT_EQ((1.10_d * 3 - 3.3_d).to_string(), "0");
  // Zero has no sign: the product prints "0", not "-0".
  EXPECT_EQ((-1 * Decimal{}).to_string(), "0");
  EXPECT_EQ(percent_of(33.33_d, 21), 6.9993_d);
  EXPECT_EQ((Decimal{1} / 3).to_string(), "0." + std::string(34, '3'));
  EXPECT_EQ((Decimal{100} / 0.01_d).to_string(), "10000");
  EXPECT_LT(-2.5_d, -2);
}

TEST(Decimal, HalvesRoundAwayFromZero) {
  // -0.004 rounds to zero and loses its minus. 0.04999 must be rounded in one step: going through
  // 0.05 would give 0.1.
  const struct {
    Decimal number;
    int decimals;
    const char* expected;
  } cases[] = {
      {2.675_d, 2, "2.68"},  {-2.675_d, 2, "-2.68"}, {1.005_d, 2, "1.01"}, {Decimal{3} / 6, 0, "1"},
      {-0.004_d, 2, "0.00"}, {12, 2, "12.00"},       {-0.5_d, 0, "-1"},    {0.04999_d, 1, "0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.number.to_fixed(c.decimals), c.expected);
  EXPECT_EQ((12.5_d).to_int(), 13);
}

TEST(Decimal, NothingBecomesInfinityOrNan) {
  EXPECT_THROW(Decimal{1} / 0, ArithmeticError);
  EXPECT_THROW((99999999999999999999.5_d).to_int(), ArithmeticError);
  Decimal huge = 1'000'000;
  // The loop has no other way out: squaring goes 10^6, 10^12, 10^24 and on until the overflow
  // throws.
  EXPECT_THROW(while (true) huge *= huge, ArithmeticError);
  for (const char* bad : {"", ".", "-", "inf", "NaN", "1e5", "1.2.3", "1,5", "1 2"}) {
    EXPECT_EQ(Decimal::parse(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(Decimal::parse(" -.50 "), -0.5_d);
  EXPECT_EQ(Decimal::leading_number(" 12-A"), 12);
  EXPECT_EQ(Decimal::leading_number("A-1"), 0);
  // Too long to be read exactly, but never 0.
  Decimal ten_to_200 = 1;
  for (int k = 0; k < 200; ++k) ten_to_200 *= 10;
  // 201 nines are 10^201 - 1, so the result must stay above 10^200 even where digits are lost.
  EXPECT_GT(Decimal::leading_number(std::string(201, '9') + "-A"), ten_to_200);
  EXPECT_LT(Decimal::leading_number('-' + std::string(7000, '9')), -ten_to_200);
}

TEST(Date, CountsDaysAndMonths) {
  EXPECT_EQ(Date(2024, 2, 28) + 2, Date(2024, 3, 1));
  // The day is cut to the length of the month: 31 January plus one month is 28 February.
  EXPECT_EQ(Date(2026, 1, 31).add_months(1), Date(2026, 2, 28));
  EXPECT_EQ(Date(2026, 1, 15).weekday(), 4);
  // An impossible date becomes empty instead of throwing. Emptiness survives arithmetic, also
  // results from passing the year 9999, and sorts before the year 1.
  EXPECT_TRUE(Date(2026, 2, 29).empty());
  EXPECT_TRUE((Date{} + 30).empty());
  EXPECT_TRUE((Date(9999, 12, 31) + 1).empty());
  EXPECT_LT(Date{}, Date(1, 1, 1));
}

TEST(Date, ReadsWhatClerksType) {
  for (const char* typed : {"15/01/2026", "15/01/26", "150126", "15012026", "15-1-26"}) {
    EXPECT_EQ(Date::parse_typed(typed), Date(2026, 1, 15)) << typed;
  }
  EXPECT_EQ(Date::parse_typed("010199"), Date(1999, 1, 1));
  // Bare separators are a valid way to give no date, distinct from the nullopt for unreadable
  // text. Two-digit years fall in either century: 26 is 2026, 99 is 1999.
  EXPECT_EQ(Date::parse_typed("  /  /"), Date{});
  for (const char* typed : {"31/02/26", "1501", "15/01", "15/01/202", "hoy", "15/13/26"}) {
    EXPECT_EQ(Date::parse_typed(typed), std::nullopt) << typed;
  }
}

TEST(Text, CountsCharactersNotBytes) {
  // In UTF-8 "AÑO" already takes four bytes, so counting bytes would add no blank.
  EXPECT_EQ(pad_right("AÑO", 4), "AÑO ");
  EXPECT_EQ(pad_right("ÑANDÚ", 2), "ÑA");
  EXPECT_EQ(slice("cañón", 2, 2), "ñó");
  // The signs ÷ and × sit 32 code points apart, just like the accented letters in both cases, so a
  // plain shift would turn one into the other.
  EXPECT_EQ(upper("pingüino ñ÷é €"), "PINGÜINO Ñ÷É €");
  EXPECT_EQ(lower("AÑO×"), "año×");
  // "\r\n" is one break and the lone "\r" another, which gives the empty line. A word longer than
  // the width is split.
  EXPECT_THAT(wrap("año tras año\r\n\rlarguísima", 8),
              ElementsAre("año tras", "año", "", "larguísi", "ma"));
}

TEST(Value, ConvertsStoredFormsAndRefusesNonsense) {
  EXPECT_EQ(as<Decimal>("12.5"), 12.5_d);
  EXPECT_EQ(as<Date>("2026-01-15"), Date(2026, 1, 15));
  EXPECT_EQ(as<Int>(Null{}), 0);
  EXPECT_THROW(as<Decimal>("doce"), ConversionError);
  EXPECT_THROW(as<Date>(12.5_d), ConversionError);
}

TEST(Picture, ShowsAndTakesValues) {
  EXPECT_EQ(Picture("@!T XX").read_text(" ñab"), "ÑA");
  EXPECT_EQ(Picture("9999999999.99").format(-1234.5_d), "-1234,50");
  EXPECT_EQ(Picture("@K 9,999,999,999.99").format(-123456.789_d), "-123.456,79");
  EXPECT_EQ(Picture("@DE").format(Date(2026, 1, 15)), "15/01/2026");

  const Picture amount("9999.99");
  // Either sign can mark the decimals, and a dot before a comma groups thousands. 1234.495 is
  // rounded to 1234.50.
  for (const char* typed : {"1234.5", "1234,5", "1.234,50", "1234.495"}) {
    EXPECT_EQ(amount.read_number(typed), 1234.5_d) << typed;
  }
  // 9999.999 would round to 10000.00, which no longer fits. In -1000 the minus needs a place too,
  // one more than the four there are.
  for (const char* typed : {"12345", "9999.999", "-1000", "1,2,3", "x"}) {
    EXPECT_EQ(amount.read_number(typed), std::nullopt) << typed;
  }
}

}  // namespace
}  // namespace compras

// SPDX-License-Identifier: MIT
#include "calendar/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace gv {
namespace {

namespace chr = std::chrono;

// 1 January 1970, the first day of the system clock, is Julian day 2440588.
constexpr std::int32_t kJulianDayOfEpoch = 2440588;

// Checks day numbers, validity rules and date names, partly against the standard chrono calendar
// and partly against fixed examples. TextOf turns a chrono date into the MM-DD-YYYY text that the
// date functions take, so that the long sweep can compare both directions of the conversion for
// every day in its range.
std::string TextOf(const chr::year_month_day& ymd) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
  return text;
}

TEST(DayNumbers, AgreeWithTheStandardCalendarEveryDayFrom1987To2100) {
  const chr::sys_days first = chr::year(1987) / chr::January / 1;
  const chr::sys_days last = chr::year(2100) / chr::December / 31;
  for (chr::sys_days day = first; day <= last; day += chr::days(1)) {
    const std::string text = TextOf(chr::year_month_day(day));
    // The chrono count starts at 0 on 1 January 1970. For 1 January 2000 it is 10957, and 10957 +
    // 2440588 = 2451545.
    const auto julian =
        static_cast<std::int32_t>(day.time_since_epoch().count()) + kJulianDayOfEpoch;
    // ASSERT ends the sweep at the first wrong day; EXPECT could report the same error for more
    // than 41,000 days.
    ASSERT_EQ(DateToDayNumber(text), julian) << text;
    ASSERT_EQ(DayNumberToDate(julian), text) << julian;
    ASSERT_TRUE(IsValidDate(text)) << text;
  }
}

TEST(DayNumbers, FirstOfJanuary2000) {
  EXPECT_EQ(DateToDayNumber("01-01-2000"), 2451545);
  EXPECT_EQ(DayNumberToDate(2451545), "01-01-2000");
  EXPECT_EQ(DayOfWeekName("01-01-2000"), "Saturday");
}

TEST(DayNumbers, HugeYearsNeitherCrashNorPassAsValid) {
  // The first year does not fit 32 bits; the second is the largest signed 32-bit value, so adding
  // to it would overflow.
  EXPECT_FALSE(IsValidDate("01-01-99999999999"));
  EXPECT_FALSE(IsValidDate("01-01-2147483647"));
}

TEST(MakeDate, PadsWithZeros) {
  EXPECT_EQ(MakeDate(9, 1, 1991), "09-01-1991");
  EXPECT_EQ(MakeDate(12, 31, 999), "12-31-0999");
}

// A century year has a leap day only when 400 divides it, which separates 1900 from 2000. The rows
// for 1582 and 1583 fix the earliest accepted year.
TEST(IsValidDate, Table) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"02-29-1992", true},  {"02-29-1991", false},  // leap year and common year
      {"12-31-1999", true},  {"13-01-1991", false},  // month 13
      {"02-30-1991", false},                         // converts to 03-02-1991
      {"2-01-1991", false},  {"02-01-91", false},    // one-digit month, two-digit year
      {"", false},           {"02-29-1900", false},  // no leap day in 1900
      {"02-29-2000", true},  {"01-01-1583", true},
      {"12-31-1582", false}, {"01-01-1980", true},  // valid, though too early for a league
      {"ab-cd-efgh", false}, {"00-10-1991", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidDate(c.text), c.valid) << c.text;
}

TEST(AcceptableLeagueDate, NeedsAValidDateFrom1987On) {
  // Being valid is not enough, and neither is a late year: 1980 fails by its year and 02-30-1991
  // by its day. The two middle dates are the neighbours on either side of the limit.
  EXPECT_FALSE(IsAcceptableLeagueDate("01-01-1980"));
  EXPECT_FALSE(IsAcceptableLeagueDate("12-31-1986"));
  EXPECT_TRUE(IsAcceptableLeagueDate("01-01-1987"));
  EXPECT_FALSE(IsAcceptableLeagueDate("02-30-1991"));
}

TEST(Names, WeekdaysAndMonths) {
  EXPECT_EQ(DayOfWeekName("09-01-1991"), "Sunday");
  EXPECT_EQ(DayOfWeekName("09-02-1991"), "Monday");
  EXPECT_EQ(MonthName("09-01-1991"), "September");
  EXPECT_EQ(MonthName("12-01-1991"), "December");
  EXPECT_EQ(MonthName("9-01-1991"), "?MonthName?");   // 9 characters
  EXPECT_EQ(MonthName(" 9-01-1991"), "?MonthName?");  // the month is read as text
  EXPECT_EQ(MonthName("13-01-1991"), "?MonthName?");
}

TEST(LongDate, SpellsOutTheDate) {
  EXPECT_EQ(LongDateOf("09-01-1991"), "Sunday, September 01,1991");
  EXPECT_EQ(LongDateOf("01-01-2000"), "Saturday, January 01,2000");
}

TEST(YearOfDate, ReadsFromTheSeventhCharacter) {
  EXPECT_EQ(YearOfDate("09-01-1991"), 1991);
  // This text has 6 characters, so there is no seventh to read from and the year is 0.
  EXPECT_EQ(YearOfDate("91--19"), 0);
  EXPECT_EQ(YearOfDate(""), 0);
}

}  // namespace
}  // namespace gv

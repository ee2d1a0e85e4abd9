// SPDX-License-Identifier: MIT
#pragma once
// League dates: "MM-DD-YYYY" texts, their day numbers (Julian day numbers of the Gregorian
// calendar, 1 January 2000 = 2451545, defined from 1583 on) and their names.
//
// A date text is read by position, as the system clock writes it: the month is the number in
// characters 1-2, the day in characters 4-5, the year in characters 7 onward; a part that holds
// no number reads as 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace gv {

// The earliest season year a league date may have.
inline constexpr int kEarliestLeagueYear = 1987;

// A two-digit year in full: 87 to 99 are 1987 to 1999, 00 to 86 are 2000 to 2086, so every
// year from the earliest league year on can be written with two digits.
int WindowedYear(int twoDigits);

std::int32_t DateToDayNumber(std::string_view date);
std::string DayNumberToDate(std::int32_t dayNumber);

// Month and day as two digits, the year as four, joined by "-": MakeDate(9, 1, 1991) is
// "09-01-1991".
std::string MakeDate(int month, int day, int year);

// True for a real calendar date from 1583 on, written exactly as DayNumberToDate writes it
// (so "02-30-1991", "2-01-1991" and "02-01-91" are not valid).
bool IsValidDate(std::string_view date);

// The number in characters 7 onward: the season year of a league date.
int YearOfDate(std::string_view date);

// "Monday" to "Sunday".
std::string DayOfWeekName(std::string_view date);
// "January" to "December" by the first two characters; "?MonthName?" for any other month or a
// text that is not 10 characters long.
std::string MonthName(std::string_view date);

// The date spelled out for the screen frame: "Sunday, September 01,1991".
std::string LongDateOf(std::string_view date);

// A date a league may run on: a valid date whose last four characters hold a year of at least
// kEarliestLeagueYear.
bool IsAcceptableLeagueDate(std::string_view date);

}  // namespace gv

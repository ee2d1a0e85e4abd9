// SPDX-License-Identifier: MIT
#include "calendar/dates.h"

#include <array>
#include <cstdio>

#include "ui/numtext.h"

namespace gv {
namespace {

// Characters from 1-based position `start`, at most `count` of them; empty past the end.
std::string_view Mid(std::string_view text, std::size_t start,
                     std::size_t count = std::string_view::npos) {
  if (start > text.size()) return {};
  return text.substr(start - 1, count);
}

// A part of a date text as a whole number, read the way a typed number is read.
int PartNumber(std::string_view part) { return NearestWhole(ParseNumber(part)); }

std::string_view Right(std::string_view text, std::size_t count) {
  return count >= text.size() ? text : text.substr(text.size() - count);
}

}  // namespace

int WindowedYear(int twoDigits) {
  return twoDigits >= kEarliestLeagueYear % 100 ? 1900 + twoDigits : 2000 + twoDigits;
}

// The year is counted from March so that the leap day falls at its end; the three terms count
// the days of whole centuries, of whole years within the century and of whole months since
// March. The sums stay within 32 bits for every year up to about 1.4 million; beyond that the
// result wraps as 32-bit arithmetic does (and no such day number converts back to its text).
std::int32_t DateToDayNumber(std::string_view date) {
  std::int64_t m = PartNumber(Mid(date, 1, 2));
  const std::int64_t d = PartNumber(Mid(date, 4, 2));
  std::int64_t y = PartNumber(Mid(date, 7));
  if (m > 2) {
    m -= 3;
  } else {
    m += 9;
    y -= 1;
  }
  const std::int64_t day =
      (146097 * (y / 100)) / 4 + (1461 * (y % 100)) / 4 + (153 * m + 2) / 5 + d + 1721119;
  return static_cast<std::int32_t>(day);
}

std::string DayNumberToDate(std::int32_t dayNumber) {
  std::int64_t x = 4 * static_cast<std::int64_t>(dayNumber) - 6884477;
  std::int64_t y = (x / 146097) * 100;
  std::int64_t d = (x % 146097) / 4;
  x = 4 * d + 3;
  y += x / 1461;
  d = (x % 1461) / 4 + 1;
  x = 5 * d - 3;
  const std::int64_t m = x / 153 + 1;
  d = (x % 153) / 5 + 1;
  const std::int64_t month = m < 11 ? m + 2 : m - 10;
  const std::int64_t year = y + m / 11;
  return MakeDate(static_cast<int>(month), static_cast<int>(d), static_cast<int>(year));
}

std::string MakeDate(int month, int day, int year) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

bool IsValidDate(std::string_view date) {
  if (YearOfDate(date) < 1583) return false;
  return DayNumberToDate(DateToDayNumber(date)) == date;
}

int YearOfDate(std::string_view date) { return PartNumber(Mid(date, 7)); }

std::string DayOfWeekName(std::string_view date) {
  static constexpr std::array<const char*, 7> kNames = {
      "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  const int weekday = ((DateToDayNumber(date) % 7) + 7) % 7;
  return kNames[static_cast<std::size_t>(weekday)];
}

std::string MonthName(std::string_view date) {
  static constexpr std::array<const char*, 12> kNames = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  static constexpr std::array<const char*, 12> kCodes = {"01", "02", "03", "04", "05", "06",
                                                         "07", "08", "09", "10", "11", "12"};
  if (date.size() == 10) {
    for (std::size_t i = 0; i < kCodes.size(); ++i)
      if (date.substr(0, 2) == kCodes[i]) return kNames[i];
  }
  return "?MonthName?";
}

std::string LongDateOf(std::string_view date) {
  std::string dayAndYear(Right(date, 7));
  if (dayAndYear.size() >= 3) dayAndYear[2] = ',';
  return DayOfWeekName(date) + ", " + MonthName(date) + " " + dayAndYear;
}

bool IsAcceptableLeagueDate(std::string_view date) {
  return PartNumber(Right(date, 4)) >= kEarliestLeagueYear && IsValidDate(date);
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "ui/numtext.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

namespace gv {
namespace {

// Pins down how numbers become text and how text becomes numbers, using tables of values and exact
// expected strings. Singles and doubles differ in their digits and exponent letter, so the type of
// each value matters. The rounding functions treat halves differently: FormatUsing rounds them
// away from zero, RoundTo upward and NearestWhole to the even neighbour.
TEST(NumberText, SinglesHaveSevenSignificantDigitsALeadingBlankAndNoSpareZeros) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.5f, " .5"},
      {-2.0f, "-2"},
      {1234.5f, " 1234.5"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {0.1f, " .1"},
      {0.15f, " .15"},
      {100.0f, " 100"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {-0.0001234f, "-.0001234"},
      {1234567.0f, " 1234567"},
      // Beyond seven digit places the exponent form takes over.
      {1e7f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {1e-7f, " .0000001"},
      {1e-8f, " 1E-08"},
      {-1.5e-10f, "-1.5E-10"},
      {3.4e38f, " 3.4E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, DoublesHaveSixteenSignificantDigits) {
  // The sum 0.1 + 0.2 is slightly above .3, but sixteen digits hide that. 1e15 still fits as
  // sixteen digits; 1e16 would need seventeen and switches to an exponent, written with D where a
  // single has E.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1.0 / 3.0, " .3333333333333333"},
      {0.1 + 0.2, " .3"},
      {2.345, " 2.345"},
      {-1234.5, "-1234.5"},
      {1e15, " 1000000000000000"},
      {1e16, " 1D+16"},
      {1e-16, " .0000000000000001"},
      {1e-17, " 1D-17"},
      {1e300, " 1D+300"},
      {0.0, " 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, WholeNumbersAndThePrintedForm) {
  EXPECT_EQ(NumberText(25), " 25");
  EXPECT_EQ(NumberText(-3), "-3");
  EXPECT_EQ(NumberText(0), " 0");
  // The printed form is the same text with one blank added after it.
  EXPECT_EQ(PrintNumber(5), " 5 ");
  EXPECT_EQ(PrintNumber(-2.0f), "-2 ");
  EXPECT_EQ(PrintNumber(0.25), " .25 ");
}

TEST(FormatUsing, RoundsRightAlignsAndMarksOverflow) {
  // A minus sign uses up one of the # places: -5 in four places is two blanks and "-5". A number
  // that does not fit is written in full with % before it, after any leading literal such as $.
  // 2.35f is stored slightly below 2.35, yet it rounds to 2.4 because its decimal digits decide.
  struct Case {
    const char* format;
    float value;
    const char* text;
  } cases[] = {
      {"$####.##", 123.5f, "$ 123.50"},
      {"$####.##", 0.0f, "$   0.00"},
      {"$####.##", -5.0f, "$  -5.00"},
      {"$####.##", 12345.0f, "$%12345.00"},
      {"$####.##", 9999.999f, "$%10000.00"},  // rounding pushes it over
      {"###.#", 66.66667f, " 66.7"},
      {"###.#", 2.35f, "  2.4"},  // a single rounds as its digits read
      {"##.#", 0.0f, " 0.0"},
      {"##.#", 0.25f, " 0.3"},  // a half rounds away from zero
      {"##.#", -0.25f, "-0.3"},
      {"##.#", -0.04f, " 0.0"},  // rounds to zero: no minus sign
      {"##.#", 99.96f, "%100.0"},
      {"#.#", -0.5f, "-.5"},  // the 0 gives way to the sign
      {".##", 0.5f, ".50"},
      {"#####", 2.5f, "    3"},
      {"## pts", 5.0f, " 5 pts"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatUsing(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(FormatUsing, WholeNumbersAndDoubles) {
  EXPECT_EQ(FormatUsing("####", 10000), "%10000");
  EXPECT_EQ(FormatUsing("####", -123), "-123");
  // Four digits would fit, but the sign needs a fifth place.
  EXPECT_EQ(FormatUsing("####", -1234), "%-1234");
  EXPECT_EQ(FormatUsing("##", 7), " 7");
  EXPECT_EQ(FormatUsing("##", 0), " 0");
  EXPECT_EQ(FormatUsing("$####.##", 2.345), "$   2.35");
  EXPECT_EQ(FormatUsing("#.##", 1.005), "1.01");
  EXPECT_EQ(FormatUsing("####", 1234.5), "1235");
  // A format without any # has no place for the number and is refused.
  EXPECT_THROW(FormatUsing("$", 1), std::invalid_argument);
}

TEST(RoundTo, RoundsDecimalHalvesUpDespiteBinaryFractions) {
  // The power names the place that is kept: -2 is hundredths, 2 is hundreds, so 1250 becomes 1300
  // and 1249 becomes 1200. Upward means towards the larger number for negatives as well: -2.5
  // gives -2 and -0.125 gives -0.12.
  struct Case {
    double value;
    int power;
    double rounded;
  } cases[] = {
      {2.345, -2, 2.35},   {-2.5, 0, -2.0},     {2.5, 0, 3.0},     {1234.567, -2, 1234.57},
      {2.675, -2, 2.68},   {1.15, -1, 1.2},     {0.125, -2, 0.13}, {-0.125, -2, -0.12},
      {1250.0, 2, 1300.0}, {1249.0, 2, 1200.0}, {-0.004, -2, 0.0}, {7.0, -2, 7.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(RoundTo(c.value, c.power), c.rounded) << c.value << " " << c.power;
}

TEST(FormatMoney, CentsWithExactlyTwoDecimals) {
  // Amounts keep seven significant digits: 123456.78 becomes 123456.8 and is then padded to two
  // decimals. A fraction below one has no leading zero, as in $.50, but an amount that rounds to
  // nothing is written 0.00.
  struct Case {
    double value;
    std::string text;
  } cases[] = {
      {12.5, " $12.50"},
      {3.0, " $3.00"},
      {1234.567, " $1234.57"},
      {1234.5, " $1234.50"},
      {2.345, " $2.35"},
      {0.0, " $0.00"},
      {0.5, " $.50"},
      {0.004, " $0.00"},
      {-3.0, " $-3.00"},
      {-1234.5, " $-1234.50"},
      {123456.78, " $123456.80"},                                  // seven digits of a single
      {1.2345678e40, " $1234568" + std::string(34, '0') + ".00"},  // beyond a single's range
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMoney(c.value), c.text) << c.value;
}

// Fixed form however large the value: a number written with its decimals is never cut to an
// exponent.
TEST(FixedDecimals, WholeNumberWithExactlyTheDecimalsAsked) {
  // NaN is written as zero. With no decimals asked the point goes too, and 2.5 becomes 3.
  struct Case {
    float value;
    int places;
    const char* text;
  } cases[] = {
      {25.0f, 2, " 25.00"},
      {112.5f, 2, " 112.50"},
      {0.5f, 2, " .50"},
      {0.0f, 2, " 0.00"},
      {0.004f, 2, " 0.00"},
      {-3.0f, 2, "-3.00"},
      {9999.99f, 2, " 9999.99"},
      {10000.0f, 2, " 10000.00"},
      {-12345.0f, 2, "-12345.00"},
      {12345678.0f, 2, " 12345680.00"},  // seven digits of a single
      {1e10f, 2, " 10000000000.00"},
      {2.5f, 0, " 3"},
      {std::numeric_limits<float>::quiet_NaN(), 2, " 0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedDecimals(c.value, c.places), c.text) << c.value;
  // A sign blank, the 39 digits of the largest single, and the point with two decimals.
  EXPECT_EQ(FixedDecimals(std::numeric_limits<float>::max(), 2).size(), 1u + 39u + 3u);
}

TEST(NearestWhole, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value, rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0},
               {1.5, 2}, {2.4, 2}, {2.6, 3},   {-2.6, -3}, {7, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(NearestWhole(c.value), static_cast<int>(c.rounded)) << c.value;
  }
  // Values outside the range of int are held at its limits; converting such a double directly
  // would be undefined behaviour.
  EXPECT_EQ(NearestWhole(1e12), INT_MAX);
  EXPECT_EQ(NearestWhole(-1e12), INT_MIN);
}

TEST(ParseNumber, ReadsLikeATypedNumberIgnoringBlanks) {
  // Blanks are skipped even between digits, so "03 07 00" is 30700 and "- 5" is -5. Reading stops
  // at the first character that cannot continue the number: "1.2.3" gives 1.2, and "1E" gives 1
  // because the exponent has no digits. Text that does not start as a number gives 0. Both E and D
  // introduce an exponent.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"00 00 00", 0},
      {" 25", 25},
      {"-12.5", -12.5},
      {" 1 234.5", 1234.5},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {".5", 0.5},
      {"-.5", -0.5},
      {" 1E+07", 1e7},
      {"1.5D-3", 0.0015},
      {"5.", 5},
      {"1E", 1},
      {"+3", 3},
      {"$5", 0},
      {"1.2.3", 1.2},
      {"- 5", -5},
      {"--5", 0},
      {"03 07 00", 30700},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value) << c.text;
}

TEST(ParseNumber, ReadsBackEveryNumberText) {
  // These singles need no more than seven digits, so their text loses nothing; the cast brings the
  // parsed double back to a single before comparing.
  for (float v : {0.5f, -2.0f, 1234.5f, 1e7f, 1e-8f, -1.5e-10f})
    EXPECT_EQ(static_cast<float>(ParseNumber(NumberText(v))), v) << v;
  // Shows that all sixteen printed digits of a double are read back.
  EXPECT_EQ(ParseNumber(NumberText(1.0 / 3.0)), 0.3333333333333333);
}

}  // namespace
}  // namespace gv

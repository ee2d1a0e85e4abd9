// SPDX-License-Identifier: MIT
#pragma once
// Numbers as text: the one place where a number becomes text for a screen or a file, and where
// typed or stored text becomes a number again.
//
// Number text: one leading blank when not negative (a minus sign otherwise), at most 7
// significant digits for a single (16 for a double), no trailing zeros after the point and no 0
// before it (" .5", "-2", " 1234.5"). A value whose fixed form would need more digit places than
// that is written in exponent form, "E" for a single and "D" for a double (" 1E+07",
// " 1.234568E+07", " 1E-08", " 1D+17").
#include <string>
#include <string_view>

namespace gv {

std::string NumberText(float value);
std::string NumberText(double value);
std::string NumberText(int value);

// The text of a number printed on its own: its number text followed by one blank.
std::string PrintNumber(float value);
std::string PrintNumber(double value);
std::string PrintNumber(int value);

// A "#" print format such as "$####.##", "###.#" or "##": "#" is a digit place and "." the
// decimal point; characters before and after the digit places are kept as they stand. The value
// is rounded (half away from zero) to the places after the point and right-aligned in the width
// of the digit places; a minus sign takes a place. A value that does not fit is written in full,
// preceded by "%". A single is rounded from its 7-digit text, a double from its 16-digit text.
std::string FormatUsing(std::string_view format, float value);
std::string FormatUsing(std::string_view format, double value);
std::string FormatUsing(std::string_view format, int value);

// `value` rounded to a multiple of 10 to the given power: floor(value / 10^power + 0.5) *
// 10^power in double precision, with the quotient taken to 15 significant digits first so that
// a decimal half such as 2.345 to cents rounds up as written.
double RoundTo(double value, int power);

// The value rounded to `places` decimals as a single and written in full, in fixed form however
// large, with exactly `places` decimals: a leading blank when not negative (a minus sign
// otherwise) and no 0 before the point. 25 -> " 25.00", -3 -> "-3.00", .5 -> " .50", 0 -> " 0.00",
// 1E+10 -> " 10000000000.00". A value that is not a finite number reads 0.
std::string FixedDecimals(float value, int places);

// " $" and the value rounded to cents, held as a single, with exactly two decimals and no
// separators: 12.5 -> " $12.50", -3 -> " $-3.00", .5 -> " $.50". A value beyond the range of a
// single is written at its seven digits too, in full.
std::string FormatMoney(double value);

// The nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2):
// the rule for a real stored into a whole-number field.
double RoundHalfEven(double value);
// RoundHalfEven as an int, held to the int range.
int NearestWhole(double value);

// The number at the start of a text, read as a typed number is: blanks anywhere are ignored
// ("00 00 00" reads as 0), then an optional sign, digits, a point and digits, and an exponent
// (E or D); reading stops at the first character that does not fit. No number gives 0.
double ParseNumber(std::string_view text);

}  // namespace gv

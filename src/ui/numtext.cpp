// SPDX-License-Identifier: MIT
#include "ui/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace gv {
namespace {

// Each limit serves twice: as the digits a value is rounded to, and as the places its fixed form
// may take before exponent form is used.
constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 16;

// A finite value as decimal digits: |value| = 0.digits x 10^point. The digits have no trailing
// zeros; a zero value has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  // 1234.5 is held as digits "12345" with point 4, and .05 as "5" with point -1.
  int point = 0;
};

// Zero, infinities and NaN all come back without digits, so they read as zero in the formatting
// code.
Decimal ToDecimal(double value, int significant) {
  Decimal d;
  if (value == 0.0 || !std::isfinite(value)) return d;
  d.negative = value < 0;
  char buf[64];
  // Scientific form has one digit before the point, hence significant - 1 after it. At 7 digits
  // 1234.5 becomes "1.234500e+03"; the digits are collected without the point and the exponent 3
  // becomes point 4.
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, significant - 1);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const auto e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  int exponent = 0;
  const auto expText = text.substr(e + 1);
  // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
  const char* first = expText.data() + (expText.front() == '+' ? 1 : 0);
  std::from_chars(first, expText.data() + expText.size(), exponent);
  d.point = exponent + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), '0'); }

// Digits before the point ("" when the value is below 1) and after it.
std::string IntegerDigits(const Decimal& d) {
  // A point beyond the last digit is filled with zeros: "12" with point 4 gives "1200".
  const int n = static_cast<int>(d.digits.size());
  if (d.point <= 0) return "";
  return d.digits.substr(0, std::min(d.point, n)) + Zeros(d.point - n);
}

// Zeros fill the gap after the decimal point when the value is below .1: "5" with point -1 gives
// "05".
std::string FractionDigits(const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  if (d.point >= n) return "";
  if (d.point > 0) return d.digits.substr(d.point);
  return Zeros(-d.point) + d.digits;
}

std::string FixedText(const Decimal& d) {
  const std::string fraction = FractionDigits(d);
  return IntegerDigits(d) + (fraction.empty() ? "" : "." + fraction);
}

// Needs at least one digit; DecimalText answers zero before calling it.
std::string ExponentText(const Decimal& d, char letter) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  const int exponent = d.point - 1;
  std::string expDigits = std::to_string(std::abs(exponent));
  if (expDigits.size() < 2) expDigits.insert(0, "0");
  return out + letter + (exponent < 0 ? '-' : '+') + expDigits;
}

// Number text from decimal digits: fixed while the fixed form needs at most maxDigits digit
// places, exponent form beyond.
std::string DecimalText(const Decimal& d, int maxDigits, char letter) {
  if (d.digits.empty()) return " 0";
  const int n = static_cast<int>(d.digits.size());
  // Below 1 the zeros after the point count as places too. 1E-07 has one digit and point -6, 7
  // places, and stays fixed for a single; 1E-08 needs 8 and takes exponent form.
  const bool fixed = d.point > 0 ? d.point <= maxDigits : n - d.point <= maxDigits;
  return (d.negative ? "-" : " ") + (fixed ? FixedText(d) : ExponentText(d, letter));
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  // Carries from the right: "199" becomes "200", and "999" turns to "000" before the leading 1 is
  // added.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(0, "1");
}

// |value| x 10^places rounded half away from zero, as a digit string of at least places + 1
// digits.
std::string ScaledRounded(const Decimal& d, int places) {
  // For 2.345 at two places keep is 3: "234" is kept, the next digit 5 rounds it up, and the
  // result is "235". With keep 0 the first digit alone decides, so .5 at no places gives "1"; a
  // negative keep is too small to round up.
  const int n = static_cast<int>(d.digits.size());
  const int keep = d.point + places;  // digits that land before the point once scaled
  std::string out = keep > 0 ? d.digits.substr(0, std::min(keep, n)) + Zeros(keep - n) : "";
  const bool roundUp = keep >= 0 && keep < n && d.digits[keep] >= '5';
  if (out.empty()) out = "0";
  if (roundUp) Increment(out);
  // Leading zeros guarantee a whole part for FormatDecimal to split off: .05 at two places is "5"
  // and becomes "005", that is 0 and 05.
  if (static_cast<int>(out.size()) < places + 1)
    out.insert(0, Zeros(places + 1 - static_cast<int>(out.size())));
  return out;
}

struct PrintFormat {
  // Views into the caller's format text, which must outlive this struct.
  std::string_view prefix, suffix;
  int intPlaces = 0;
  int fracPlaces = 0;
  bool point = false;
  int Width() const { return intPlaces + (point ? 1 : 0) + fracPlaces; }
};

PrintFormat ParseFormat(std::string_view format) {
  std::size_t start = 0;
  // A point starts the digit places only when "#" follows it, so the point in "No. ##" stays in
  // the prefix. "$####.##" gives prefix "$", four places before the point and two after.
  while (start < format.size() &&
         !(format[start] == '#' ||
           (format[start] == '.' && start + 1 < format.size() && format[start + 1] == '#')))
    ++start;
  if (start == format.size()) throw std::invalid_argument("print format without digit places");
  PrintFormat f;
  f.prefix = format.substr(0, start);
  std::size_t i = start;
  for (; i < format.size(); ++i) {
    if (format[i] == '#') {
      (f.point ? f.fracPlaces : f.intPlaces)++;
    } else if (format[i] == '.' && !f.point) {
      f.point = true;
    } else {
      break;
    }
  }
  f.suffix = format.substr(i);
  return f;
}

std::string FormatDecimal(std::string_view format, const Decimal& d) {
  const PrintFormat f = ParseFormat(format);
  const std::string scaled = ScaledRounded(d, f.fracPlaces);
  std::string whole = scaled.substr(0, scaled.size() - f.fracPlaces);
  const std::string fraction = scaled.substr(scaled.size() - f.fracPlaces);
  // The sign is decided after rounding, so -.001 at two places shows no minus.
  const bool negative = d.negative && scaled.find_first_not_of('0') != std::string::npos;
  // Reads whole and negative anew at each call, so it reflects the dropped 0. With "#.##", -.5
  // first gives "-0.50", five characters for four places, and then "-.50".
  const auto body = [&] { return (negative ? "-" : "") + whole + (f.point ? "." + fraction : ""); };
  // A lone 0 before the point gives way when there is no place for it.
  if (whole == "0" && f.point && (f.intPlaces == 0 || static_cast<int>(body().size()) > f.Width()))
    whole.clear();
  std::string text = body();
  const int width = f.Width();
  // Too wide a number keeps its digits: 123.4 in "##.#" becomes "%123.4".
  if (static_cast<int>(text.size()) > width)
    text.insert(0, "%");
  else
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return std::string(f.prefix) + text + std::string(f.suffix);
}

// Works from the integer's own text, so all its digits survive, and the smallest int needs no
// negation. The point is taken before trailing zeros go: 1200 becomes "12" with point 4.
Decimal IntDecimal(int value) {
  Decimal d;
  if (value == 0) return d;
  d.negative = value < 0;
  d.digits = std::to_string(value);
  if (d.negative) d.digits.erase(0, 1);
  d.point = static_cast<int>(d.digits.size());
  while (d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Ignores the sign of the power; RoundTo multiplies or divides instead, because a factor such as
// .01 has no exact binary form.
double PowerOfTen(int power) {
  double f = 1.0;
  for (int i = 0; i < std::abs(power); ++i) f *= 10.0;
  return f;
}

// The digits of a value held as a single. A double beyond the range of a single keeps its own
// magnitude at seven digits rather than becoming an infinity that would read as nothing.
Decimal SingleDecimal(double value) {
  // NaN and infinities fail this test and reach the second call, which yields no digits.
  if (std::fabs(value) <= std::numeric_limits<float>::max())
    return ToDecimal(static_cast<float>(value), kSingleDigits);
  return ToDecimal(value, kSingleDigits);
}

// The value taken to 15 significant digits: drops the binary noise of a decimal product.
double ToFifteenDigits(double value) {
  if (value == 0.0 || !std::isfinite(value)) return value;
  char buf[64];
  // Precision 14 counts only the digits after the point, which makes 15 in all.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  double out = value;
  std::from_chars(buf, res.ptr, out);
  return out;
}

}  // namespace

std::string NumberText(float value) {
  return DecimalText(ToDecimal(value, kSingleDigits), kSingleDigits, 'E');
}

std::string NumberText(double value) {
  return DecimalText(ToDecimal(value, kDoubleDigits), kDoubleDigits, 'D');
}

std::string NumberText(int value) { return (value < 0 ? "" : " ") + std::to_string(value); }

std::string PrintNumber(float value) { return NumberText(value) + " "; }
std::string PrintNumber(double value) { return NumberText(value) + " "; }
std::string PrintNumber(int value) { return NumberText(value) + " "; }

std::string FormatUsing(std::string_view format, float value) {
  return FormatDecimal(format, ToDecimal(value, kSingleDigits));
}

std::string FormatUsing(std::string_view format, double value) {
  return FormatDecimal(format, ToDecimal(value, kDoubleDigits));
}

std::string FormatUsing(std::string_view format, int value) {
  return FormatDecimal(format, IntDecimal(value));
}

// To cents, 1.005 * 100 comes out just under 100.5; the 15 digits restore 100.5 and the result is
// 1.01. A negative half moves up, so -2.5 at power 0 gives -2, where FormatUsing gives -3.
double RoundTo(double value, int power) {
  const double f = PowerOfTen(power);
  const double quotient = ToFifteenDigits(power < 0 ? value * f : value / f);
  const double whole = std::floor(quotient + 0.5);
  return power < 0 ? whole / f : whole * f;
}

std::string FixedDecimals(float value, int places) {
  places = std::max(places, 0);
  const Decimal d = SingleDecimal(RoundTo(value, -places));
  std::string fraction = FractionDigits(d);
  // The larger size is taken so that resize adds zeros without cutting digits: fraction "5" at two
  // places becomes "50".
  fraction.resize(std::max(fraction.size(), static_cast<std::size_t>(places)), '0');
  // Zero has no digits and needs its own "0"; a value such as .5 gets an empty whole part.
  const std::string whole = d.digits.empty() ? "0" : IntegerDigits(d);
  return (d.negative ? "-" : " ") + whole + (places > 0 ? "." + fraction : "");
}

std::string FormatMoney(double value) {
  // Seven significant digits limit the cents of large amounts: 1234567.89 gives " $1234568.00".
  const Decimal d = SingleDecimal(RoundTo(value, -2));
  std::string fraction = FractionDigits(d);
  fraction.resize(std::max<std::size_t>(fraction.size(), 2), '0');
  const std::string whole = d.digits.empty() ? "0" : IntegerDigits(d);
  return std::string(" $") + (d.negative ? "-" : "") + whole + "." + fraction;
}

double RoundHalfEven(double value) {
  const double below = std::floor(value);
  const double diff = value - below;
  if (diff > 0.5) return below + 1.0;
  if (diff < 0.5) return below;
  // Works below zero as well: -2.5 has floor -3, which is odd, so the result is -2.
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

int NearestWhole(double value) {
  const double r = RoundHalfEven(value);
  // NaN has to be caught before the cast, since clamp does not remove it; infinities are brought
  // to the ends of the int range.
  if (std::isnan(r)) return 0;
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(r, lo, hi));
}

double ParseNumber(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
  std::string clean;
  std::size_t i = 0;
  // Copies a run of digits to clean, moves the shared index i past it and returns its length.
  const auto digits = [&] {
    std::size_t count = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++count) clean.push_back(s[i]);
    return count;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    clean.push_back(s[i++]);
    mantissa += digits();
  }
  // A sign or point without digits is no number.
  if (mantissa == 0) return 0.0;
  if (i + 1 < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    // Kept so that an exponent without digits can be undone: "5EX" reads as 5. The letter D is
    // stored as e, the form from_chars reads.
    const std::string beforeExponent = clean;
    clean.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
    if (digits() == 0) clean = beforeExponent;
  }
  double value = 0.0;
  const char* first = clean.data() + (clean.front() == '+' ? 1 : 0);
  const auto res = std::from_chars(first, clean.data() + clean.size(), value);
  // from_chars leaves value untouched when out of range, so the result is chosen here: 1E-999
  // gives 0, 1E999 infinity with the sign of the number.
  if (res.ec == std::errc::result_out_of_range)
    return clean.find("e-") != std::string::npos ? 0.0
                                                 : (clean.front() == '-' ? -HUGE_VAL : HUGE_VAL);
  return value;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "ui/typed_amount.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "ui/numtext.h"

namespace gv {
namespace {

// Turns what was typed into a money or count field into a number, or into nothing when it breaks
// the field's rule. ReadMoney drops blanks, takes sign and dollar sign off the front, splits at
// the first point and has Dollars check the whole part. Only then does ParseNumber see the digits:
// it stops quietly at a character that does not fit, so the refusing has to be done before it.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string WithoutBlanks(std::string_view typed) {
  std::string text;
  for (const char c : typed)
    if (c != ' ') text.push_back(c);
  return text;
}

// Whole dollars: digits, or groups of three after the first 1 to 3 digits, split by commas.
std::optional<std::string> Dollars(std::string_view text) {
  if (text.find(',') == std::string_view::npos) {
    for (const char c : text)
      if (!IsDigit(c)) return std::nullopt;
    return std::string(text);
  }
  std::string digits;
  std::size_t group = 0;
  bool first = true;
  for (const char c : text) {
    if (c == ',') {
      // "1,500" passes with a first group of 1 and a last of 3; "1500,000" fails here with a first
      // group of 4.
      if ((first && (group == 0 || group > 3)) || (!first && group != 3)) return std::nullopt;
      first = false;
      group = 0;
    } else if (IsDigit(c)) {
      digits.push_back(c);
      ++group;
    } else {
      return std::nullopt;
    }
  }
  // No comma closes the last group, so it is checked here: "1,50" ends with 2 digits and is
  // refused.
  if (group != 3) return std::nullopt;
  return digits;
}

}  // namespace

std::optional<double> ReadMoney(std::string_view typed, MoneySign sign) {
  std::string text = WithoutBlanks(typed);
  bool negative = false;
  auto takeSign = [&] {
    if (!text.empty() && text.front() == '-' && sign == MoneySign::kMayBeNegative) {
      negative = true;
      text.erase(0, 1);
      return true;
    }
    return false;
  };
  const bool signFirst = takeSign();
  if (!text.empty() && text.front() == '$') text.erase(0, 1);
  // A second try only when no sign stood before the "$"; in "-$-5" the second minus stays and
  // Dollars refuses it.
  if (!signFirst) takeSign();
  // A lone "$" reads 0 like an empty field, but a sign without digits is refused.
  if (text.empty()) return negative ? std::nullopt : std::optional<double>(0.0);
  const std::size_t point = text.find('.');
  const std::string_view whole = std::string_view(text).substr(0, point);
  const std::string cents = point == std::string::npos ? "" : text.substr(point + 1);
  const std::optional<std::string> dollars = Dollars(whole);
  if (!dollars || cents.size() > 2) return std::nullopt;
  for (const char c : cents)
    if (!IsDigit(c)) return std::nullopt;
  // A lone point is refused, while ".5" and "5." pass.
  if (dollars->empty() && cents.empty()) return std::nullopt;
  const double value = ParseNumber(*dollars + "." + cents);
  if (!std::isfinite(value) || value > std::numeric_limits<float>::max()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<int> ReadCount(std::string_view typed) {
  const std::string text = WithoutBlanks(typed);
  // Nine digits reach 999999999 at most, which fits an int, so stoi cannot overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (const char c : text)
    if (!IsDigit(c)) return std::nullopt;
  return std::stoi(text);
}

std::string NotAnAmountLine(std::string_view typed) {
  return "\"" + std::string(typed) + "\" Is Not An Amount";
}

}  // namespace gv

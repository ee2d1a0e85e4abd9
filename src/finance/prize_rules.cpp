// SPDX-License-Identifier: MIT
#include "finance/prize_rules.h"

#include <cctype>

#include "roster/charge_fee.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

// Pure arithmetic and text rules without screen or file access. Typed text is stripped, checked
// for form and only then parsed; an empty optional tells the caller to refuse the entry or the
// result.
bool IsDecimalNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  int digits = 0, points = 0;
  for (const char c : text) {
    if (c == '.') {
      ++points;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      ++digits;
    } else {
      return false;
    }
  }
  // Needing a digit refuses a lone sign or point, while "5." and ".5" pass.
  return points <= 1 && digits > 0;
}

}  // namespace

std::optional<double> PaymentAmount(std::string_view typed) {
  const std::string text = RemoveChars(typed, "$ ");
  if (text.empty()) return 0.0;
  if (!IsDecimalNumber(text)) return std::nullopt;
  return ParseNumber(text);
}

std::optional<std::string> AmountDueAfterPayment(std::string_view amountDue, double payment) {
  // A negative payment raises the debt: 25 less -10 leaves 35.
  return AmountDueText(ParseNumber(amountDue) - payment, DueStyle::kMoney);
}

float WeeklyPayoffsRemaining(const LeagueConfig& config, float weeksPaid) {
  return (config.seasonWeeks - weeksPaid) *
         (config.weeklyPay1 + config.weeklyPay2 + config.weeklyPay3);
}

std::array<double, 4> SeasonPrizeShares(double fund) {
  const double first = fund * static_cast<double>(0.4f);
  const double second = fund * static_cast<double>(0.3f);
  const double third = fund * static_cast<double>(0.2f);
  // Taking the remainder, about 10 percent, absorbs the small excess or shortfall of the widened
  // float factors.
  return {first, second, third, fund - (first + second + third)};
}

}  // namespace gv

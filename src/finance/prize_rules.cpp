// SPDX-License-Identifier: MIT
#include "finance/prize_rules.h"

#include "roster/charge_fee.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/typed_amount.h"

namespace gv {

// Plain arithmetic on prize money: typed text and amounts due go through the shared money helpers,
// and no record is read or written here.
std::optional<double> PaymentAmount(std::string_view typed) {
  // A payment may be negative: it corrects one recorded too high.
  return ReadMoney(typed, MoneySign::kMayBeNegative);
}

std::optional<std::string> AmountDueAfterPayment(std::string_view amountDue, double payment) {
  return AmountDueText(ParseNumber(amountDue) - payment, DueStyle::kMoney);
}

float WeeklyPayoffsRemaining(const LeagueConfig& config, float weeksPaid) {
  return (config.seasonWeeks - weeksPaid) *
         (config.weeklyPay1 + config.weeklyPay2 + config.weeklyPay3);
}

std::array<double, 4> SeasonPrizeShares(double fund) {
  // The float factors widen to slightly more than 0.4, 0.3 and 0.2, so the subtraction below lets
  // the fourth share absorb the excess: a fund of 100 gives about 40, 30, 20 and 10.
  const double first = fund * static_cast<double>(0.4f);
  const double second = fund * static_cast<double>(0.3f);
  const double third = fund * static_cast<double>(0.2f);
  return {first, second, third, fund - (first + second + third)};
}

}  // namespace gv

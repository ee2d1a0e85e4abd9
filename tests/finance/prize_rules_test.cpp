// SPDX-License-Identifier: MIT
#include "finance/prize_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/numtext.h"

namespace gv {
namespace {

// Checks the money rules with plain values, without a session or files: reading a typed payment,
// the amount due that a payment leaves, and the sharing of the season's fund. The three tests
// stand alone. A payment left empty or holding just "$" counts as 0, while a lone "-", an exponent
// or letters give no amount.
TEST(PaymentAmount, ReadsAmountsAndRefusesWhatIsNoAmount) {
  const struct {
    const char* typed;
    std::optional<double> amount;
  } cases[] = {
      {"", 0.0},  {"25", 25.0},        {"$12.50", 12.5},        {"1 0", 10.0},
      {".5", .5}, {"-5", -5.0},        {"1O", std::nullopt},    {"1.2.3", std::nullopt},
      {"$", 0.0}, {"-", std::nullopt}, {"1E+30", std::nullopt}, {"abc", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(PaymentAmount(c.typed), c.amount);
  }
}

// The forms are tried from the longest: a blank and two decimals, then without the blank, then the
// shorter number text if it loses no cents. So 25 less 100000 gives "-99975", as "-99975.00" has
// nine characters. When no form fits, there is no value.
TEST(AmountDueAfterPayment, WritesTheMoneyTextWithoutTheDollarOrRefusesWhatNoTextOfEightHolds) {
  const struct {
    const char* due;
    double paid;
    std::optional<std::string> left;
  } cases[] = {
      {" 25", 10, " 15.00"},
      {"00 00 00", 0, " 0.00"},
      {" 10", 25, " -15.00"},  // a credit keeps its sign
      {" 10000", 0.01, " 9999.99"},
      {" 10", 1009.99, " -999.99"},
      {" 12345.7", 0.03, "12345.67"},     // " 12345.67" gives up its blank
      {" 10", 1010, "-1000.00"},          // " -1000.00" too
      {" 25", 100000, "-99975"},          // " -99975.00" fits only in number text
      {" 123456.8", 0.1, "123456.7"},     // two decimals give way to the exact shorter text
      {" 123456.7", 0.05, std::nullopt},  // 123456.65 needs nine characters: never cut
      {"99999999", -1, std::nullopt},     // 100000000 needs nine digits
      {" 25", 0.001, " 25.00"},           // to cents
      {"-99999.9", 0.05, std::nullopt},   // "-99999.95"
      {" 25", 1e300, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.due) + " - " + std::to_string(c.paid));
    const std::optional<std::string> left = AmountDueAfterPayment(c.due, c.paid);
    EXPECT_EQ(left, c.left);
    if (left) {
      EXPECT_LE(left->size(), 8u);
    }
  }
}

TEST(SeasonPrizes, FundAfterTheRemainingWeeksIsSharedFortyThirtyTwentyAndTheRest) {
  LeagueConfig config;
  config.seasonWeeks = 16;
  config.weeklyPay1 = 20;
  config.weeklyPay2 = 10;
  config.weeklyPay3 = 5;
  // The payoffs make 35 a week, here for 16 - 6 weeks. The count of weeks is not held at 0: 18
  // weeks paid give -2 times 35.
  EXPECT_EQ(WeeklyPayoffsRemaining(config, 6), 350.0f);
  EXPECT_EQ(WeeklyPayoffsRemaining(config, 18), -70.0f);  // more weeks paid than the season has

  const auto shares = SeasonPrizeShares(1000.0 - 350.0);
  EXPECT_EQ(FormatMoney(shares[0]), " $260.00");
  EXPECT_EQ(FormatMoney(shares[1]), " $195.00");
  EXPECT_EQ(FormatMoney(shares[2]), " $130.00");
  EXPECT_EQ(FormatMoney(shares[3]), " $65.00");

  // Shares that do not come out in whole cents, such as 40% or 493.828 here, must still add up to
  // the full fund.
  const auto odd = SeasonPrizeShares(1234.57);
  EXPECT_DOUBLE_EQ(odd[0] + odd[1] + odd[2] + odd[3], 1234.57);
}

}  // namespace
}  // namespace gv

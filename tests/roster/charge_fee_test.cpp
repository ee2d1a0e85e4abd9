// SPDX-License-Identifier: MIT
#include "roster/charge_fee.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "free_agent_session.h"
#include "platform/errors.h"
#include "store/record_file.h"

namespace gv::test {
namespace {

class ChargeFeeTest : public FreeAgentSessionTest {};

// The exact value to cents in at most 8 characters, the leading blank given up only when that
// makes it fit; nothing for a value no text of 8 characters holds.
TEST(AmountDueText, TheExactValueInEightCharactersOrNothing) {
  struct Case {
    double value;
    DueStyle style;
    std::optional<std::string> text;
  };
  const auto kNumber = DueStyle::kNumber, kMoney = DueStyle::kMoney;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {25, kNumber, " 25"},
      {0, kNumber, " 0"},
      {-5, kNumber, "-5"},
      {.5, kNumber, " .5"},
      {12.3 + 0.1f, kNumber, " 12.4"},
      {-0.001, kNumber, " 0"},
      {1234567, kNumber, " 1234567"},
      {12345.65, kNumber, "12345.65"},  // " 12345.65" is nine characters
      {97299024, kNumber, "97299024"},
      {97299024 + 5, kNumber, "97299029"},
      {-1234567, kNumber, "-1234567"},
      {99999999.99, kNumber, std::nullopt},
      {97299024.5, kNumber, std::nullopt},
      {-12345678, kNumber, std::nullopt},
      {1e8, kNumber, std::nullopt},
      {1e300, kNumber, std::nullopt},
      {nan, kNumber, std::nullopt},
      {15, kMoney, " 15.00"},
      {-3, kMoney, " -3.00"},
      {.5, kMoney, " .50"},
      {0, kMoney, " 0.00"},
      {12345.67, kMoney, "12345.67"},
      {123456.7, kMoney, "123456.7"},  // the two decimals give way to the exact shorter text
      {-12345.6, kMoney, "-12345.6"},
      {123456.78, kMoney, std::nullopt},
      {-12345.67, kMoney, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AmountDueText(c.value, c.style), c.text)
        << c.value << (c.style == kMoney ? " money" : " number");
}

TEST_F(ChargeFeeTest, BooksTheAmountOnTheTeamAndTheFund) {
  struct Case {
    std::string dueBefore;
    double amount;
    std::string dueAfter;
  };
  const std::vector<Case> cases = {
      {"00 00 00", 25, " 25"},  // as a season close-out leaves it
      {" 25", 10.5, " 35.5"},
      {" 12.3", .1f, " 12.4"},
      {"00 00 00", 0, " 0"},          // nothing charged, the text still rewritten
      {" 5", -10, "-5"},              // a negative fee lowers what is owed
      {"abc", 7, " 7"},               // a text that is no number counts as 0
      {" 12345.6", .05, "12345.65"},  // the blank gives way so that nothing is cut
      {" 9.72994", 97299024 - 9.72994, "97299024"},
  };
  lg.Team(2, [](TeamRecord& t) { t.expenditures = 40; });
  lg.LeagueInfo([](TeamRecord& t) { t.expenditures = 1000; });
  Start();
  double spent = 0, fund = 1000;
  for (const Case& c : cases) {
    TeamRecord team = Team(1);
    team.amountDue = c.dueBefore;
    WriteRecord(s.Mgmt(), 1, team);
    ChargeTeamFee(s, 1, c.amount);
    spent += c.amount;
    fund += c.amount;
    EXPECT_EQ(Team(1).amountDue, c.dueAfter) << c.dueBefore << " + " << c.amount;
    EXPECT_DOUBLE_EQ(Team(1).expenditures, spent) << c.dueBefore << " + " << c.amount;
    EXPECT_DOUBLE_EQ(Team(kLeagueInfoRecord).expenditures, fund);
  }
  // Nothing else moves: the other team, the fund record's other fields, the counters.
  EXPECT_EQ(Team(2), lg.TeamAt(2));
  TeamRecord league = lg.TeamAt(kLeagueInfoRecord);
  league.expenditures = fund;
  EXPECT_EQ(Team(kLeagueInfoRecord), league);
  EXPECT_EQ(Team(kLeagueCountersRecord), lg.TeamAt(kLeagueCountersRecord));
}

// A charge the amount due cannot hold is refused by FeeFits with its message, and ChargeTeamFee
// given it anyway writes nothing at all.
TEST_F(ChargeFeeTest, AChargeThatWouldNotFitIsRefusedAndNothingIsWritten) {
  lg.Team(1, [](TeamRecord& t) { t.amountDue = "99999999"; });
  Start();
  const std::string before = Bytes("Mgmt.dat");
  Keys({' '});  // the refusal
  EXPECT_FALSE(FeeFits(s, 1, 1));
  EXPECT_NE(term.ScreenText().find("Its Amount Due Would Not Fit Its 8 Places"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("Nothing Was Recorded"), std::string::npos);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_THROW(ChargeTeamFee(s, 1, 1), FatalError);
  EXPECT_EQ(Bytes("Mgmt.dat"), before);
  EXPECT_TRUE(FeeFits(s, 1, -1));
  EXPECT_EQ(term.PendingKeys(), 0u);
}

}  // namespace
}  // namespace gv::test

#include "roster/charge_fee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "free_agent_session.h"
#include "store/record_file.h"

namespace gv::test {
namespace {

class ChargeFeeTest : public FreeAgentSessionTest {};

TEST(AmountDueText, NumberTextCutToTheField) {
  struct Case {
    double value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {25, " 25"},
      {0, " 0"},
      {-5, "-5"},
      {.5, " .5"},
      {12.3 + 0.1f, " 12.4"},
      {12345.65, " 12345.6"},
      {-1234567, "-1234567"},
  };
  for (const Case& c : cases) EXPECT_EQ(AmountDueText(c.value), c.text) << c.value;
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
      {" 12345.6", .05, " 12345.6"},  // " 12345.65" does not fit the field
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

}  // namespace
}  // namespace gv::test

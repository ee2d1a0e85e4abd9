// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "free_agent_session.h"
#include "roster/charge_fee.h"
#include "roster/release_from_roster.h"
#include "roster/release_player.h"
#include "roster/roster_view.h"
#include "roster/starters_view.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "support/scripted_terminal.h"
#include "ui/keys.h"

namespace gv::test {
namespace {

// An open place as the release leaves it.
PlayerRecord OpenPlace() {
  PlayerRecord open;
  EmptyPlayerRecord(open);
  ZeroPlayerStats(open);
  return open;
}

class ReleaseTest : public FreeAgentSessionTest {
 protected:
  // Team 1, place 4: a starting QB under contract through `expires`.
  void PutQuarterback(int expires, int extended, float salary) {
    lg.Player(1, 4, [=](PlayerRecord& p) {
      p = MakePlayer("Joe Example", 1, 5);
      p.contractExpires = expires;
      p.contractExtended = extended;
      p.salary = salary;
      p.season.rushYards = 100;
      p.lastWeek.rushYards = 20;
    });
  }
};

TEST_F(ReleaseTest, ReleasePlayerKeepsWhatThePlayerEarnedInRecord32) {
  StatSet before;
  before.passYards = 1000;
  before.sacks = 3;
  before.rushYards = 500;
  lg.Released(1, before).Player(1, 2, [](PlayerRecord& p) {
    p = MakePlayer("Joe Example", 1, 5);
    p.season.passAttempts = 30;
    p.bench.passAttempts = 10;
    p.season.passYards = 300.5f;  // active 250.5: to the even 250
    p.bench.passYards = 50;
    p.season.sacks = 3.5f;  // active 1.5: to the even 2
    p.bench.sacks = 2;
    p.season.rushYards = 10;  // bench beyond season (a manual edit): -20
    p.bench.rushYards = 30;
    p.season.touchdowns = 4;
    p.lastWeek.touchdowns = 1;
  });
  lg.Player(1, 3, MakePlayer("Kept Player", 2, 5));
  Start();

  ReleasePlayer(s, 2);

  const PlayerRecord released = Player(kReleasedPlayersRecord);
  StatSet expected = before;
  expected.passAttempts = 20;
  expected.passYards = 1250;
  expected.sacks = 5;
  expected.rushYards = 480;
  expected.touchdowns = 4;
  EXPECT_EQ(released.name, "released players");
  EXPECT_EQ(released.season, expected);
  EXPECT_EQ(released.bench, StatSet{});
  EXPECT_EQ(Player(2), OpenPlace());
  EXPECT_EQ(Player(3), lg.PlayerAt(1, 3));
  EXPECT_EQ(s.ui.errorContextName, "Release Player");
}

TEST_F(ReleaseTest, ANewRosterFilesRecord32TakesTheName) {
  // A new roster file names record 32 "Released Batters"; the first release renames it.
  PutQuarterback(1992, 0, 0);
  Start();
  ReleasePlayer(s, 4);
  EXPECT_EQ(Player(kReleasedPlayersRecord).name, "released players");
  EXPECT_EQ(Player(kReleasedPlayersRecord).season.rushYards, 100);
}

TEST_F(ReleaseTest, NoToTheQuestionKeepsThePlayerAndEveryFile) {
  PutQuarterback(1992, 0, 10);
  Start();
  const std::string files = LeagueFiles();
  Answer(false, false);
  EXPECT_EQ(ReleaseFromRoster(s, 4), ReleaseOutcome::kKept);
  EXPECT_EQ(LeagueFiles(), files);
  EXPECT_EQ(term.PendingKeys(), 0u);
}

// A released-players record that could not take what the player earned refuses the release
// with a message, before any fee or line is written; the player stays.
TEST_F(ReleaseTest, AReleasedPlayersRecordThatWouldOverflowKeepsThePlayer) {
  PutQuarterback(1992, 0, 10);
  StatSet full;
  full.rushYards = 32700;
  lg.Released(1, full);
  Start();
  const std::string files = LeagueFiles();
  Answer(true, false);
  term.PushKey(' ');  // the refusal
  EXPECT_EQ(ReleaseFromRoster(s, 4), ReleaseOutcome::kKept);
  EXPECT_EQ(LeagueFiles(), files);
  EXPECT_NE(term.ScreenText().find("Released Players Statistics Would Overflow"),
            std::string::npos);
  EXPECT_EQ(term.PendingKeys(), 0u);
}

TEST_F(ReleaseTest, TheQuestionNamesThePlayerAndStartsOnNo) {
  lg.Player(1, 4, MakePlayer("  Joe Example", 1, 5));
  Start();
  term.PushFlushPoint();
  EXPECT_THROW(ReleaseFromRoster(s, 4), KeysExhausted);
  const std::string screen = term.ScreenText();
  EXPECT_NE(screen.find("  Joe Example"), std::string::npos);
  EXPECT_NE(screen.find("Release This Player?"), std::string::npos);
  EXPECT_EQ(s.ui.helpTopic, 30);
  // The bar rests on NO: Enter alone answers NO.
  Answer(false, false);
  EXPECT_EQ(ReleaseFromRoster(s, 4), ReleaseOutcome::kKept);
}

TEST_F(ReleaseTest, AnOrdinaryContractIsReleasedAfterOneQuestion) {
  PutQuarterback(1992, 0, 10);
  Start();
  const std::string mgmt = Bytes("Mgmt.dat");
  Answer(true, false);
  EXPECT_EQ(ReleaseFromRoster(s, 4), ReleaseOutcome::kReleased);
  EXPECT_EQ(term.PendingKeys(), 0u);

  EXPECT_EQ(Player(4), OpenPlace());
  EXPECT_EQ(Player(kReleasedPlayersRecord).season.rushYards, 100);
  EXPECT_EQ(Bytes("Mgmt.dat"), mgmt);  // no fee
  EXPECT_EQ(LoggedLines(), std::vector<std::string>{"Joe Example released by Team 1 09-01"});

  // The place reads as open and the starting position is free again.
  ViewRoster(s);
  EXPECT_EQ(s.roster.rosterLines[4], std::string(24, static_cast<char>(176)));
  ViewStarters(s);
  EXPECT_EQ(s.roster.starterNames[1], "");
  EXPECT_EQ(s.roster.positionByPlace[4], 0);
}

TEST_F(ReleaseTest, AGuaranteedContractShowsItsFeeAndAsksAgain) {
  PutQuarterback(1993, 1, 12.5f);
  Start();
  Answer(true, false);
  term.PushFlushPoint();
  EXPECT_THROW(ReleaseFromRoster(s, 4), KeysExhausted);
  const auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  EXPECT_EQ(term.RowText(11).substr(10, 59),
            blanks(8) + "JOE EXAMPLE is under a guaranteed contract" + blanks(9));
  EXPECT_EQ(term.RowText(12).substr(20, 39),
            blanks(5) + "Before Releasing This Player" + blanks(6));
  EXPECT_EQ(term.RowText(13).substr(20, 39), blanks(6) + "a fee of $25 must be paid>" + blanks(7));
  EXPECT_EQ(term.RowText(10).substr(9, 2), "\xC9\xCD");
  EXPECT_NE(term.ScreenText().find("Release This Player?"), std::string::npos);
  EXPECT_EQ(s.ui.helpTopic, 30);
}

TEST_F(ReleaseTest, DecliningTheFeeChangesNothing) {
  PutQuarterback(1993, 1, 12.5f);
  Start();
  const std::string files = LeagueFiles();
  Answer(true, false);
  Answer(false, false);
  EXPECT_EQ(ReleaseFromRoster(s, 4), ReleaseOutcome::kFeeDeclined);
  EXPECT_EQ(LeagueFiles(), files);
}

TEST_F(ReleaseTest, AcceptingTheFeeChargesItAndReleases) {
  struct Case {
    int expires;
    std::string feeText;
    double fee;
    std::string amountDue;
  };
  const std::vector<Case> cases = {
      {1993, "25", 25, " 25"},
      {1991, "0", 0, " 0"},             // ends this season: a fee of 0, still booked
      {1990, "-12.5", -12.5, "-12.5"},  // ended earlier: the fee lowers the bill
  };
  for (const Case& c : cases) {
    PutQuarterback(c.expires, 1, 12.5f);
    if (data.empty())
      Start();
    else
      Restart();
    Answer(true, false);
    Answer(true, false);
    EXPECT_EQ(ReleaseFromRoster(s, 4), ReleaseOutcome::kReleased) << c.expires;
    EXPECT_EQ(term.PendingKeys(), 0u);
    EXPECT_NE(term.RowText(13).find("a fee of $" + c.feeText + " must be paid>"), std::string::npos)
        << c.expires;
    EXPECT_EQ(Player(4), OpenPlace());
    EXPECT_EQ(Team(1).amountDue, c.amountDue) << c.expires;
    EXPECT_DOUBLE_EQ(Team(1).expenditures, c.fee);
    EXPECT_DOUBLE_EQ(Team(kLeagueInfoRecord).expenditures, c.fee);
    EXPECT_EQ(LoggedLines(), std::vector<std::string>{"Joe Example released by Team 1 09-01"});
  }
}

// A fee of $97,299,024 is kept whole in the 8 characters of the amount due, and the next fee
// adds to it exactly; a fee the amount due cannot hold refuses the release with nothing written.
TEST_F(ReleaseTest, TheAmountDueKeepsABigFeeWholeAndRefusesOneItCannotHold) {
  PutQuarterback(1993, 1, 48649512);  // two more seasons: 97299024
  Start();
  Answer(true, false);
  Answer(true, false);
  EXPECT_EQ(ReleaseFromRoster(s, 4), ReleaseOutcome::kReleased);
  EXPECT_EQ(Team(1).amountDue, "97299024");
  ChargeTeamFee(s, 1, 5);
  EXPECT_EQ(Team(1).amountDue, "97299029");

  PutQuarterback(1993, 1, 48649512);
  Restart();
  TeamRecord owing = Team(1);
  owing.amountDue = " 2700977";  // 2700977 + 97299024 needs nine digits
  WriteRecord(s.Mgmt(), 1, owing);
  const std::string files = LeagueFiles();
  Answer(true, false);
  Answer(true, false);
  Keys({' '});  // the refusal
  EXPECT_EQ(ReleaseFromRoster(s, 4), ReleaseOutcome::kFeeDeclined);
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_NE(term.ScreenText().find("Its Amount Due Would Not Fit Its 8 Places"), std::string::npos);
  EXPECT_EQ(LeagueFiles(), files);
}

// Every write of a release with its fee may fail: the release then ends in the error of the
// failure and every league file is whole, each record old or new, the log in whole lines.
TEST_F(ReleaseTest, EveryFaultEndsInItsErrorAndLeavesWholeRecords) {
  auto calls = std::make_shared<FaultyFileCalls>();
  s.files.UseCalls(calls);
  PutQuarterback(1993, 1, 12.5f);
  FaultTable table(dir.path(), calls);
  table.WholeOrNothing();
  const FaultTableCounts counts = table.Run(
      [&] {
        term.ClearKeys();
        if (data.empty())
          Start();
        else
          Restart();
        Answer(true, false);
        Answer(true, false);
      },
      [&] { ReleaseFromRoster(s, 4); });
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("faulty_runs", counts.runs);
  RecordProperty("crash_points", counts.crashes);
}

}  // namespace
}  // namespace gv::test

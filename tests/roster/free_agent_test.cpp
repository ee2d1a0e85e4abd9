// SPDX-License-Identifier: MIT
#include "roster/free_agent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "free_agent_session.h"
#include "platform/errors.h"
#include "roster/transaction_log.h"
#include "shell/main_menu.h"
#include "store/rollback_journal.h"
#include "support/error_window.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "support/scripted_terminal.h"
#include "ui/colors.h"
#include "ui/keys.h"

namespace gv::test {
namespace {

using namespace gv::key;

class FreeAgentTest : public FreeAgentSessionTest {
 protected:
  // The name, then (auction leagues) the price, then YES to "Is Data Correct".
  void Terms(const std::string& name, const std::string& price = {}) {
    Type(name);
    Keys({kEnter});
    if (!price.empty()) {
      Type(price);
      Keys({kEnter});
    }
    Answer(true, true);
  }
  // Real team `realTeam` from the first column, the QB place, no statistics.
  void Placement(int realTeam = 1) {
    for (int k = 1; k < realTeam; ++k) Keys({kDown});
    Keys({kEnter, kEnter, kEnter});
  }
  void Sign() {
    SignFreeAgent(s);
    EXPECT_EQ(term.PendingKeys(), 0u) << "keys left over";
  }
};

TEST_F(FreeAgentTest, SignsIntoTheFirstOpenPlace) {
  lg.Player(1, 1, MakePlayer("Old Quarterback", 1, 2))
      .Player(1, 2, MakePlayer("Runner", 2, 2))
      .Player(1, 4, MakePlayer("Receiver", 4, 2));
  Start();
  Terms("Joe Example");
  Placement(3);
  Sign();

  PlayerRecord expected;
  EmptyPlayerRecord(expected);
  ZeroPlayerStats(expected);
  expected.name = "Joe Example *";
  expected.realTeam = 3;
  expected.position = 1;
  expected.contractExpires = 1991;
  expected.acquired = "Signed as Free Agent 09-01-1991";
  EXPECT_EQ(Player(3), expected);
  EXPECT_EQ(Player(1).position, kPositionReserve);  // the QB he displaced
  EXPECT_EQ(Player(5), lg.PlayerAt(1, 5));
  EXPECT_EQ(LoggedLines(),
            std::vector<std::string>{"Joe Example * signed as free agent by Team 1 09-01-1991"});
  EXPECT_EQ(s.ui.errorContextName, "Free Agent");
}

// In a league of 32 real teams the chooser's right column runs from 17 to 32.
TEST_F(FreeAgentTest, SignsAPlayerOfARealTeamPast28) {
  lg.RealTeams(32);
  Start();
  Terms("Steve Largent");
  Keys({kRight, kUp, kUp});  // 32, then 31
  Placement();
  Sign();
  EXPECT_EQ(Player(1).name, "Steve Largent *");
  EXPECT_EQ(Player(1).realTeam, 31);
}

TEST_F(FreeAgentTest, TheSigningBoxAsksForTheName) {
  Start();
  EXPECT_THROW(SignFreeAgent(s), KeysExhausted);
  EXPECT_EQ(term.RowText(8).substr(20, 39), std::string(16, ' ') + "Team 1" + std::string(17, ' '));
  EXPECT_EQ(term.RowText(10).substr(20, 15), "Player's Name: ");
  EXPECT_EQ(term.CellAt(7, 18).ch, 201);
  EXPECT_EQ(term.CellAt(14, 62).ch, 188);
  EXPECT_EQ(term.CellAt(10, 21).attr, MakeAttr(color::kLightGrey, color::kBlue, false));
  EXPECT_EQ(term.CellAt(10, 36).ch, 176);  // the empty name field
  EXPECT_EQ(term.RowText(11).find("Purchase Price"), std::string::npos);
  EXPECT_EQ(s.ui.helpTopic, 3);
}

TEST_F(FreeAgentTest, AnAuctionShowsPriceFeeAndTotalBeforeTheQuestion) {
  lg.Config([](LeagueConfig& c) {
    c.leagueType = kAuctionLeague;
    c.signingFee = 2.5f;
  });
  Start();
  Type("Joe Example");
  Keys({kEnter});
  Type("$ 15");
  Keys({kEnter});
  term.PushFlushPoint();
  EXPECT_THROW(SignFreeAgent(s), KeysExhausted);
  // The field starts on the label's last blank.
  EXPECT_EQ(term.RowText(11).substr(20, 22), "Purchase Price * :$ 15");
  EXPECT_EQ(term.RowText(13).substr(20, 41), "* Input purchase price before league fees");
  EXPECT_EQ(term.RowText(16).substr(11, 21), "Purchase Price    :15");
  EXPECT_EQ(term.RowText(17).substr(11, 24), "League Signing Fee: 2.50");
  EXPECT_EQ(term.RowText(18).substr(11, 24), "Total Amount Due  : 17.5");
  EXPECT_EQ(term.CellAt(15, 10).ch, 213);
  EXPECT_NE(term.ScreenText().find("Is Data Correct"), std::string::npos);
  EXPECT_EQ(s.ui.helpTopic, 0);
}

// A signing price that is no amount, or a negative one, is refused with the signal and what is
// allowed, and asked again; nothing is offered for confirmation.
TEST_F(FreeAgentTest, ASigningPriceThatIsNoAmountIsAskedAgain) {
  lg.Config([](LeagueConfig& c) { c.leagueType = kAuctionLeague; });
  Start();
  for (const char* price : {"-20", "$1,5", "ab"}) {
    SCOPED_TRACE(price);
    Type("Joe Example");
    Keys({kEnter});
    Type(price);
    Keys({kEnter});
    const int beeps = term.beeps();
    EXPECT_THROW(SignFreeAgent(s), KeysExhausted);
    EXPECT_NE(term.ScreenText().find("\"" + std::string(price) + "\" Is Not An Amount"),
              std::string::npos);
    EXPECT_NE(term.ScreenText().find("Type Dollars And Cents, Like 25.50"), std::string::npos);
    EXPECT_EQ(term.ScreenText().find("Is Data Correct"), std::string::npos);
    EXPECT_EQ(term.beeps() - beeps, 1);
    Restart();
  }
}

TEST_F(FreeAgentTest, WhatTheTeamIsChargedByLeagueType) {
  struct Case {
    int leagueType;
    float signingFee;
    std::string price;
    float salary;
    std::string amountDue;
    double charged;
  };
  const std::vector<Case> cases = {
      {kDraftLeague, 25, "", 0, " 0", 0},  // nothing charged, the text still rewritten
      {kDraftFeeLeague, 25, "", 0, " 25", 25},
      {kAuctionLeague, 2.5f, "$15", 15, " 17.5", 17.5},
      {kAuctionLeague, 0, "0", 0, " 0", 0},
  };
  lg.LeagueInfo([](TeamRecord& t) { t.expenditures = 100; });
  Start();
  for (const Case& c : cases) {
    s.config.leagueType = c.leagueType;
    s.config.signingFee = c.signingFee;
    Terms("Joe Example", c.price);
    Placement();
    Sign();
    EXPECT_FLOAT_EQ(Player(1).salary, c.salary) << c.leagueType << " " << c.price;
    EXPECT_EQ(Team(1).amountDue, c.amountDue) << c.leagueType << " " << c.price;
    EXPECT_DOUBLE_EQ(Team(1).expenditures, c.charged);
    EXPECT_DOUBLE_EQ(Team(kLeagueInfoRecord).expenditures, 100 + c.charged);
    EXPECT_EQ(Team(2), lg.TeamAt(2));
    Restart();
  }
}

TEST_F(FreeAgentTest, NoToTheQuestionChangesNoFile) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kDraftFeeLeague;
      c.signingFee = 25;
    }).Player(1, 1, MakePlayer("Old Quarterback", 1, 2));
  Start();
  const std::string files = LeagueFiles();
  Type("Joe Example");
  Keys({kEnter});
  Answer(false, true);
  Sign();
  EXPECT_EQ(LeagueFiles(), files);
}

TEST_F(FreeAgentTest, TheLastOpenPlaceFillsAndThenTheRosterIsFull) {
  lg.Config([](LeagueConfig& c) { c.rosterSize = 3; })
      .Player(1, 1, MakePlayer("First", 1, 2))
      .Player(1, 2, MakePlayer("Second", 2, 2));
  Start();
  Terms("Third");
  Placement();
  Sign();
  EXPECT_EQ(Player(3).name, "Third *");

  // Place 4 is open, but beyond the roster size.
  const std::string files = LeagueFiles();
  Keys({kEnter});
  Sign();
  EXPECT_EQ(LeagueFiles(), files);
  EXPECT_EQ(term.RowText(11).substr(46, 6), "Team 1");
  EXPECT_EQ(term.RowText(12).substr(46, 11), "Roster Full");
  EXPECT_EQ(term.RowText(14).substr(46, 13), "Press Any Key");
  EXPECT_EQ(term.CellAt(10, 45).ch, 213);
}

TEST_F(FreeAgentTest, TheMarkIsCutToTheNameField) {
  struct Case {
    std::string typed, stored, logged;
  };
  const std::vector<Case> cases = {
      {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR *", "ABCDEFGHIJKLMNOPQR *"},
      {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRS"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
      {"", " *", " *"},  // an empty name is taken: the mark alone
  };
  Start();
  std::vector<std::string> logged;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    Terms(cases[k].typed);
    Placement();
    Sign();
    EXPECT_EQ(Player(static_cast<int>(k) + 1).name, cases[k].stored) << cases[k].typed;
    logged.push_back(cases[k].logged + " signed as free agent by Team 1 09-01-1991");
  }
  EXPECT_EQ(LoggedLines(), logged);
}

TEST_F(FreeAgentTest, StatisticsToDateCountForNeitherSetOfHisNewTeam) {
  Start();
  Terms("Joe Example");
  Keys({kEnter, kEnter});  // real team 1, QB
  // Passing: an attempts figure the record cannot hold is refused, then corrected.
  Keys({kDown, kEnter});
  for (const char* text : {"9E9", "5", "99.5", "1", ""}) {
    if (*text != '\0') {
      Keys({kCtrlY});
      Type(text);
    }
    Keys({kEnter});
  }
  Answer(true, true);
  Keys({kEnter, kCtrlY});  // past the refusal, on the attempts field again
  Type("10.5");
  Keys({kEnter, kEnter, kEnter, kEnter, kEnter});
  Answer(true, true);
  // Defensive: sacks 1.5 and one touchdown.
  Keys({kDown, kDown, kDown, kDown, kEnter, kCtrlY});
  Type("1.5");
  Keys({kEnter, kEnter, kCtrlY});
  Type("1");
  Keys({kEnter});
  Answer(true, true);
  Keys({kEnter});  // FINISHED WITH THIS PLAYER
  Sign();

  StatSet expected;
  expected.passAttempts = 10;  // 10.5 to the even neighbour
  expected.passCompletions = 5;
  expected.passYards = 99.5f;
  expected.passTouchdowns = 1;
  expected.sacks = 1.5f;
  expected.touchdowns = 1;
  const PlayerRecord signed_ = Player(1);
  EXPECT_EQ(signed_.season, expected);
  EXPECT_EQ(signed_.bench, expected);
  EXPECT_EQ(signed_.lastWeek, StatSet{});
  EXPECT_GE(term.beeps(), 1);
}

TEST_F(FreeAgentTest, TheMainMenuCommandRunsTheSigning) {
  lg.Config([](LeagueConfig& c) { c.rosterSize = 1; }).Player(1, 1, MakePlayer("First", 1, 2));
  Start();
  Keys({kEnter});
  EXPECT_TRUE(RunCommand(s, 8));
  EXPECT_EQ(term.RowText(12).substr(46, 11), "Roster Full");
  EXPECT_EQ(s.selectedTeam, 1);
}

// What the signing would leave the team owing must fit its amount due: otherwise the signing is
// refused right after "Is Data Correct", before the real team or anything else is asked.
TEST_F(FreeAgentTest, ASigningTheAmountDueCannotHoldIsRefusedBeforeAnythingIsWritten) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kAuctionLeague;
      c.signingFee = 25;
    }).Team(1, [](TeamRecord& t) { t.amountDue = "99999000"; });
  Start();
  const std::string files = LeagueFiles();
  Terms("Joe Example", "9999");  // 99999000 + 9999 + 25: beyond what any amount holds
  Keys({' '});                   // the refusal
  Sign();
  EXPECT_NE(term.ScreenText().find("Nothing Was Recorded"), std::string::npos);
  EXPECT_EQ(LeagueFiles(), files);

  Terms("Joe Example", "975");  // 99999000 + 975 + 25 = 100000000: nine digits
  Keys({' '});
  Sign();
  EXPECT_EQ(LeagueFiles(), files);

  Terms("Joe Example", "974");
  Placement();
  Sign();
  EXPECT_EQ(Team(1).amountDue, "99999999");
}

// Every write of a signing with its fee may fail: the signing then ends in the error of the
// failure and every league file is whole, each record old or new, the log in whole lines.
TEST_F(FreeAgentTest, EveryFaultEndsInItsErrorAndLeavesWholeRecords) {
  auto calls = std::make_shared<FaultyFileCalls>();
  s.files.UseCalls(calls);
  lg.Config([](LeagueConfig& c) {
    c.leagueType = kAuctionLeague;
    c.signingFee = 2.5f;
  });
  lg.LeagueInfo([](TeamRecord& t) { t.expenditures = 100; });
  lg.Team(2, [](TeamRecord& t) { t.expenditures = 100; });  // the fund is what team 2 was charged
  lg.Player(1, 1, MakePlayer("Old Quarterback", 1, 2));
  FaultTable table(dir.path(), calls);
  table.WholeOrNothing();
  const FaultTableCounts counts = table.Run(
      [&] {
        term.ClearKeys();
        if (data.empty())
          Start();
        else
          Restart();
        Terms("Joe Example", "15");
        Placement(3);
      },
      [&] { SignFreeAgent(s); });
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("faulty_runs", counts.runs);
  RecordProperty("crash_points", counts.crashes);
}

// A full disk or a read-only league file during a signing ends in the fatal-error window of its
// error, and the league is as it was: no player placed, nothing charged, nothing logged.
TEST_F(FreeAgentTest, AFullDiskOrAReadOnlyFileShowsTheErrorWindowAndLeavesTheLeagueAsItWas) {
  struct Case {
    const char* what;
    int number;
    std::string readOnly;  // a file that may not be written, or none (the disk full)
  };
  const std::vector<Case> cases = {
      {"disk full", err::kDiskFull, ""},
      {"Mgmt.dat read-only", err::kPermissionDenied, "Mgmt.dat"},
      {"team1.dat read-only", err::kPermissionDenied, "team1.dat"},
      {"transact.dat read-only", err::kPermissionDenied, std::string(kTransactionLogName)}};
  auto calls = std::make_shared<FaultyFileCalls>();
  s.files.UseCalls(calls);
  lg.Config([](LeagueConfig& c) {
    c.leagueType = kAuctionLeague;
    c.signingFee = 2.5f;
  });
  lg.Player(1, 1, MakePlayer("Old Quarterback", 1, 2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    term.ClearKeys();
    calls->Reset();
    if (data.empty())
      Start();
    else
      Restart();
    CreateTransactionLog(s.files);
    const std::string before = LeagueFiles();
    if (c.readOnly.empty()) {
      calls->FillDisk(1);
    } else {
      calls->ReadOnly(data / c.readOnly);
      // Opened again as start-up opens them.
      s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
      s.CloseRoster();
      s.OpenRoster(1);
    }
    Terms("Joe Example", "15");
    Placement(3);
    EXPECT_EQ(ErrorWindowOf(s, term, [&] { SignFreeAgent(s); }), c.number);
    EXPECT_TRUE(LeagueFiles() == before);
    calls->Reset();
    EXPECT_FALSE(RollBackUnfinished(s.files));  // the next start-up finds nothing to undo
    EXPECT_TRUE(LeagueFiles() == before);
  }
}

}  // namespace
}  // namespace gv::test

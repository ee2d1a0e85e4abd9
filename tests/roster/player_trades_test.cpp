// SPDX-License-Identifier: MIT
#include "roster/player_trades.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "free_agent_session.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "roster/count_roster.h"
#include "roster/transaction_log.h"
#include "store/league_config.h"
#include "store/rollback_journal.h"
#include "store/roster_file.h"
#include "support/error_window.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "ui/keys.h"
#include "ui/numtext.h"

namespace gv::test {
namespace {

using namespace gv::key;

// A player with figures in every set, so a test sees which of them travel and which are reset.
PlayerRecord Veteran(const std::string& name, int position) {
  PlayerRecord p = MakePlayer(name, position, 3);
  p.salary = 12.5f;
  p.contractExpires = 1993;
  p.acquired = "Drafted";
  p.season.rushYards = 300;
  p.season.touchdowns = 4;
  p.season.passYards = 120.5f;
  p.bench.rushYards = 100;
  p.bench.touchdowns = 1;
  p.lastWeek.rushYards = 40;
  return p;
}

class PlayerTradesTest : public FreeAgentSessionTest {
 protected:
  PlayerTradesTest() { lg.Teams(3); }

  // Marks the places (ascending, 1 to 15) of the roster shown, then Esc.
  void Mark(const std::vector<int>& places) {
    int bar = 1;
    for (int place : places) {
      for (; bar < place; ++bar) Keys({kDown});
      Keys({kEnter});
    }
    Keys({kEsc});
  }
  void Confirm(bool yes = true) { Answer(yes, true); }
  void Partner(int team) {
    for (int k = 1; k < team; ++k) Keys({kDown});
    Keys({kEnter});
  }
  // The partner marked nobody: NO to cancelling the trade makes it a gift.
  void Gift() { Answer(false, true); }
  // Side 1 gives `given`, team `partner` gives `taken`, both lists confirmed.
  void Propose(const std::vector<int>& given, int partner, const std::vector<int>& taken) {
    Mark(given);
    Confirm();
    Partner(partner);
    Mark(taken);
    if (taken.empty()) Gift();
    Confirm();
  }
  void Trade() {
    PlayerTrades(s);
    EXPECT_EQ(term.PendingKeys(), 0u) << "keys left over";
  }
  PlayerRecord PlayerOf(int team, int place) const { return ReadPlayerRecord(data, team, place); }
  bool TradeFilesLeft() const {
    return !s.files.MatchingFiles(data.string(), "traded*.tmp").empty();
  }
  // Every file of the data directory by name, with its bytes.
  std::map<std::string, std::string> AllFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data))
      files[entry.path().filename().string()] = Bytes(entry.path().filename().string());
    return files;
  }
  std::string RosterAndTeamFiles() const {
    return Bytes(TeamFileName(1)) + "|" + Bytes(TeamFileName(2)) + "|" + Bytes(TeamFileName(3)) +
           "|" + Bytes("Mgmt.dat") + "|" + Bytes(kTransactionLogName);
  }
};

TEST_F(PlayerTradesTest, PlayersChangeRostersAsReservesAndEveryMoveIsLogged) {
  lg.Player(1, 1, MakePlayer("Stays Home", 1, 2))
      .Player(1, 2, Veteran("Barry Runner", 2))
      .Player(1, 5, MakePlayer("Sam Kicker", 12, 4))
      .Player(2, 1, Veteran("Jerry Catcher", 4))
      .Player(2, 2, MakePlayer("Partner Keeps", 5, 1));
  Start();
  Propose({2, 5}, 2, {1});
  Trade();

  PlayerRecord expected = Veteran("Jerry Catcher", 4);
  expected.position = kPositionReserve;
  expected.bench = expected.season;
  expected.acquired = "trade with Team 2";
  EXPECT_EQ(PlayerOf(1, 2), expected);  // the first place emptied
  EXPECT_TRUE(IsOpenPlace(PlayerOf(1, 5)));
  EXPECT_EQ(PlayerOf(1, 1), lg.PlayerAt(1, 1));

  expected = Veteran("Barry Runner", 2);
  expected.position = kPositionReserve;
  expected.bench = expected.season;
  expected.acquired = "trade with Team 1";
  EXPECT_EQ(PlayerOf(2, 1), expected);
  EXPECT_EQ(PlayerOf(2, 2), lg.PlayerAt(2, 2));
  EXPECT_EQ(PlayerOf(2, 3).name, "Sam Kicker");
  EXPECT_EQ(PlayerOf(2, 3).acquired, "trade with Team 1");

  // What the players gave away earned stays with the teams they left.
  EXPECT_EQ(PlayerOf(1, kReleasedPlayersRecord).season.rushYards, 200);
  EXPECT_EQ(PlayerOf(1, kReleasedPlayersRecord).season.touchdowns, 3);
  EXPECT_FLOAT_EQ(PlayerOf(1, kReleasedPlayersRecord).season.passYards, 120);  // 120.5 to even
  EXPECT_EQ(PlayerOf(2, kReleasedPlayersRecord).season.rushYards, 200);

  EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"Jerry Catcher traded by Team 2 to Team 1",
                                                     "Barry Runner traded by Team 1 to Team 2",
                                                     "Sam Kicker traded by Team 1 to Team 2"}));
  EXPECT_EQ(Team(1), lg.TeamAt(1));  // a league without fees books nothing
  EXPECT_EQ(Team(2), lg.TeamAt(2));
  EXPECT_EQ(Team(kLeagueInfoRecord), lg.TeamAt(kLeagueInfoRecord));
  EXPECT_FALSE(TradeFilesLeft());
  EXPECT_EQ(s.selectedTeam, 1);
  EXPECT_EQ(s.rosterFileTeam, 1);
  EXPECT_EQ(s.ui.errorContextName, "Player Trades");
}

TEST_F(PlayerTradesTest, MarkingNobodyEndsTheTradeUntouched) {
  lg.Player(1, 1, MakePlayer("Stays Home", 1, 2));
  Start();
  CreateTransactionLog(s.files);
  const std::string before = RosterAndTeamFiles();
  Mark({});
  Trade();
  EXPECT_EQ(RosterAndTeamFiles(), before);
  EXPECT_FALSE(TradeFilesLeft());
  EXPECT_EQ(s.selectedTeam, 1);
  EXPECT_EQ(s.rosterFileTeam, 1);
}

// A league of one team has no partner: the command is refused at once, with nothing opened or
// written (not even the transaction log).
TEST_F(PlayerTradesTest, ALeagueOfOneTeamIsRefusedAtOnce) {
  lg.Teams(1).Player(1, 1, MakePlayer("Alone", 1, 2));
  Start();
  const auto before = AllFiles();
  Keys({' '});  // the message
  Trade();
  EXPECT_NE(term.ScreenText().find("There Is No Other Team"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("In The League To Trade With"), std::string::npos);
  EXPECT_EQ(AllFiles(), before);
  EXPECT_EQ(s.selectedTeam, 1);
}

// Esc at the partner list, or leaving the partner's marking with nobody marked and taking the
// question's YES, cancels the whole trade: every file as it was, the proposing team selected.
TEST_F(PlayerTradesTest, EscAtThePartnerListOrThePartnersMarkingCancelsTheTrade) {
  lg.Player(1, 1, MakePlayer("Mine", 14, 1)).Player(2, 1, MakePlayer("Theirs", 14, 1));
  Start();
  const auto before = AllFiles();

  Mark({1});
  Confirm();
  Keys({kEsc});  // the partner list
  Trade();
  EXPECT_EQ(AllFiles(), before);
  EXPECT_EQ(s.selectedTeam, 1);
  EXPECT_EQ(s.rosterFileTeam, 1);

  Mark({1});
  Confirm();
  Partner(2);
  Mark({});
  EXPECT_THROW(PlayerTrades(s), KeysExhausted);  // the question
  EXPECT_NE(term.ScreenText().find("No Player Marked:"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("Cancel The Trade?"), std::string::npos);
  EXPECT_NE(term.RowText(18).find("\xBA  YES  \xBA"), std::string::npos);  // opens on YES
  Restart();

  const auto fresh = AllFiles();
  Mark({1});
  Confirm();
  Partner(2);
  Mark({});
  Answer(true, true);  // YES: cancel
  Trade();
  EXPECT_EQ(AllFiles(), fresh);
  EXPECT_EQ(s.selectedTeam, 1);
  EXPECT_EQ(s.rosterFileTeam, 1);
}

TEST_F(PlayerTradesTest, TheSelectedPlayersAreListedInTwoColumns) {
  for (int place = 1; place <= 15; ++place)
    lg.Player(1, place, MakePlayer("Player " + std::to_string(place) + "   ", 14, 1));
  Start();
  Mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  EXPECT_THROW(PlayerTrades(s), KeysExhausted);  // waiting at the question

  EXPECT_EQ(term.RowText(4).substr(2, 75),
            std::string(29, ' ') + "SELECTED PLAYERS" + std::string(30, ' '));
  EXPECT_EQ(term.RowText(5).substr(3, 9), "Player 1 ");
  EXPECT_EQ(term.RowText(18).substr(3, 10), "Player 14 ");
  EXPECT_EQ(term.RowText(5).substr(43, 10), "Player 15 ");
  EXPECT_EQ(term.RowText(19).substr(3, 10), std::string(10, ' '));
  EXPECT_EQ(term.CellAt(3, 2).ch, 201);
  EXPECT_EQ(term.CellAt(22, 78).ch, 188);
  EXPECT_EQ(s.ui.helpTopic, 30);
  EXPECT_NE(term.ScreenText().find("Correct?"), std::string::npos);
}

TEST_F(PlayerTradesTest, NoToTheListMarksAgainFromNothing) {
  lg.Player(1, 1, MakePlayer("First Choice", 2, 1))
      .Player(1, 2, MakePlayer("Second Choice", 2, 1))
      .Player(2, 1, MakePlayer("Their Man", 2, 1));
  Start();
  Mark({1});
  Confirm(false);
  Mark({2});  // place 1 starts unmarked again
  Confirm();
  Partner(2);
  Mark({1});
  Confirm();
  Trade();
  EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"Their Man traded by Team 2 to Team 1",
                                                     "Second Choice traded by Team 1 to Team 2"}));
  EXPECT_EQ(PlayerOf(1, 1).name, "First Choice");
  EXPECT_EQ(PlayerOf(1, 2).name, "Their Man");
}

TEST_F(PlayerTradesTest, TheProposingTeamCannotTradeWithItself) {
  lg.Player(1, 1, MakePlayer("Gift", 2, 1));
  Start();
  Mark({1});
  Confirm();
  Partner(1);
  Partner(3);
  Mark({});  // a gift: the partner gives nobody
  Gift();
  Confirm();
  Trade();
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(PlayerOf(3, 1).name, "Gift");
  EXPECT_TRUE(IsOpenPlace(PlayerOf(1, 1)));
  EXPECT_EQ(LoggedLines(), std::vector<std::string>{"Gift traded by Team 1 to Team 3"});
}

TEST_F(PlayerTradesTest, ATradeThatOverfillsARosterIsRefusedAndChangesNothing) {
  struct Case {
    std::vector<int> given;
    std::vector<int> taken;
    std::string team;
  };
  // Both rosters hold three of three places; team 2 also has two players beyond them.
  const std::vector<Case> cases = {
      {{1}, {1, 2}, "Team 1"},
      {{1, 2}, {1}, "Team 2"},
      {{1}, {}, "Team 2"},
  };
  lg.Config([](LeagueConfig& c) { c.rosterSize = 3; });
  for (int place = 1; place <= 3; ++place) {
    lg.Player(1, place, MakePlayer("Mine " + std::to_string(place), 14, 1));
    lg.Player(2, place, MakePlayer("Theirs " + std::to_string(place), 14, 1));
  }
  Start();
  for (const Case& c : cases) {
    CreateTransactionLog(s.files);
    const std::string before = RosterAndTeamFiles();
    Propose(c.given, 2, c.taken);
    term.PushKey('x');  // the key that closes the message
    Trade();
    EXPECT_EQ(RosterAndTeamFiles(), before) << c.team;
    EXPECT_FALSE(TradeFilesLeft());
    EXPECT_EQ(s.selectedTeam, 1);
    EXPECT_EQ(s.rosterFileTeam, 1);
    Restart();
  }
}

TEST_F(PlayerTradesTest, TheOverLimitMessageNamesTheTeam) {
  lg.Config([](LeagueConfig& c) { c.rosterSize = 1; });
  lg.Player(1, 1, MakePlayer("Mine", 14, 1)).Player(2, 1, MakePlayer("Theirs", 14, 1));
  lg.Team(2, [](TeamRecord& t) { t.teamName = "The Partners"; });
  Start();
  Propose({1}, 2, {});
  EXPECT_THROW(PlayerTrades(s), KeysExhausted);  // waiting for the key

  EXPECT_NE(term.RowText(16).find(static_cast<char>(205) + std::string(" ERROR ")),
            std::string::npos);
  EXPECT_EQ(term.RowText(17).substr(20, 40),
            std::string(7, ' ') + "Proposed Trade Would Bring" + std::string(7, ' '));
  EXPECT_EQ(term.RowText(18).substr(20, 40),
            std::string(14, ' ') + "The Partners" + std::string(14, ' '));
  EXPECT_EQ(term.RowText(19).substr(20, 40),
            std::string(9, ' ') + "Over The Player Limit" + std::string(10, ' '));
  EXPECT_EQ(term.RowText(20).substr(20, 40),
            std::string(3, ' ') + "Reduce Roster Before Making Trade" + std::string(4, ' '));
  EXPECT_NE(term.CellAt(16, 19).ch, ' ');  // the window stays clear of the screen's edges
  EXPECT_NE(term.CellAt(21, 62).ch, ' ');
}

TEST_F(PlayerTradesTest, EqualCountsSkipTheSizeCheckEvenAtTheLimit) {
  lg.Config([](LeagueConfig& c) { c.rosterSize = 1; });
  lg.Player(1, 1, MakePlayer("Mine", 14, 1))
      .Player(1, 2, MakePlayer("Extra", 14, 1))
      .Player(2, 1, MakePlayer("Theirs", 14, 1));
  Start();
  Propose({1}, 2, {1});
  Trade();
  EXPECT_EQ(PlayerOf(1, 1).name, "Theirs");
  EXPECT_EQ(PlayerOf(1, 2).name, "Extra");
  EXPECT_EQ(PlayerOf(2, 1).name, "Mine");
}

// A lopsided trade that leaves a roster exactly full is made: only going beyond the size is
// refused.
TEST_F(PlayerTradesTest, ALopsidedTradeThatFillsARosterExactlyIsMade) {
  struct Case {
    int mine, theirs;  // players before the trade
    std::vector<int> given, taken;
  };
  const std::vector<Case> cases = {
      {3, 2, {1, 2}, {1}},  // team 2 ends with 3 of 3
      {2, 3, {1}, {1, 2}},  // team 1 ends with 3 of 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mine);
    lg = FixtureLeague();
    lg.Teams(3).Config([](LeagueConfig& config) { config.rosterSize = 3; });
    for (int place = 1; place <= c.mine; ++place)
      lg.Player(1, place, MakePlayer("Mine " + std::to_string(place), 14, 1));
    for (int place = 1; place <= c.theirs; ++place)
      lg.Player(2, place, MakePlayer("Theirs " + std::to_string(place), 14, 1));
    Start();
    Propose(c.given, 2, c.taken);
    Trade();
    const int moved = static_cast<int>(c.given.size() - c.taken.size());
    EXPECT_EQ(CountRosterPlayers(s, 1), c.mine - moved);
    EXPECT_EQ(CountRosterPlayers(s, 2), c.theirs + moved);
    EXPECT_EQ(std::max(CountRosterPlayers(s, 1), CountRosterPlayers(s, 2)), 3);
    s.CloseRoster();
    s.mgmtFile.reset();
    std::filesystem::remove_all(data);
  }
}

class TradeFeeTest : public PlayerTradesTest {
 protected:
  TradeFeeTest() {
    lg.Config([](LeagueConfig& c) {
      c.leagueType = kDraftFeeLeague;
      c.tradeFee = 2.5f;
    });
    lg.LeagueInfo([](TeamRecord& t) { t.expenditures = 100; });
    lg.Player(1, 1, MakePlayer("Mine", 14, 1))
        .Player(2, 1, MakePlayer("Theirs 1", 14, 1))
        .Player(2, 2, MakePlayer("Theirs 2", 14, 1));
  }
  // One player for two: 3 players at 2.5 each.
  void ProposeOneForTwo() { Propose({1}, 2, {1, 2}); }
  void Share(const std::string& amount) {
    Type(amount);
    Keys({kEnter});
  }
};

TEST_F(TradeFeeTest, TheFeeScreenAsksForThePartnersShare) {
  Start();
  ProposeOneForTwo();
  EXPECT_THROW(PlayerTrades(s), KeysExhausted);
  // 38 characters centred in 59.
  EXPECT_EQ(term.RowText(11).substr(10, 59),
            std::string(10, ' ') + "Total Fees Involved in This Trade $7.5" + std::string(11, ' '));
  EXPECT_EQ(term.RowText(13).substr(10, 29), "Amount to be paid by Team 2  ");
  EXPECT_EQ(term.CellAt(13, 40).ch, 176);  // the empty amount field
  EXPECT_EQ(term.CellAt(10, 10).ch, 201);
  EXPECT_EQ(term.CellAt(16, 70).ch, 188);
  EXPECT_EQ(s.ui.helpTopic, 143);
  EXPECT_TRUE(IsOpenPlace(PlayerOf(1, 2)));  // nothing moves before the fee is settled
  EXPECT_EQ(Team(1), lg.TeamAt(1));
}

TEST_F(TradeFeeTest, TheDistributionIsShownForConfirmation) {
  Start();
  ProposeOneForTwo();
  Share("3");
  EXPECT_THROW(PlayerTrades(s), KeysExhausted);
  EXPECT_EQ(term.RowText(11).substr(20, 39),
            std::string(11, ' ') + "FEE DISTRIBUTION" + std::string(12, ' '));
  EXPECT_EQ(term.RowText(12).substr(21, 13), "Team 1 : 4.5 ");
  EXPECT_EQ(term.RowText(13).substr(21, 13), "Team 2 : 3   ");
  EXPECT_EQ(s.ui.helpTopic, 30);
}

TEST_F(TradeFeeTest, TheFeeIsSplitAsEnteredAndBookedToThePrizeFund) {
  struct Case {
    std::vector<std::string> inputs;  // refused ones first, each with a tune and its message
    float proposing;
    float partner;
  };
  const std::vector<Case> cases = {
      {{"0"}, 7.5f, 0},
      {{"7.5"}, 0, 7.5f},
      {{"9", "-1", "abc", "1,5", "3"}, 4.5f, 3},
      {{"$1.50"}, 6, 1.5f},
  };
  Start();
  for (const Case& c : cases) {
    const int beepsBefore = term.beeps();
    ProposeOneForTwo();
    for (const std::string& amount : c.inputs) {
      Share(amount);
      if (&amount != &c.inputs.back()) Keys({' '});  // the refusal's message
    }
    Confirm();
    Trade();
    const std::string label = c.inputs.back();
    EXPECT_EQ(term.beeps() - beepsBefore, static_cast<int>(c.inputs.size()) - 1) << label;
    EXPECT_FLOAT_EQ(static_cast<float>(Team(1).expenditures), c.proposing) << label;
    EXPECT_FLOAT_EQ(static_cast<float>(Team(2).expenditures), c.partner) << label;
    EXPECT_FLOAT_EQ(static_cast<float>(ParseNumber(Team(1).amountDue)), c.proposing) << label;
    EXPECT_FLOAT_EQ(static_cast<float>(ParseNumber(Team(2).amountDue)), c.partner) << label;
    EXPECT_DOUBLE_EQ(Team(kLeagueInfoRecord).expenditures, 107.5) << label;
    EXPECT_EQ(Team(3), lg.TeamAt(3));
    EXPECT_EQ(PlayerOf(1, 1).name, "Theirs 1") << label;
    Restart();
  }
}

TEST_F(TradeFeeTest, NoToTheDistributionAsksForTheShareAgain) {
  Start();
  ProposeOneForTwo();
  Share("3");
  Confirm(false);
  Share("1");
  Confirm();
  Trade();
  EXPECT_FLOAT_EQ(static_cast<float>(Team(1).expenditures), 6.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(Team(2).expenditures), 1);
  EXPECT_DOUBLE_EQ(Team(kLeagueInfoRecord).expenditures, 107.5);
}

// Esc in the partner's share cancels the trade; so does a share that would not fit a team's
// amount due (with its message): nothing is written either way.
TEST_F(TradeFeeTest, EscAtTheFeeOrAFeeThatCannotBeBookedCancelsTheTrade) {
  lg.Team(2, [](TeamRecord& t) { t.amountDue = "99999999"; });
  Start();
  const auto before = AllFiles();
  ProposeOneForTwo();
  Keys({kEsc});
  Trade();
  EXPECT_EQ(AllFiles(), before);

  ProposeOneForTwo();
  Share("3");
  Confirm();
  Keys({' '});  // the refusal: team 2 would owe 100000002
  Trade();
  EXPECT_EQ(AllFiles(), before);
  EXPECT_GT(term.beeps(), 0);
  EXPECT_EQ(s.selectedTeam, 1);
}

// A released-players record that could not take what a traded player earned refuses the trade
// before its fees are asked for: nothing is written, the program goes on.
TEST_F(TradeFeeTest, AReleasedPlayersRecordThatWouldOverflowRefusesTheTradeFirst) {
  StatSet full;
  full.rushYards = 32767;
  lg.Released(2, full);
  lg.Player(2, 2, [](PlayerRecord& p) { p.season.rushYards = 5; });
  Start();
  const auto before = AllFiles();
  ProposeOneForTwo();
  Keys({' '});  // the refusal
  Trade();
  EXPECT_EQ(AllFiles(), before);
  EXPECT_NE(term.ScreenText().find("Proposed Trade Would Overflow"), std::string::npos);
}

// A full disk or a read-only league file during a trade with fees ends in the fatal-error window
// of its error, and the league is as it was: no fee booked, no player lost or moved.
TEST_F(TradeFeeTest, AFullDiskOrAReadOnlyFileShowsTheErrorWindowAndLeavesTheLeagueAsItWas) {
  struct Case {
    const char* what;
    int number;
    std::string readOnly;  // a file that may not be written, or none (the disk full)
  };
  const std::vector<Case> cases = {{"disk full", err::kDiskFull, ""},
                                   {"Mgmt.dat read-only", err::kPermissionDenied, "Mgmt.dat"},
                                   {"team2.dat read-only", err::kPermissionDenied, "team2.dat"}};
  auto calls = std::make_shared<FaultyFileCalls>();
  s.files.UseCalls(calls);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    term.ClearKeys();
    calls->Reset();
    if (data.empty())
      Start();
    else
      Restart();
    CreateTransactionLog(s.files);
    // The league without the trade's work files, which the exit deletes.
    const auto league = [&] {
      auto files = AllFiles();
      std::erase_if(files, [](const auto& f) { return WildcardMatch("*.tmp", f.first); });
      return files;
    };
    const auto before = league();
    if (c.readOnly.empty()) {
      calls->FillDisk(1);
    } else {
      calls->ReadOnly(data / c.readOnly);
      s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);  // opened again, as at start-up
    }
    ProposeOneForTwo();
    Share("3");
    Confirm();
    EXPECT_EQ(ErrorWindowOf(s, term, [&] { PlayerTrades(s); }), c.number);
    EXPECT_TRUE(league() == before);
    calls->Reset();
    EXPECT_FALSE(RollBackUnfinished(s.files));  // the next start-up finds nothing to undo
    EXPECT_TRUE(league() == before);
  }
}

// Every write of a trade with its fees may fail: the trade then ends in the error of the failure
// and every league file is whole, each record old or new, the log in whole lines.
TEST_F(TradeFeeTest, EveryFaultEndsInItsErrorAndLeavesWholeRecords) {
  lg.Team(3, [](TeamRecord& t) { t.expenditures = 100; });  // the fund is what team 3 was charged
  auto calls = std::make_shared<FaultyFileCalls>();
  s.files.UseCalls(calls);
  FaultTable table(dir.path(), calls);
  table.WholeOrNothing();
  const FaultTableCounts counts = table.Run(
      [&] {
        term.ClearKeys();
        if (data.empty())
          Start();
        else
          Restart();
        CreateTransactionLog(s.files);
        ProposeOneForTwo();
        Share("3");
        Confirm();
      },
      [&] { PlayerTrades(s); });
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("faulty_runs", counts.runs);
  RecordProperty("crash_points", counts.crashes);
}

}  // namespace
}  // namespace gv::test

// SPDX-License-Identifier: MIT
#include "season/end_season.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "shell/startup.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
#include "store/roster_file.h"
#include "support/error_window.h"
#include "support/fake_clock.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/memory_printer.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::MakePlayer;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A player with some statistics and a contract through `expires`.
PlayerRecord Player(const std::string& name, int expires, int guaranteed = 0, float salary = 0) {
  PlayerRecord p = MakePlayer(name, 14, 3);
  p.contractExpires = expires;
  p.contractExtended = guaranteed;
  p.salary = salary;
  p.season.touchdowns = 4;
  p.bench.touchdowns = 1;
  p.lastWeek.touchdowns = 1;
  return p;
}

// A league of two teams closed out in 1991, loaded as start-up loads it.
class EndSeasonTest : public ::testing::Test {
 protected:
  void Load(int leagueType, int teams = 2, bool played = true) {
    lg.Teams(teams).Config([leagueType](LeagueConfig& c) {
      c.leagueType = leagueType;
      c.draftFunds = 100;
    });
    lg.LeagueInfo([this](TeamRecord& r) {
      r.expenditures = fund;
      r.amountDue = "01 02 03";
    });
    // A season under way: something was scored (a closed season is asked for again first).
    StatSet scored;
    scored.touchdowns = 1;
    if (played && teams >= 2 && lg.PlayerAt(2, kReleasedPlayersRecord).season == StatSet{})
      lg.Released(2, scored);
    for (int t = 1; t <= 2; ++t)
      lg.Team(t, [](TeamRecord& r) {
        r.expenditures = 250;
        r.weeklyWinnings = 30;
        r.amountDue = " 45.5";
      });
    data = lg.Write(dir.path());
    test::Enter(s.files, data);
    Open();
  }
  // The league on disk opened as start-up opens it.
  void Open() {
    s.configFile.emplace(s.files, "gvn.cfg", LeagueConfig::kSize);
    s.config = lg.config();
    s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
    FillBuiltInLists(s);
    LoadTeams(s);
    ResetWindowStyles(s.ui);
    s.printer = printer;
    s.selectedTeam = 2;
    s.OpenRoster(2);
  }

  void Keys(std::initializer_list<int> keys) {
    for (int k : keys) term.PushKey(k);
  }
  void Answer(bool yes, bool opensOnNo) {
    term.PushFlushPoint();
    if (yes == opensOnNo) Keys({yes ? key::kLeft : key::kRight});
    Keys({key::kEnter});
  }
  // The warning's YES, the last chance's key and, with money, the prize screen's key and YES to
  // clearing the balances the teams of Load owe.
  void Start(bool prizeScreen) {
    Answer(true, true);
    Keys({' '});
    if (prizeScreen) {
      Keys({' '});
      Answer(true, true);
    }
  }
  // Marks places (ascending, 1 to 15) of the roster shown, then Esc.
  void Mark(const std::vector<int>& places) {
    int bar = 1;
    for (int place : places) {
      for (; bar < place; ++bar) Keys({key::kDown});
      Keys({key::kEnter});
    }
    Keys({key::kEsc});
  }
  // YES to releasing the players the marking left unmarked; the question opens on NO when
  // nobody was marked.
  void ReleaseUnmarked(bool nobodyMarked) { Answer(true, nobodyMarked); }
  static std::vector<int> Places(int from, int to) {
    std::vector<int> places;
    for (int p = from; p <= to; ++p) places.push_back(p);
    return places;
  }
  void Run() {
    EndSeason(s, 1991);
    EXPECT_EQ(term.PendingKeys(), 0u) << "keys left over";
    EXPECT_EQ(s.selectedTeam, 0);
    EXPECT_EQ(s.rosterFileTeam, 0);
  }
  PlayerRecord At(int team, int place) { return test::ReadPlayerRecord(data, team, place); }
  std::string Name(int team, int place) { return Trim(At(team, place).name); }
  TeamRecord TeamAt(int k) { return test::ReadTeamRecord(data, k); }
  std::string Mgmt() { return Bytes(data / "Mgmt.dat"); }
  std::string Rosters() { return Bytes(data / "team1.dat") + Bytes(data / "team2.dat"); }
  std::vector<std::string> List() { return s.files.ReadTextLines("FreeAgnt.tmp"); }
  // Every file of the data directory by name, with its bytes.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(data))
      files[entry.path().filename().string()] = Bytes(entry.path());
    return files;
  }

  // The prize fund; 440 is what the teams of Load were charged less what they won.
  double fund = 1000;
  test::TempDir dir;
  FixtureLeague lg;
  fs::path data;
  test::FlushPointTerminal term;
  FakeClock clock;
  Session s{term, clock};
  std::shared_ptr<MemoryPrinter> printer = std::make_shared<MemoryPrinter>();
};

TEST_F(EndSeasonTest, NoAtTheWarningOrEscAtTheLastChanceChangesNothing) {
  lg.Player(1, 1, Player("Old Timer", 1990));
  Load(kAuctionLeague);
  const std::string mgmt = Mgmt(), rosters = Rosters();
  Answer(false, true);
  Run();
  Answer(true, true);
  Keys({key::kEsc});
  Run();
  EXPECT_EQ(Mgmt(), mgmt);
  EXPECT_EQ(Rosters(), rosters);
  EXPECT_FALSE(s.files.FileExists("FreeAgnt.tmp"));
  EXPECT_EQ(printer->closes, 2);
}

TEST_F(EndSeasonTest, WarningAndLastChanceScreens) {
  Load(kDraftLeague);
  Keys({key::kF1});
  EXPECT_THROW(EndSeason(s, 1991), KeysExhausted);
  EXPECT_EQ(s.ui.helpTopic, 30);
  EXPECT_EQ(Trim(term.RowText(4)),
            "Using the END SEASON option will reset all player statistics to zero");
  const std::string screen = term.ScreenText();
  EXPECT_NE(screen.find("Before you continue you must have a list from each owner of the 12"),
            std::string::npos);
  EXPECT_NE(screen.find("Continue?"), std::string::npos);
}

TEST_F(EndSeasonTest, AnAuctionLeagueShowsThePrizeSharesAndResetsAllMoney) {
  lg.Team(9, [](TeamRecord& r) {
    r.amountDue = " 7";
    r.expenditures = 3;
  });
  Load(kAuctionLeague);
  Answer(true, true);
  Keys({' '});
  EXPECT_THROW(EndSeason(s, 1991), KeysExhausted);
  EXPECT_EQ(term.RowText(7).substr(20, 39),
            std::string(8, ' ') + "PRIZE FUND DISTRIBUTION" + std::string(8, ' '));
  EXPECT_EQ(term.RowText(8).substr(27, 25), "Place         Prize Money");
  const std::vector<std::string> shares{"$ 400.00", "$ 300.00", "$ 200.00", "$ 100.00"};
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(term.RowText(p + 8).substr(29, 2), " " + std::to_string(p));
    EXPECT_EQ(term.RowText(p + 8).substr(44, 8), shares[static_cast<std::size_t>(p - 1)]);
  }
  Start(true);
  Mark({});
  Mark({});
  Run();
  for (int k : {1, 2, 9}) {
    EXPECT_EQ(TeamAt(k).amountDue, "00 00 00") << k;
    EXPECT_EQ(TeamAt(k).expenditures, 0) << k;
    EXPECT_EQ(TeamAt(k).weeklyWinnings, 0) << k;
  }
  EXPECT_EQ(TeamAt(16).expenditures, 0);
  EXPECT_EQ(TeamAt(16).amountDue, "00 00 00");
}

// Unpaid bills and a credit are never cleared unseen: the close-out lists them, asks (opening on
// NO, which changes nothing) and logs every balance it clears.
TEST_F(EndSeasonTest, BalancesAreShownAndLoggedBeforeTheyAreCleared) {
  Load(kAuctionLeague, 3);
  for (const auto& [t, due] :
       std::map<int, std::string>{{1, " 21.5"}, {2, "00 00 00"}, {3, "-71.5"}}) {
    TeamRecord team = ReadRecord<TeamRecord>(s.Mgmt(), t);
    team.amountDue = due;
    WriteRecord(s.Mgmt(), t, team);
  }
  s.currentDate = "12-31-1991";
  const auto before = Files();
  Answer(true, true);
  Keys({' ', ' '});
  term.PushFlushPoint();
  Keys({key::kEnter});
  Run();
  const std::string screen = term.ScreenText();
  EXPECT_NE(screen.find("These Balances Will Be Cleared:"), std::string::npos);
  EXPECT_NE(screen.find(PadRight("Team 1", 30) + "$  21.50"), std::string::npos);
  EXPECT_NE(screen.find(PadRight("Team 3", 30) + "$ -71.50"), std::string::npos);
  EXPECT_EQ(screen.find("Team 2    "), std::string::npos);  // it owes nothing
  EXPECT_NE(screen.find("Clear Them And Go On?"), std::string::npos);
  EXPECT_EQ(s.ui.helpTopic, 109);
  EXPECT_EQ(Files(), before);

  Start(true);
  Mark({});
  Mark({});
  Mark({});
  Run();
  EXPECT_EQ(TeamAt(1).amountDue, "00 00 00");
  EXPECT_EQ(TeamAt(3).amountDue, "00 00 00");
  const std::vector<std::string> log = s.files.ReadTextLines("transact.dat");
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], "Team 1 balance of $21.50 cleared at close-out 12-31");
  EXPECT_EQ(log[2], "Team 3 balance of $-71.50 cleared at close-out 12-31");
}

// Fifteen teams with balances still fit the screen.
TEST_F(EndSeasonTest, FifteenBalancesFitTheQuestion) {
  Load(kDraftFeeLeague, 15);
  for (int t = 3; t <= 15; ++t) {
    TeamRecord team = ReadRecord<TeamRecord>(s.Mgmt(), t);
    team.amountDue = " 45.5";
    WriteRecord(s.Mgmt(), t, team);
  }
  Answer(true, true);
  Keys({' ', ' '});
  term.PushFlushPoint();
  Keys({key::kEnter});
  Run();
  EXPECT_NE(term.ScreenText().find(PadRight("Team 15", 30) + "$  45.50"), std::string::npos);
}

TEST_F(EndSeasonTest, ADraftLeagueKeepsWhatTeamsOweButClearsSpendingAndWinnings) {
  Load(kDraftLeague);
  Start(false);
  Mark({});
  Mark({});
  Run();
  for (int t : {1, 2}) {
    EXPECT_EQ(TeamAt(t).amountDue, " 45.5");
    EXPECT_EQ(TeamAt(t).expenditures, 0);
    EXPECT_EQ(TeamAt(t).weeklyWinnings, 0);
  }
  EXPECT_EQ(TeamAt(16).expenditures, 0);
  EXPECT_EQ(TeamAt(16).amountDue, "00 00 00");
}

TEST_F(EndSeasonTest, ExpiredContractsGoStatisticsAreClearedAndTheUnmarkedAreCut) {
  lg.Player(1, 1, Player("Old Timer", 1991))
      .Player(1, 2, Player("Older Timer", 1989))
      .Player(1, 3, Player("Keeper One", 1992))
      .Player(1, 4, Player("Cut One", 1992))
      .Player(2, 5, Player("Keeper Two", 1993));
  StatSet released;
  released.touchdowns = 9;
  lg.Released(1, released);
  Load(kDraftLeague);
  Start(false);
  Mark({3});
  ReleaseUnmarked(false);
  Mark({5});
  Answer(false, false);  // no printout
  Run();
  EXPECT_EQ(Name(1, 1), "open");
  EXPECT_EQ(Name(1, 2), "open");
  EXPECT_EQ(Name(1, 3), "Keeper One");
  EXPECT_EQ(Name(1, 4), "open");
  EXPECT_EQ(Name(2, 5), "Keeper Two");
  EXPECT_EQ(At(1, 3).contractExpires, 1992);
  for (int t : {1, 2}) {
    for (int place = 1; place <= 30; ++place) {
      const PlayerRecord p = At(t, place);
      EXPECT_EQ(p.season, StatSet{}) << t << "/" << place;
      EXPECT_EQ(p.bench, StatSet{});
      EXPECT_EQ(p.lastWeek, StatSet{});
    }
    EXPECT_EQ(At(t, kReleasedPlayersRecord).season, StatSet{});
  }
  const std::vector<std::string> list = List();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], std::string(27, ' ') + "Newly Released Free Agents" + std::string(27, ' '));
  EXPECT_EQ(list[1], "        Old Timer released by Team 1");
  EXPECT_EQ(list[2], "        Older Timer released by Team 1");
  EXPECT_EQ(list[3], "        Cut One released by Team 1");
}

TEST_F(EndSeasonTest, AReleasedGuaranteedPlayerCostsHisRemainingYearsAndTheListGoesToDisk) {
  lg.Player(1, 1, Player("Iron Man", 1993, 1, 12.5f));
  Load(kAuctionLeague);
  Start(true);
  Mark({});
  ReleaseUnmarked(true);
  EXPECT_THROW(EndSeason(s, 1991), KeysExhausted);
  EXPECT_EQ(Trim(term.RowText(11).substr(10, 59)), "IRON MAN is under a guaranteed contract");
  EXPECT_EQ(Trim(term.RowText(12).substr(20, 39)), "Before Releasing This Player");
  EXPECT_EQ(Trim(term.RowText(13).substr(20, 39)), "a fee of $25 must be paid>");
  EXPECT_EQ(s.ui.helpTopic, 30);

  // The first run stopped at the question: the next one finishes it from team 1's cut, without
  // the warning or the prize screen, and the money is not reset again.
  Answer(true, false);  // "Finish It Now?"
  Mark({});
  ReleaseUnmarked(true);
  Answer(true, true);
  Mark({});
  Answer(true, false);       // print the list
  Keys({key::kEnter, ' '});  // to the disk file, past its note
  Run();
  EXPECT_EQ(Name(1, 1), "open");
  EXPECT_EQ(TeamAt(1).amountDue, " 25");
  EXPECT_EQ(TeamAt(1).expenditures, 25);
  EXPECT_EQ(TeamAt(16).expenditures, 25);
  EXPECT_EQ(TeamAt(2).amountDue, "00 00 00");
  const std::vector<std::string> expected{
      std::string(27, ' ') + "Newly Released Free Agents" + std::string(27, ' '),
      "        Iron Man released by Team 1",
      "",
      std::string(30, ' ') + "FEES DUE AND PAYABLE",
      "    " + PadRight("Team 1", 30) + "$  25.00",
      "    " + PadRight("Team 2", 30) + "$   0.00"};
  EXPECT_EQ(s.files.ReadTextLines("FreeAgnt.prn"), expected);
  EXPECT_TRUE(printer->lines.empty());
}

TEST_F(EndSeasonTest, AKeptGuaranteedPlayerOverTheLimitBringsTheMarkingBack) {
  lg.Player(1, 1, Player("Iron Man", 1993, 1, 12.5f));
  for (int place = 2; place <= 13; ++place)
    lg.Player(1, place, Player("Player " + std::to_string(place), 1992));
  Load(kAuctionLeague);
  Start(true);
  Mark(Places(2, 13));
  ReleaseUnmarked(false);
  Answer(false, true);  // keep him: 13 players
  term.PushFlushPoint();
  Keys({' '});  // the still-over notice
  Mark(Places(1, 12));
  ReleaseUnmarked(false);
  Mark({});
  EXPECT_THROW(EndSeason(s, 1991), KeysExhausted);  // at the print question
  EXPECT_NE(term.ScreenText().find("Free Agents & Fees Due?"), std::string::npos);
  EXPECT_EQ(Name(1, 1), "Iron Man");
  EXPECT_EQ(Name(1, 12), "Player 12");
  EXPECT_EQ(Name(1, 13), "open");
  EXPECT_EQ(TeamAt(1).amountDue, "00 00 00");
  EXPECT_EQ(List().back(), "        Player 13 released by Team 1");
}

TEST_F(EndSeasonTest, TheStillOverNoticeNamesTheTeamAndTheLimit) {
  for (int place = 1; place <= 13; ++place)
    lg.Player(1, place, Player("Player " + std::to_string(place), 1992));
  Load(kDraftLeague);
  Start(false);
  Mark(Places(1, 13));
  EXPECT_THROW(EndSeason(s, 1991), KeysExhausted);
  EXPECT_EQ(Trim(term.RowText(11).substr(10, 59)), "Team 1 still over 12 player limit");
  EXPECT_EQ(Trim(term.RowText(12).substr(10, 59)), "Press Any Key to Continue Roster Check");
}

TEST_F(EndSeasonTest, NobodyReleasedMeansNoPrintQuestion) {
  lg.Player(1, 1, Player("Keeper", 1992));
  Load(kDraftLeague);
  Start(false);
  Mark({1});
  Mark({});
  Run();
  EXPECT_EQ(List().size(), 1u);
  EXPECT_FALSE(s.files.FileExists("FreeAgnt.prn"));
}

TEST_F(EndSeasonTest, ThePrintedListBreaksPagesAfter63LinesWithoutAFinalFormFeed) {
  for (int t = 1; t <= 2; ++t)
    for (int place = 1; place <= 30; ++place)
      lg.Player(t, place, Player("P" + std::to_string(t) + "-" + std::to_string(place), 1991));
  lg.Player(2, 30, Player("Keeper", 1992));
  lg.Player(2, 29, Player("Keeper Too", 1992));
  Load(kDraftLeague, 3);
  Start(false);
  Mark({});
  Mark({});
  ReleaseUnmarked(true);
  Mark({});
  Answer(true, false);
  Keys({key::kDown, key::kEnter});  // to the printer
  Run();
  // 1 heading + 60 released = 61 copied lines, the blank and the title (not counted), then the
  // team lines: the 64th counted line starts a new page.
  const std::vector<std::string>& out = printer->lines;
  ASSERT_EQ(out.size(), 67u);
  EXPECT_EQ(out[60], "        Keeper released by Team 2");
  EXPECT_EQ(out[61], "");
  EXPECT_EQ(out[62], std::string(30, ' ') + "FEES DUE AND PAYABLE");
  EXPECT_EQ(out[63], "    " + PadRight("Team 1", 30) + "$  45.50");
  EXPECT_EQ(out[64], "    " + PadRight("Team 2", 30) + "$  45.50");
  EXPECT_EQ(out[65], "\f");
  EXPECT_EQ(out[66], "    " + PadRight("Team 3", 30) + "$   0.00");
  EXPECT_GE(printer->closes, 2);
}

// A close-out of a season that is already closed (no statistic anywhere, as a close-out leaves
// it) asks first, opening on NO; NO leaves every file as it was.
TEST_F(EndSeasonTest, ASeasonAlreadyClosedIsAskedForAgainOpeningOnNo) {
  lg.Player(1, 1, Player("Keeper", 1993));
  Load(kAuctionLeague);
  Start(true);
  Mark({1});
  Mark({});
  Run();  // the first close-out: nobody released, so no print question
  const auto closed = Files();

  term.PushFlushPoint();
  Keys({key::kEnter});
  Run();
  EXPECT_NE(term.ScreenText().find("Season Already Closed"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("Close Out Again?"), std::string::npos);
  EXPECT_NE(term.RowText(14).find("\xBA  NO  \xBA"), std::string::npos);  // it opens on NO
  EXPECT_EQ(s.ui.helpTopic, 30);
  EXPECT_EQ(Files(), closed);
}

// A season is closed when a close-out recorded its year, not when its statistics are zero: a
// league that never entered a week, and one closed in an earlier year, are closed out without
// the question, and the close-out records its year.
TEST_F(EndSeasonTest, ALeagueThatHasNotPlayedIsNotAskedForAgain) {
  Load(kAuctionLeague, 2, false);
  Start(true);
  Mark({});
  Mark({});
  Run();
  EXPECT_EQ(term.ScreenText().find("Season Already Closed"), std::string::npos);
  EXPECT_EQ(TeamAt(16).expenditures, 0);
  EXPECT_EQ(TeamAt(kLeagueCountersRecord).weeklyWinnings, 1991);
}

TEST_F(EndSeasonTest, ASeasonClosedInAnEarlierYearIsNotAskedForAgain) {
  lg.Counters([](TeamRecord& r) { r.weeklyWinnings = 1990; });
  Load(kDraftLeague, 2, false);
  Start(false);
  Mark({});
  Mark({});
  Run();
  EXPECT_EQ(TeamAt(kLeagueCountersRecord).weeklyWinnings, 1991);
  EXPECT_EQ(TeamAt(kLeagueCountersRecord).standingPlace, 0);  // the weeks paid stay as they were
}

// Esc in the keeper marking with nobody marked asks before anyone goes, opening on NO; NO brings
// the marking back with nothing released.
TEST_F(EndSeasonTest, EscInTheKeeperMarkingAsksBeforeReleasingAnyone) {
  lg.Player(1, 1, Player("Keeper One", 1993)).Player(1, 2, Player("Keeper Two", 1993));
  Load(kDraftLeague);
  Start(false);
  Mark({});
  term.PushFlushPoint();
  Keys({key::kEnter});                              // NO: it opens on NO when nobody is marked
  EXPECT_THROW(EndSeason(s, 1991), KeysExhausted);  // back in the marking
  EXPECT_NE(term.ScreenText().find("Press Escape When Finished"), std::string::npos);
  EXPECT_EQ(Name(1, 1), "Keeper One");
  EXPECT_EQ(Name(1, 2), "Keeper Two");
}

TEST_F(EndSeasonTest, TheKeeperQuestionNamesTheCountAndOpensOnYesOnceSomebodyIsMarked) {
  lg.Player(1, 1, Player("Keeper One", 1993)).Player(1, 2, Player("Cut One", 1993));
  Load(kDraftLeague);
  Start(false);
  Mark({1});
  EXPECT_THROW(EndSeason(s, 1991), KeysExhausted);
  EXPECT_NE(term.ScreenText().find("Release 1 Player"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("Not Marked To Keep?"), std::string::npos);
  EXPECT_NE(term.RowText(14).find("\xBA  YES  \xBA"), std::string::npos);
  EXPECT_EQ(Name(1, 2), "Cut One");
}

// A guaranteed release fee the amount due cannot hold refuses that release: the player stays,
// nothing is charged or listed.
TEST_F(EndSeasonTest, AReleaseFeeTheAmountDueCannotHoldKeepsThePlayer) {
  lg.Player(1, 1, Player("Iron Man", 1993, 1, 12.5f));
  Load(kDraftLeague);  // a draft league keeps what teams owe
  TeamRecord owing = TeamAt(1);
  owing.amountDue = "99999990";
  WriteRecord(s.Mgmt(), 1, owing);
  Start(false);
  Mark({});
  ReleaseUnmarked(true);
  Answer(true, true);  // release him: the fee of 25 would make 100000015
  Keys({' '});         // the refusal
  Mark({});
  Run();
  EXPECT_TRUE(term.beeps() > 0);
  EXPECT_EQ(Name(1, 1), "Iron Man");
  EXPECT_EQ(TeamAt(1).amountDue, "99999990");
  EXPECT_EQ(TeamAt(1).expenditures, 0);
  EXPECT_EQ(TeamAt(16).expenditures, 0);
  EXPECT_EQ(List().size(), 1u);
}

// Esc at "Disk File or Printer?" cancels the list's printout.
TEST_F(EndSeasonTest, EscAtThePrintDestinationPrintsNothing) {
  lg.Player(1, 1, Player("Old Timer", 1991));
  Load(kDraftLeague);
  Start(false);
  Mark({});
  Mark({});
  Answer(true, false);  // print the list
  Keys({key::kEsc});
  Run();
  EXPECT_TRUE(printer->lines.empty());
  EXPECT_FALSE(s.files.FileExists("FreeAgnt.prn"));
  EXPECT_EQ(List().size(), 2u);
}

// Every write of a close-out that releases a guaranteed player with his fee and puts the list on
// disk may fail: it then ends in the error of the failure and every league file is whole, each
// record old, new or as the close-out wrote it on the way, the lists in whole lines.
// A stop before any change leaves, after the next start-up, the league as it was, as the
// close-out left it, or between two of its steps.
TEST_F(EndSeasonTest, EveryFaultEndsInItsErrorAndLeavesWholeRecords) {
  auto calls = std::make_shared<test::FaultyFileCalls>();
  s.files.UseCalls(calls);
  lg.Player(1, 1, Player("Iron Man", 1993, 1, 12.5f));
  fund = 440;
  test::FaultTable table(dir.path(), calls);
  table.ResumePoints();
  const test::FaultTableCounts counts = table.Run(
      [&] {
        s.CloseRoster();
        s.mgmtFile.reset();
        s.configFile.reset();
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
        term.ClearKeys();
        Load(kAuctionLeague);
        Start(true);
        Mark({});
        ReleaseUnmarked(true);
        Answer(true, true);
        Mark({});
        Answer(true, false);       // print the list
        Keys({key::kEnter, ' '});  // to the disk file, past its note
      },
      [&] { EndSeason(s, 1991); });
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("faulty_runs", counts.runs);
  RecordProperty("crash_points", counts.crashes);
}

// A full disk or a read-only league file at the close-out ends in the fatal-error window of its
// error, and the league is as it was: no money reset, no statistic cleared, nobody released.
TEST_F(EndSeasonTest, AFullDiskOrAReadOnlyFileShowsTheErrorWindowAndLeavesTheLeagueAsItWas) {
  struct Case {
    const char* what;
    int number;
    std::string readOnly;  // a file that may not be written, or none (the disk full)
  };
  const std::vector<Case> cases = {{"disk full", err::kDiskFull, ""},
                                   {"Mgmt.dat read-only", err::kPermissionDenied, "Mgmt.dat"},
                                   {"team2.dat read-only", err::kPermissionDenied, "team2.dat"}};
  auto calls = std::make_shared<test::FaultyFileCalls>();
  s.files.UseCalls(calls);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.CloseRoster();
    s.mgmtFile.reset();
    s.configFile.reset();
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    term.ClearKeys();
    calls->Reset();
    lg = FixtureLeague();
    lg.Player(1, 1, Player("Old Timer", 1991));
    lg.Player(2, 1, Player("Iron Man", 1993, 1, 12.5f));
    Load(kAuctionLeague);
    const auto before = Files();
    if (c.readOnly.empty()) {
      calls->FillDisk(1);
    } else {
      calls->ReadOnly(data / c.readOnly);
      s.CloseRoster();
      s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);  // as start-up opens it
    }
    Start(true);
    EXPECT_EQ(test::ErrorWindowOf(s, term, [&] { EndSeason(s, 1991); }), c.number);
    EXPECT_TRUE(Files() == before);
    calls->Reset();
    EXPECT_FALSE(RollBackUnfinished(s.files));  // the next start-up finds nothing to undo
    EXPECT_TRUE(Files() == before);
  }
}

// A close-out stopped before any one of its changes and run again after the next start-up ends
// as the close-out that was not stopped: nothing charged or cleared twice, every released player
// in the printed list.
TEST_F(EndSeasonTest, AStoppedCloseOutRunAgainEndsAsOneThatWasNotStopped) {
  auto calls = std::make_shared<test::FaultyFileCalls>();
  s.files.UseCalls(calls);
  lg.Player(1, 1, Player("Iron Man", 1993, 1, 12.5f));
  lg.Player(1, 2, Player("Old Timer", 1990));
  lg.Player(2, 1, Player("Cut Man", 1994));
  fund = 440;
  const auto close = [&] {
    s.CloseRoster();
    s.mgmtFile.reset();
    s.configFile.reset();
  };
  const auto fresh = [&] {
    close();
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    term.ClearKeys();
    lg = FixtureLeague();
    lg.Player(1, 1, Player("Iron Man", 1993, 1, 12.5f));
    lg.Player(1, 2, Player("Old Timer", 1990));
    lg.Player(2, 1, Player("Cut Man", 1994));
    Load(kAuctionLeague);
  };
  // The keys of a close-out that cuts the rosters from team `from` on.
  const auto keys = [&](bool resumed, int from) {
    if (resumed)
      Answer(true, false);  // "Finish It Now?"
    else
      Start(true);
    for (int t = from; t <= 2; ++t) {
      Mark({});
      ReleaseUnmarked(true);
      if (t == 1) Answer(true, true);  // Iron Man's fee
    }
    Answer(true, false);       // print the list
    Keys({key::kEnter, ' '});  // to the disk file, past its note
  };
  fresh();
  keys(false, 1);
  calls->Reset();
  Run();
  const int changes = calls->Changes();
  const auto closed = Files();
  ASSERT_EQ(closed.count("closeout.dat"), 0u);
  ASSERT_EQ(TeamAt(1).amountDue, " 25");

  for (int k = 1; k <= changes; ++k) {
    SCOPED_TRACE("stopped before change " + std::to_string(k));
    fresh();
    keys(false, 1);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      calls->Reset();
      calls->BeforeChange = [k](int change) {
        if (change == k) ::_exit(0);
      };
      try {
        EndSeason(s, 1991);
      } catch (...) {
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The next start-up: the unit left half done is undone, then the close-out is run again.
    close();
    term.ClearKeys();
    RollBackUnfinished(s.files);
    s.files.DeleteLeftoverTemporaries(".");
    Open();
    const bool resumed = s.files.FileExists("closeout.dat");
    int from = 1;
    if (resumed) {
      const std::vector<std::string> progress = s.files.ReadTextLines("closeout.dat");
      ASSERT_EQ(progress.size(), 3u);
      if (progress[1] == "3") from = std::stoi(progress[2]) + 1;
    }
    keys(resumed, from);
    Run();
    EXPECT_EQ(Files(), closed);
  }
  RecordProperty("crash_points", changes);
}

}  // namespace
}  // namespace gv

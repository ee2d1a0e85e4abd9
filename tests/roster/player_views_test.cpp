// SPDX-License-Identifier: MIT
#include "roster/player_views.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "session/session.h"
#include "shell/startup.h"
#include "store/league_config.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/recording_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace gv::test {
namespace {

// Opens views of the player statistics menu with queued keys and compares the text screens with
// exact expected rows. A fixture league is written to a temporary directory and loaded into the
// session by Start, which has to run before any view is opened. View then plays the keys for one
// menu entry and picks the screen recorded while the view waited for its key, and Row cuts one
// line out of that screen. The tests share the session and terminal of the fixture, so figures set
// in a PlayerRecord reach the screen without being stored in the league.
class PlayerViewsTest : public ::testing::Test {
 protected:
  // Changes to lg must come before this call, since it writes the league and copies its
  // configuration. The data directory is entered before Mgmt.dat is opened, because that file is
  // named without a path.
  void Start() {
    data = lg.Teams(2).Write(dir.path());
    test::Enter(s.files, data);
    s.config = lg.config();
    s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
    FillBuiltInLists(s);
    LoadRealTeams(s);
    LoadTeams(s);
    ResetWindowStyles(s.ui);
    s.longDate = "Sunday, September 01,1991";
    s.ratingTablePath = (dir.path() / "qbag.dta").string();
    s.selectedTeam = 1;
  }

  // Opens entry `entry` of the views menu, takes the key the view waits for, and leaves the
  // menu; returns the screen the view showed.
  std::string View(const PlayerRecord& p, int entry) {
    for (int k = 1; k < entry; ++k) term.PushKey(key::kDown);
    term.PushKeys({key::kEnter, ' ', key::kEsc});
    ViewStatsMenu(s, p, "Joe Example");
    EXPECT_EQ(term.PendingKeys(), 0u);
    // One screen is recorded per key read, so the index is the number of keys read before the
    // view's own key. For entry 2 these are Down (0) and Enter (1), and the space is read at
    // screen 2. This holds only if screensAtKeys was empty when View began.
    return term.screensAtKeys.at(static_cast<std::size_t>(entry));
  }

  static std::string Row(const std::string& screen, int row) {
    // The inside of the box, columns 11 to 69, without its trailing blanks.
    const std::string text = ScreenRow(screen, row).substr(10, 59);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // The order of the members matters: term and clock must exist before s is built from them, and s
  // is destroyed before dir, whose files it has open.
  TempDir dir;
  FixtureLeague lg;
  std::filesystem::path data;
  RecordingTerminal term;
  FakeClock clock;
  Session s{term, clock};
};

// The season set holds the totals, and active figures are season minus bench: 30 - 10 = 20
// attempts, 18 - 5 = 13 completions, 1 - 1 = 0 interceptions.
PlayerRecord Passer() {
  PlayerRecord p = MakePlayer("Joe Example   ", 1, 3);
  p.season.passAttempts = 30;
  p.season.passCompletions = 18;
  p.season.passYards = 250.6f;  // active 200.6: 201 where a whole number is needed
  p.season.passTouchdowns = 2;
  p.season.passInterceptions = 1;
  p.bench.passAttempts = 10;
  p.bench.passCompletions = 5;
  p.bench.passYards = 50;
  p.bench.passInterceptions = 1;
  return p;
}

TEST_F(PlayerViewsTest, PassingStatsShowsTheFourColumnsAndTheirDerivedFigures) {
  Start();
  const std::string screen = View(Passer(), 2);

  EXPECT_EQ(Row(screen, 6).find("Team 1"), 26u);
  EXPECT_NE(Row(screen, 7).find("Joe Example"), std::string::npos);
  EXPECT_NE(Row(screen, 8).find("Quarterback"), std::string::npos);
  // Columns 10 to 70 including the borders: a dividing line joined to the box at both sides.
  EXPECT_EQ(ScreenRow(screen, 9).substr(9, 61), "\xC7" + std::string(59, '\xC4') + "\xB6");
  EXPECT_EQ(Row(screen, 10), "               ACTIVE    BENCH    TOTAL    LAST WEEK *");
  // The average gain is taken from the rounded yards: 201 / 20 = 10.05 shows as 10.1, where 200.6
  // / 20 would show as 10.0.
  const std::string expected[] = {
      " ATTEMPTS      :   20       10       30        0",
      " COMPLETE      :   13        5       18        0",
      " COMPLETION PCT: 65.0     50.0     60.0      0.0",
      " YARDAGE       :  201       50      251        0",
      " AVERAGE GAIN  : 10.1      5.0      8.4      0.0",
      " TDS           :    2        0        2        0",
      " TD. PERCENT   : 10.0      0.0      6.7      0.0",
      " INTERCEPTIONS :    0        1        1        0",
      " INT. PERCENT  :  0.0     10.0      3.3      0.0",
  };
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Row(screen, 11 + k), expected[k]) << "row " << 11 + k;
  // The standard passer rating gives (1.75 + 1.7625 + 2 + 2.375) / 6 * 100 = 131.46 for 201 yards;
  // the unrounded 200.6 would show as 131.4.
  EXPECT_EQ(Row(screen, 20).substr(0, 21), " RATING        :131.5");
  EXPECT_EQ(Row(screen, 20).substr(43), "  0.0");  // no attempts last week: 0
  EXPECT_NE(Row(screen, 22).find("* Last Week's stats reflect active stats only"),
            std::string::npos);
}

TEST_F(PlayerViewsTest, NegativeYardsAverageZeroAndOverlongValuesShowTheirOverflowForm) {
  Start();
  PlayerRecord p = MakePlayer("Joe Example", 2, 3);
  p.season.rushAttempts = 12;
  p.season.rushYards = -8;
  p.season.receptions = 10;
  p.season.receivingYards = 10000;
  p.lastWeek.receptions = 1;
  p.lastWeek.receivingYards = 7;
  const std::string screen = View(p, 3);

  EXPECT_EQ(Row(screen, 12), " RUSH ATTEMPTS:    12        0       12        0");
  EXPECT_EQ(Row(screen, 13), " YARDS GAINED :    -8        0       -8        0");
  // -8 / 12 would be about -0.7, but a negative average is shown as 0.0 while the yards keep their
  // sign.
  EXPECT_EQ(Row(screen, 14), " AVERAGE GAIN :   0.0      0.0      0.0      0.0");
  EXPECT_EQ(ScreenRow(screen, 15)[9], '\xC7');
  // A number too wide for its field is printed in full behind a percent sign, which pushes the
  // later columns to the right.
  EXPECT_EQ(Row(screen, 17), " YARDS GAINED :  %10000        0     %10000        7");
  EXPECT_EQ(Row(screen, 18), " AVERAGE GAIN :  %1000.0      0.0     %1000.0      7.0");
  EXPECT_EQ(ScreenRow(screen, 19)[9], '\xC7');
}

TEST_F(PlayerViewsTest, DefensiveSacksKeepTheirHalves) {
  Start();
  PlayerRecord p = MakePlayer("Joe Example", 8, 3);
  p.season.sacks = 3.5f;
  p.bench.sacks = 1;
  p.lastWeek.sacks = 0.5f;
  p.season.defInterceptions = 2;
  const std::string screen = View(p, 5);

  EXPECT_EQ(Row(screen, 13), "               ACTIVE    BENCH    TOTAL    LAST WEEK *");
  // Active sacks are 3.5 - 1 = 2.5, shown with one decimal, unlike the whole numbers of the
  // interceptions below.
  EXPECT_EQ(Row(screen, 14), " QB SACKS     :   2.5      1.0      3.5      0.5");
  EXPECT_EQ(Row(screen, 15), " INTERCEPTIONS:     2        0        2        0");
}

TEST_F(PlayerViewsTest, ContractShowsSalaryOnlyInAnAuctionLeague) {
  struct Case {
    int leagueType;
    int extended;
    std::string salary;
    std::string contract;
  };
  const Case cases[] = {
      {kAuctionLeague, 1, "SALARY : $12.5", "CONTRACT : Guaranteed Through 1993"},
      {kAuctionLeague, 0, "SALARY : $12.5", "CONTRACT : Through 1993"},
      {kDraftFeeLeague, 0, "SALARY : Draft League", "CONTRACT : Through 1993"},
  };
  lg.Config([](LeagueConfig& c) { c.leagueType = kAuctionLeague; });
  Start();
  for (const Case& c : cases) {
    // The view takes the league type from the session, so the cases can switch it without writing
    // the league again.
    s.config.leagueType = c.leagueType;
    PlayerRecord p = MakePlayer("Joe Example", 1, 3);
    p.salary = 12.5f;
    p.contractExpires = 1993;
    p.contractExtended = c.extended;
    // The blanks at both ends are there to be trimmed by the view; Row would remove only the
    // trailing ones.
    p.acquired = "  Drafted 08-20-1991  ";
    // Without this, View would return the first case's screen again, because its index counts from
    // the start of the list.
    term.screensAtKeys.clear();
    const std::string screen = View(p, 1);

    EXPECT_NE(Row(screen, 9).find("TEAM 1"), std::string::npos);
    EXPECT_EQ(Row(screen, 10), "PLAYER : Joe Example");
    EXPECT_EQ(Row(screen, 11), "POSITION : Quarterback");
    EXPECT_EQ(Row(screen, 12), "TEAM : " + s.realTeamNames[3]);
    EXPECT_EQ(Row(screen, 13), "ACQUIRED : Drafted 08-20-1991");
    EXPECT_EQ(Row(screen, 14), c.salary);
    EXPECT_EQ(Row(screen, 15), c.contract);
  }
}

TEST_F(PlayerViewsTest, TheMenuHasItsOwnHelpAndGivesTheCallersMenuContextBack) {
  Start();
  s.ui.menuContext = 8;
  // This time the menu is left with Enter on an entry, not with Esc as in View.
  term.PushKeys({key::kDown, key::kDown, key::kDown, key::kEnter, ' ', key::kDown, key::kDown,
                 key::kDown, key::kDown, key::kDown, key::kEnter});
  ViewStatsMenu(s, MakePlayer("Joe Example", 7, 3), "Joe Example");

  EXPECT_EQ(term.PendingKeys(), 0u);
  // The help topic stays at the menu's own after the return; only the menu context is restored.
  EXPECT_EQ(s.ui.helpTopic, 134);
  EXPECT_EQ(s.ui.menuContext, 8);
  EXPECT_TRUE(term.EverShowed(" FIELD GOALS  :  "));
  EXPECT_TRUE(term.EverShowed("Return to Player Options"));
}

}  // namespace
}  // namespace gv::test

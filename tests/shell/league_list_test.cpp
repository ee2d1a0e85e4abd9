// SPDX-License-Identifier: MIT
#include "shell/league_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/fake_clock.h"
#include "support/scripted_terminal.h"
#include "ui/keys.h"

namespace gv {
namespace {

using namespace key;

std::vector<LeagueSummary> Leagues(int n) {
  std::vector<LeagueSummary> leagues;
  for (int k = 1; k <= n; ++k) {
    LeagueSummary l;
    l.directory = "/srv/leagues/number-" + std::to_string(k);
    l.title = "League " + std::to_string(k);
    l.date = "10-14-2026";
    l.teams = k % 15 + 1;
    if (k % 2 == 1) l.name = "home" + std::to_string(k);
    leagues.push_back(l);
  }
  leagues[0].title = std::string(30, 'T');  // as long as a title can be
  return leagues;
}

struct LeagueListTest : ::testing::Test {
  ScriptedTerminal term;
  Ui ui{term};
  FakeClock clock{"10-15-2026"};
};

// The window over the frame, one line per league: its title, date, teams and where it is;
// the bar on the first. As many as fit (17) of twenty, the latest used first.
TEST_F(LeagueListTest, TheLeaguesInAMenuWindowOverTheFrame) {
  const auto leagues = Leagues(20);
  term.PushKeys({kDown, kUp});
  EXPECT_THROW(ChooseLeague(ui, clock, leagues), KeysExhausted);
  const auto row = [&](int r) { return Cp437ToUtf8(term.RowText(r)); };
  EXPECT_NE(row(1).find("Gridvane Fantasy Football"), std::string::npos);
  EXPECT_NE(row(2).find("Thursday, October 15,2026"), std::string::npos) << row(2);
  EXPECT_NE(row(2).find("F1=Help"), std::string::npos);
  EXPECT_NE(row(4).find("Choose A League"), std::string::npos) << term.ScreenText();
  EXPECT_NE(row(5).find("» " + std::string(30, 'T') + "\u00a010-14-2026\u00a02 teams"),
            std::string::npos)
      << row(5);
  EXPECT_NE(row(5).find("home1"), std::string::npos);
  EXPECT_NE(row(6).find("League 2"), std::string::npos);
  EXPECT_NE(row(6).find("...leagues/number-2"), std::string::npos) << row(6);
  EXPECT_NE(row(21).find("League 17"), std::string::npos) << term.ScreenText();
  EXPECT_EQ(term.ScreenText().find("League 18"), std::string::npos);
  EXPECT_NE(row(22).find("Enter=Open  F1=Help  Esc=End"), std::string::npos) << row(22);
  for (int r = 4; r <= 22; ++r) EXPECT_EQ(row(r).rfind("░", 0), 0u) << "row " << r;
}

TEST_F(LeagueListTest, EnterOpensTheLeagueUnderTheBarAndEscNone) {
  const auto leagues = Leagues(3);
  term.PushKeys({kDown, kDown, kEnter});
  EXPECT_EQ(ChooseLeague(ui, clock, leagues), leagues[2].directory);
  term.PushKeys({kUp, kEnter});
  EXPECT_EQ(ChooseLeague(ui, clock, leagues), leagues[2].directory);
  term.PushKeys({kDown, kEsc});
  EXPECT_EQ(ChooseLeague(ui, clock, leagues), std::nullopt);
}

// F1 shows the list's own help: there is no help file, and without help F1 would only beep.
TEST_F(LeagueListTest, F1ShowsTheListsOwnHelp) {
  const auto leagues = Leagues(3);
  term.PushKeys({kF1});
  EXPECT_THROW(ChooseLeague(ui, clock, leagues), KeysExhausted);
  EXPECT_NE(term.ScreenText().find(" Gridvane Help "), std::string::npos) << term.ScreenText();
  EXPECT_NE(term.ScreenText().find("Your leagues"), std::string::npos);
  term.ClearKeys();
  term.PushKeys({kF1, kEnter, kEsc});
  Ui fresh{term};
  EXPECT_EQ(ChooseLeague(fresh, clock, leagues), std::nullopt);
  EXPECT_EQ(term.beeps(), 0);
  EXPECT_FALSE(fresh.showHelp);
}

}  // namespace
}  // namespace gv

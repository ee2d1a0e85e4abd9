// SPDX-License-Identifier: MIT
#include "roster/choose_real_team.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "roster_session.h"
#include "store/nfl_clubs.h"
#include "ui/keys.h"

namespace gv::test {
namespace {

using namespace gv::key;

// Real teams 1 to 20 are in use, 21 to 28 are open places (shown as light-shade bars).
class ChooseRealTeamTest : public RosterSessionTest {
 protected:
  ChooseRealTeamTest() {
    s.leagueTitle = "THE NATIONAL FOOTBALL LEAGUE";
    for (int team = 1; team <= 28; ++team)
      s.realTeamNames[static_cast<std::size_t>(team)] =
          team <= 20 ? "City" + std::to_string(team) + " Club" : Glyphs(176, 25);
  }
  int Choose(std::initializer_list<int> keys) {
    term.PushKeys(keys);
    return ChooseRealTeam(s);
  }
  std::string At(int row, int col, int n) const {
    return term.RowText(row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n));
  }
};

TEST_F(ChooseRealTeamTest, ReturnsTheTeamOfEitherColumn) {
  Start();
  EXPECT_EQ(Choose({kEnter}), 1);
  EXPECT_EQ(Choose({kDown, kDown, kEnter}), 3);
  EXPECT_EQ(Choose({kUp, kEnter}), 14);
  EXPECT_EQ(Choose({kRight, kEnter}), 15);
  EXPECT_EQ(Choose({kDown, kRight, kDown, kEnter}), 17);  // the bar keeps its row
  EXPECT_EQ(Choose({kRight, kLeft, kEnter}), 1);
  EXPECT_EQ(term.beeps(), 0);
  EXPECT_EQ(s.ui.menuBarMode, 0);
  EXPECT_EQ(s.ui.keepSelection, 0);
}

TEST_F(ChooseRealTeamTest, DrawsTitleAndNamesUnderTheMenu) {
  Start();
  EXPECT_THROW(Choose({}), KeysExhausted);

  EXPECT_EQ(term.CellAt(5, 5).ch, 201);
  EXPECT_EQ(term.CellAt(23, 75).ch, 188);
  const std::string title = Glyphs(176) + Glyphs(177) + Glyphs(178) +
                            " THE NATIONAL FOOTBALL LEAGUE " + Glyphs(178) + Glyphs(177) +
                            Glyphs(178);
  EXPECT_EQ(At(6, 11, 59), std::string(11, ' ') + title + std::string(12, ' '));
  EXPECT_EQ(term.CellAt(6, 30).attr, MakeAttr(7, 1, false));
  // The left menu covers the left names: item texts at column 15, the bar on team 1.
  EXPECT_EQ(At(8, 13, 14), Glyphs(175) + " City1 Club " + Glyphs(174));
  EXPECT_EQ(At(21, 15, 11), "City14 Club");
  EXPECT_EQ(At(8, 43, 11), "City15 Club");
  EXPECT_EQ(At(21, 43, 25), Glyphs(176, 25));
}

TEST_F(ChooseRealTeamTest, HelpKeyShowsTopic84WhileTheMenuKeepsItsEntry) {
  Start();
  s.ui.menuContext = 8;  // a calling menu's context does not take over the topic
  int shown = 0;
  s.ui.showHelp = [&] {
    ++shown;
    EXPECT_EQ(s.ui.helpTopic, 84);
    EXPECT_EQ(s.ui.menuBarMode, 1);
    EXPECT_EQ(s.ui.keepSelection, 2);
  };
  EXPECT_EQ(Choose({kDown, kF1, kEnter}), 2);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(s.ui.menuContext, 8);
}

TEST_F(ChooseRealTeamTest, OpenPlaceIsRefusedAndEscNeverLeaves) {
  Start();
  // Right and Up reach team 28, an open place: refused with the error signal.
  EXPECT_THROW(Choose({kRight, kUp, kEnter, kEsc, kEsc}), KeysExhausted);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(At(21, 41, 2), Glyphs(175) + " ");  // still in the menu, bar on team 28

  EXPECT_EQ(Choose({kRight, kUp, kEnter, kEsc, kLeft, kUp, kUp, kUp, kEnter}), 11);
  EXPECT_EQ(term.beeps(), 2);
}

TEST_F(ChooseRealTeamTest, ClearsTheScreenWhenDone) {
  Start();
  Choose({kEnter});
  s.ui.screen.Flush();
  EXPECT_EQ(term.RowText(8), Glyphs(176, 80));
}

// A league of more than 28 real teams: 16 a column, the box a row higher, the bottom line free.
class ChooseAmong32Test : public ChooseRealTeamTest {
 protected:
  ChooseAmong32Test() {
    s.realTeamLimit = 32;
    int team = 0;
    for (const NflClub& club : NflClubs())
      s.realTeamNames[static_cast<std::size_t>(++team)] =
          std::string(club.city) + " " + std::string(club.nickname);
    s.realTeamNames[32] = Glyphs(176, 25);  // the last number open
  }
};

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(ChooseAmong32Test, MatchesTheGoldenScreen) {
  Start();
  EXPECT_THROW(Choose({kDown, kDown}), KeysExhausted);
  const auto golden =
      ReadLines(std::string(GV_SOURCE_DIR) + "/tests/roster/golden/choose_real_team_32.txt");
  ASSERT_EQ(golden.size(), 25u);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(Cp437ToUtf8(term.RowText(row)), golden[static_cast<std::size_t>(row - 1)])
        << "row " << row;
  EXPECT_EQ(term.CellAt(7, 30).attr, MakeAttr(7, 1, false));
}

TEST_F(ChooseAmong32Test, ReachesEveryNumberAndRefusesTheOpenOne) {
  Start();
  EXPECT_EQ(Choose({kUp, kEnter}), 16);
  EXPECT_EQ(Choose({kRight, kEnter}), 17);
  EXPECT_EQ(Choose({kRight, kUp, kUp, kEnter}), 31);
  EXPECT_EQ(term.beeps(), 0);
  EXPECT_EQ(Choose({kRight, kUp, kEnter, kUp, kEnter}), 31);  // 32 is open: refused
  EXPECT_EQ(term.beeps(), 1);
}

}  // namespace
}  // namespace gv::test

// SPDX-License-Identifier: MIT
#include "roster/starters_view.h"

#include <gtest/gtest.h>

#include <string>

#include "roster_session.h"

namespace gv::test {
namespace {

// Checks how ViewStarters turns the position codes of a roster into the offense and defense
// columns of its screen and into two session tables: starterNames, indexed by position code, and
// positionByPlace, indexed by roster place. Show() draws and flushes, and At() then reads the
// finished screen. The cases include an open roster, two players with one code and a code out of
// range.
class ViewStartersTest : public RosterSessionTest {
 protected:
  // The text of `row` from column `col`, `n` characters.
  std::string At(int row, int col, int n) const {
    // Columns count from 1 and string indexes from 0, so column 7 is index 6.
    return term.RowText(row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n));
  }
  void Show() {
    ViewStarters(s);
    s.ui.screen.Flush();
  }
};

TEST_F(ViewStartersTest, DrawsBoxHeadingsAndEveryLabel) {
  Start();
  // Has to follow Start(), which overwrites s.config with the league's own.
  s.config.defenseUsed = 0;  // the defensive labels are printed all the same
  Show();

  EXPECT_EQ(term.CellAt(4, 2).ch, 201);
  EXPECT_EQ(term.CellAt(23, 78).ch, 188);
  const std::string heading = Glyphs(176) + Glyphs(177) + Glyphs(178);
  const std::string closing = Glyphs(178) + Glyphs(177) + Glyphs(176);
  EXPECT_EQ(At(5, 3, 32),
            std::string(8, ' ') + heading + " OFFENSE  " + closing + std::string(8, ' '));
  EXPECT_EQ(At(5, 45, 30),
            std::string(7, ' ') + heading + " DEFENSE  " + closing + std::string(7, ' '));
  const char* offense[] = {"QB: ", "RB: ", "RB: ", "WR: ", "WR: ", "TE: ", "K: "};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(At(7 + i, 7, 4).substr(0, std::string(offense[i]).size()), offense[i]);
  const char* defense[] = {"DL: ", "DL: ", "LB: ", "LB: ", "DB: ", "DB: "};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(7 + i, 41, 4), defense[i]);
}

TEST_F(ViewStartersTest, AllOpenRosterShowsLabelsWithoutNames) {
  Start();
  // No player holds code 1 here, so only a view that clears the table first removes this name.
  s.roster.starterNames[1] = "LEFT OVER";
  Show();

  for (int row = 7; row <= 13; ++row) EXPECT_EQ(At(row, 14, 20), std::string(20, ' ')) << row;
  for (int row = 7; row <= 12; ++row) EXPECT_EQ(At(row, 48, 20), std::string(20, ' ')) << row;
  for (int code = 1; code <= 14; ++code)
    EXPECT_EQ(s.roster.starterNames[static_cast<std::size_t>(code)], "") << code;
  for (int place = 1; place <= 30; ++place)
    EXPECT_EQ(s.roster.positionByPlace[static_cast<std::size_t>(place)], 0);
}

TEST_F(ViewStartersTest, ShowsStartersInCapitalsAtTheirPositions) {
  Put(1, 4, "Jim Kelly  ", 1);
  Put(1, 9, "Scott Norwood", 7);
  Put(1, 25, "Bruce Smith", 8);  // beyond the roster size, still shown
  Put(1, 12, "Nate Odomes", 13);
  Put(1, 2, "Steve Tasker", 14);
  Start();
  Show();

  // Codes 1 to 7 go to rows 7 to 13 on the left, codes 8 to 13 to rows 7 to 12 on the right. Label
  // and padding take 7 characters, so names start at columns 14 and 48.
  EXPECT_EQ(At(7, 7, 16), "QB:    JIM KELLY");
  EXPECT_EQ(At(13, 7, 20), "K:     SCOTT NORWOOD");
  EXPECT_EQ(At(7, 41, 18), "DL:    BRUCE SMITH");
  EXPECT_EQ(At(12, 41, 18), "DB:    NATE ODOMES");
  EXPECT_EQ(s.roster.starterNames[1], "JIM KELLY");
  EXPECT_EQ(s.roster.starterNames[14], "STEVE TASKER");
  EXPECT_EQ(s.roster.positionByPlace[4], 1);
  EXPECT_EQ(s.roster.positionByPlace[25], 8);
  EXPECT_EQ(s.roster.positionByPlace[2], 14);
  EXPECT_EQ(s.roster.positionByPlace[3], 0);
}

TEST_F(ViewStartersTest, LaterPlaceWinsWhenTwoHoldOneCode) {
  Put(1, 2, "First Quarterback", 1);
  Put(1, 5, "Second Quarterback", 1);
  Start();
  Show();

  // There is one name slot per code, so the higher place replaces the lower one, while
  // positionByPlace keeps the code of both.
  EXPECT_EQ(At(7, 14, 20), "SECOND QUARTERBACK  ");
  EXPECT_EQ(s.roster.positionByPlace[2], 1);
  EXPECT_EQ(s.roster.positionByPlace[5], 1);
}

TEST_F(ViewStartersTest, DamagedPositionCodeIsNoStarter) {
  Put(1, 3, "Odd Code", 99);
  Start();
  Show();

  // The raw code is kept by place; only the name is dropped. The loop starts at 0 so that a bad
  // code treated as 0 would show up too.
  EXPECT_EQ(s.roster.positionByPlace[3], 99);
  for (int code = 0; code <= 14; ++code)
    EXPECT_NE(s.roster.starterNames[static_cast<std::size_t>(code)], "ODD CODE");
}

}  // namespace
}  // namespace gv::test

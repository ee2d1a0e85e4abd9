// SPDX-License-Identifier: MIT
#include "roster/assign_position.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "roster/starters_view.h"
#include "roster_session.h"
#include "ui/keys.h"

namespace gv::test {
namespace {

using namespace gv::key;

class AssignPositionTest : public RosterSessionTest {
 protected:
  int Assign(std::initializer_list<int> keys) {
    term.PushKeys(keys);
    return AssignPosition(s);
  }
};

// Keys to each code from the bar's start on the offense QB.
struct Choice {
  const char* what;
  std::vector<int> keys;
  int code;
};

TEST_F(AssignPositionTest, EveryItemGivesItsCode) {
  Start();
  const std::vector<Choice> choices = {
      {"QB", {kEnter}, 1},
      {"second RB", {kDown, kDown, kEnter}, 3},
      {"K", {kUp, kUp, kEnter}, 7},
      {"offense RES", {kUp, kEnter}, 14},
      {"Esc opens the menu again", {kDown, kEsc, kEnter}, 1},
      {"first DL", {kRight, kEnter}, 8},
      {"second DB", {kRight, kUp, kUp, kEnter}, 13},
      {"defense RES", {kRight, kUp, kEnter}, 14},
      {"back from defense", {kRight, kDown, kLeft, kDown, kEnter}, 2},
      {"Left in offense stays", {kLeft, kEnter}, 1},
  };
  for (const Choice& c : choices) {
    for (int k : c.keys) term.PushKey(k);
    EXPECT_EQ(AssignPosition(s), c.code) << c.what;
    EXPECT_EQ(term.PendingKeys(), 0u) << c.what;
  }
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(AssignPositionTest, MenuShowsLabelsOverTheLineupAndSetsHelp) {
  Put(1, 1, "Jim Kelly", 1);
  Start();
  EXPECT_THROW(Assign({}), KeysExhausted);

  // Blank-edged menu from column 3: items at column 7, the bar on QB.
  EXPECT_EQ(term.RowText(7).substr(4, 8), Glyphs(175) + " QB " + Glyphs(174) + "  ");
  EXPECT_EQ(term.RowText(8).substr(4, 6), "  RB  ");
  EXPECT_EQ(term.RowText(14).substr(4, 7), "  RES  ");
  EXPECT_EQ(term.CellAt(6, 3).ch, ' ');
  EXPECT_EQ(term.CellAt(8, 7).attr, MakeAttr(7, 1, false));
  EXPECT_EQ(term.CellAt(7, 7).attr, MakeAttr(15, 0, false));
  EXPECT_EQ(term.RowText(7).substr(40, 3), "DL:");  // the lineup stays visible beside it
}

TEST_F(AssignPositionTest, DefenseColumnSitsUnderTheDefensiveLabels) {
  Start();
  EXPECT_THROW(Assign({kRight}), KeysExhausted);
  EXPECT_EQ(term.RowText(7).substr(38, 8), Glyphs(175) + " DL " + Glyphs(174) + "  ");
  EXPECT_EQ(term.RowText(13).substr(38, 7), "  RES  ");
  EXPECT_EQ(term.RowText(7).substr(6, 3), "QB:");
}

TEST_F(AssignPositionTest, TakingAHeldPositionMovesTheHolderToReserveAtOnce) {
  Put(1, 3, "Jim Kelly", 1);
  Put(1, 6, "Bruce Smith", 8);
  Start();
  const std::string before = FileBytes(1);

  EXPECT_EQ(Assign({kEnter}), 1);

  std::string expected = before;
  const std::size_t at = 2 * 176 + 122;  // place 3, position field
  expected[at] = 14;
  expected[at + 1] = 0;
  EXPECT_EQ(FileBytes(1), expected);
  EXPECT_EQ(ReadPlayer(1, 3).position, 14);

  EXPECT_EQ(Assign({kRight, kEnter}), 8);
  EXPECT_EQ(ReadPlayer(1, 6).position, 14);
  EXPECT_EQ(ReadPlayer(1, 6).name, "Bruce Smith");
}

TEST_F(AssignPositionTest, UnheldPositionOrReserveChangesNoRecord) {
  Put(1, 3, "Jim Kelly", 1);
  Put(1, 4, "Steve Tasker", 14);
  Put(1, 25, "Beyond Roster", 2);  // places past the roster size are not searched
  Start();
  const std::string before = FileBytes(1);

  EXPECT_EQ(Assign({kDown, kEnter}), 2);
  EXPECT_EQ(Assign({kUp, kEnter}), 14);
  EXPECT_EQ(Assign({kRight, kUp, kEnter}), 14);
  EXPECT_EQ(FileBytes(1), before);
}

TEST_F(AssignPositionTest, TwoHoldersOfOneCodeMovesOnlyTheFirst) {
  Put(1, 2, "First Quarterback", 1);
  Put(1, 5, "Second Quarterback", 1);
  Start();
  ViewStarters(s);
  EXPECT_EQ(s.roster.starterNames[1], "SECOND QUARTERBACK");

  EXPECT_EQ(Assign({kEnter}), 1);
  EXPECT_EQ(ReadPlayer(1, 2).position, 14);
  EXPECT_EQ(ReadPlayer(1, 5).position, 1);
}

TEST_F(AssignPositionTest, WithoutDefenseRightGivesTheMessageAndNeverTheDefense) {
  Start();
  s.config.defenseUsed = 0;
  EXPECT_THROW(Assign({kRight}), KeysExhausted);
  EXPECT_EQ(term.beeps(), 1);
  // Alert window from row 10, column 42: frame, then the three lines.
  EXPECT_EQ(term.CellAt(10, 42).ch, 213);
  EXPECT_EQ(term.RowText(11).substr(43, 23), "You Elected Not To Use ");
  EXPECT_EQ(term.RowText(12).substr(43, 23), "Defensive Statistics In");
  EXPECT_EQ(term.RowText(13).substr(43, 23), "The Set Up Procedure   ");
  EXPECT_EQ(term.CellAt(11, 44).attr, MakeAttr(15, 4, false));
  EXPECT_EQ(term.RowText(7).substr(40, 3), "DL:");  // the lineup still has its defensive labels

  // After any key the offense column is back; Enter there gives QB, never a defensive code.
  EXPECT_EQ(Assign({kRight, 'x', kRight, 'y', kDown, kEnter}), 2);
  EXPECT_EQ(term.beeps(), 3);
  EXPECT_EQ(Assign({kRight, kEsc, kUp, kEnter}), 14);
  EXPECT_EQ(term.beeps(), 4);
}

TEST_F(AssignPositionTest, MenuSettingsAreOffAfterwardsAndCallersKeptEntryReturns) {
  Start();
  s.ui.keepSelection = 5;
  s.ui.menuContext = 8;
  EXPECT_EQ(Assign({kEnter}), 1);  // the bar started on QB, not on the caller's entry 5
  EXPECT_EQ(s.ui.menuBarMode, 0);
  EXPECT_EQ(s.ui.keepSelection, 5);
  EXPECT_EQ(s.ui.menuContext, 8);
}

TEST_F(AssignPositionTest, HelpKeyShowsTopic82) {
  Start();
  s.ui.menuContext = 8;  // a calling menu's context does not take over the topic
  int shown = 0;
  s.ui.showHelp = [&] {
    ++shown;
    EXPECT_EQ(s.ui.helpTopic, 82);
    EXPECT_EQ(s.ui.menuBarMode, 1);
    EXPECT_EQ(s.ui.keepSelection, 0);
  };
  EXPECT_EQ(Assign({kDown, kF1, kEnter}), 2);
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace gv::test

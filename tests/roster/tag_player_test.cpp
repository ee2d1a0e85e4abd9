// SPDX-License-Identifier: MIT
#include "roster/tag_player.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "roster_session.h"
#include "ui/keys.h"

namespace gv::test {
namespace {

using namespace gv::key;

// Drives TagPlayer with scripted keys and checks the marks in markByPlace, the rewritten
// rosterLines and the drawn menus. Places 1 to 15 are in the left menu and 16 to 30 in the right;
// Enter toggles a mark and Escape ends the run. When the keys run out before Escape, KeysExhausted
// leaves the screen as it stood, so a test can look at it mid-run and then call Tag() again, which
// starts with no marks.
class TagPlayerTest : public RosterSessionTest {
 protected:
  TagPlayerTest() {
    lg.Team(1, [](TeamRecord& t) { t.teamName = "Blue Devils"; });
  }
  void Tag(std::initializer_list<int> keys) {
    // The keys are queued before the call because TagPlayer reads them while it runs.
    term.PushKeys(keys);
    TagPlayer(s, "Mark The Players To Trade");
  }
  std::string At(int row, int col, int n) const {
    return term.RowText(row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n));
  }
  // A mark is 0 or 1, so the sum of the marks is their count.
  int MarkedCount() const {
    int n = 0;
    for (int place = 1; place <= 30; ++place)
      n += s.roster.markByPlace[static_cast<std::size_t>(place)];
    return n;
  }
};

TEST_F(TagPlayerTest, DrawsTheFrameTeamNameAndCaption) {
  Start();
  // With no keys the first read throws, after the frame is drawn, so the checks below see the
  // opening screen.
  EXPECT_THROW(Tag({}), KeysExhausted);

  // " Blue Devils " starts at 39 - 13 / 2 = 33.
  EXPECT_EQ(At(3, 33, 13), " Blue Devils ");
  EXPECT_EQ(term.CellAt(3, 6).ch, 201);
  EXPECT_EQ(term.CellAt(10, 40).ch, 179);
  EXPECT_EQ(term.CellAt(21, 40).ch, 207);
  EXPECT_EQ(term.CellAt(21, 6).ch, 202);
  EXPECT_EQ(term.CellAt(21, 74).ch, 202);
  EXPECT_EQ(term.CellAt(21, 3).ch, 201);
  EXPECT_EQ(term.CellAt(24, 77).ch, 188);
  std::string caption = "Mark The Players To Trade";  // 25 wide in 73: 24 blanks before it
  EXPECT_EQ(At(22, 4, 73), std::string(24, ' ') + caption + std::string(24, ' '));
  // 26 wide in 73 leaves 47 blanks, and the odd one goes after the text.
  EXPECT_EQ(At(23, 4, 73),
            std::string(23, ' ') + "Press Escape When Finished" + std::string(24, ' '));
  EXPECT_EQ(At(20, 61, 10), "Marked: 0 ");
  EXPECT_EQ(s.ui.menuBarMode, 0);  // switched off even when the run is cut short
}

TEST_F(TagPlayerTest, AllOpenRosterCannotMarkAnything) {
  Start();
  Tag({kEnter, kDown, kEnter, kRight, kEnter, kUp, kEnter, kEsc});

  EXPECT_EQ(MarkedCount(), 0);
  // The first glyph is the mark column, which open places have too, so a line here is 25 long and
  // not the 24 of ViewRoster.
  for (int place = 1; place <= 30; ++place)
    EXPECT_EQ(s.roster.rosterLines[static_cast<std::size_t>(place)], Glyphs(255) + Glyphs(176, 24));
}

TEST_F(TagPlayerTest, MarkingTwiceLeavesThePlayerUnmarked) {
  Put(1, 1, "Jim Kelly", 1);
  Start();
  EXPECT_THROW(Tag({kEnter, kEnter}), KeysExhausted);
  EXPECT_EQ(At(20, 61, 10), "Marked: 0 ");
  // Column 11 holds the mark: code 255 when unmarked, 251 when marked.
  EXPECT_EQ(At(5, 11, 13), Glyphs(255, 2) + "Jim Kelly" + Glyphs(255, 2));

  Tag({kEnter, kEnter, kEsc});
  EXPECT_EQ(s.roster.markByPlace[1], 0);
  EXPECT_EQ(MarkedCount(), 0);
}

TEST_F(TagPlayerTest, MarksPlayersInBothColumns) {
  Put(1, 2, "Jim Kelly", 1);
  Put(1, 17, "Bruce Smith", 8);
  Put(1, 30, "Frank Reich", 14);
  Start();
  s.roster.markByPlace[5] = 1;  // left over from an earlier run

  // Down to place 2 and mark; Right keeps the bar on entry 2, which is place 17.
  EXPECT_THROW(Tag({kDown, kEnter, kRight, kEnter}), KeysExhausted);
  // The count stands on the side away from the bar: at column 61 while the left menu is in use, at
  // column 8 after Right, with the old one blanked.
  EXPECT_EQ(At(20, 8, 10), "Marked: 2 ");
  EXPECT_EQ(At(20, 61, 10), std::string(10, ' '));
  EXPECT_EQ(At(6, 11, 13), Glyphs(251) + Glyphs(255) + "Jim Kelly" + Glyphs(255, 2));
  // The right menu's bar is on place 17, now marked.
  EXPECT_EQ(At(6, 43, 19), Glyphs(175) + " " + Glyphs(251) + Glyphs(255) + "Bruce Smith" +
                               Glyphs(255, 2) + " " + Glyphs(174));

  // Up twice from place 17 wraps to place 30, marked and unmarked again.
  Tag({kDown, kEnter, kRight, kEnter, kUp, kUp, kEnter, kEnter, kEsc});
  // The keys of the first run are played again from the start; had its marks survived, these
  // Enters would have cleared them.
  EXPECT_EQ(s.roster.markByPlace[2], 1);
  EXPECT_EQ(s.roster.markByPlace[17], 1);
  EXPECT_EQ(s.roster.markByPlace[30], 0);
  EXPECT_EQ(s.roster.markByPlace[5], 0);
  EXPECT_EQ(MarkedCount(), 2);
  EXPECT_EQ(s.ui.menuBarMode, 0);
  EXPECT_EQ(s.ui.keepSelection, 0);
}

TEST_F(TagPlayerTest, ReopensTheSelectedTeamsRoster) {
  Put(2, 1, "Other Team", 1);
  Start();
  // Team 2's file is now in use while team 1 stays selected. Its place 1 holds a player, so Enter
  // would leave a mark there if the roster were not switched back.
  s.OpenRoster(2);
  Tag({kEnter, kEsc});
  EXPECT_EQ(s.rosterFileTeam, 1);
  EXPECT_EQ(s.roster.markByPlace[1], 0);  // team 1's place 1 is open
  EXPECT_EQ(s.roster.rosterLines[1], Glyphs(255) + Glyphs(176, 24));
}

}  // namespace
}  // namespace gv::test

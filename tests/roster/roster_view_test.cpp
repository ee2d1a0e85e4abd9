// SPDX-License-Identifier: MIT
#include "roster/roster_view.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "roster/starters_view.h"
#include "roster_session.h"

namespace gv::test {
namespace {

// Checks the two results of ViewRoster: the drawn screen, compared row by row with a golden text
// file, and the rosterLines table in the session. A test puts its players in, calls Start() and
// then the view, and flushes the screen before it reads the terminal. The last test runs both
// roster views with the roster file closed.
class ViewRosterTest : public RosterSessionTest {};

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(ViewRosterTest, SmallRosterMatchesTheGoldenScreen) {
  Put(1, 1, "Jim Kelly", 1);
  Put(1, 2, "Thurman Thomas", 2);
  Put(1, 4, "Andre Reed", 4);
  Put(1, 7, "Scott Norwood", 7);
  Put(1, 15, "Steve Tasker", 14);
  Put(1, 16, "Bruce Smith", 8);
  Put(1, 17, "  Cornelius Bennett", 10);
  Put(1, 18, "Rookie Nobody", 0);
  Put(1, 30, "Frank Reich *", 14);
  Put(1, 32, "released players", 0);  // never shown
  Start();

  ViewRoster(s);
  s.ui.screen.Flush();

  const auto golden =
      ReadLines(std::string(GV_SOURCE_DIR) + "/tests/roster/golden/view_roster.txt");
  // A file that cannot be opened reads as no lines, and the loop below would then index past the
  // end; the assertion stops the test first.
  ASSERT_EQ(golden.size(), 25u);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(Cp437ToUtf8(term.RowText(row)), golden[static_cast<std::size_t>(row - 1)])
        << "row " << row;
  EXPECT_EQ(term.CellAt(5, 11).attr, MakeAttr(15, 1, false));  // lines in white on blue
  EXPECT_EQ(term.CellAt(24, 1).attr, MakeAttr(0, 7, false));
}

TEST_F(ViewRosterTest, FillsTheRosterLinesTable) {
  Put(1, 3, "  Jim Kelly ", 1);
  Put(1, 20, "Rookie Nobody", 0);
  Put(1, 21, "Odd Code", 17);  // a damaged record: no label rather than a crash
  Start();

  ViewRoster(s);

  // The name loses its outer blanks, then come two glyphs of code 255 and the position label; code
  // 0 has no label, so place 20 ends after the glyphs.
  EXPECT_EQ(s.roster.rosterLines[3], "Jim Kelly" + Glyphs(255, 2) + "QB");
  EXPECT_EQ(s.roster.rosterLines[20], "Rookie Nobody" + Glyphs(255, 2));
  EXPECT_EQ(s.roster.rosterLines[21], "Odd Code" + Glyphs(255, 2));
  EXPECT_EQ(s.roster.rosterLines[1], Glyphs(176, 24));
}

TEST_F(ViewRosterTest, AllOpenRosterShowsThirtyShadedBars) {
  Start();
  ViewRoster(s);
  s.ui.screen.Flush();

  for (int place = 1; place <= 30; ++place) {
    EXPECT_EQ(s.roster.rosterLines[static_cast<std::size_t>(place)], Glyphs(176, 24));
    // Places 1 to 15 fill rows 5 to 19 on the left and places 16 to 30 the same rows on the right:
    // place 17 is at row 6, column 46.
    const int row = 4 + (place <= 15 ? place : place - 15);
    const int col = place <= 15 ? 11 : 46;
    EXPECT_EQ(term.RowText(row).substr(static_cast<std::size_t>(col - 1), 26),
              Glyphs(176, 24) + "  ")
        << "place " << place;
  }
}

// Without a roster file in use the views end in the fatal-error window, which names them.
TEST_F(ViewRosterTest, WithoutRosterFileTheFatalErrorNamesTheView) {
  Start();
  s.CloseRoster();
  const struct {
    void (*view)(Session&);
    const char* name;
  } views[] = {{ViewRoster, "View Roster"}, {ViewStarters, "View Starters"}};
  for (const auto& v : views) {
    try {
      v.view(s);
      // Reached only when the view returns normally; without it a view that no longer throws would
      // pass unnoticed.
      ADD_FAILURE() << v.name << ": no error";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.number, 52);
      EXPECT_EQ(s.ui.errorContextName, v.name);
    }
  }
}

}  // namespace
}  // namespace gv::test

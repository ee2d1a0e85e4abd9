// SPDX-License-Identifier: MIT
#include "stats/league_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "session/session.h"
#include "shell/startup.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// A league's data directory as the current directory, with a Session showing its screens.
class LeagueRecordsTest : public ::testing::Test {
 protected:
  // Starts the program on the league (start-up creates lgrecord.dat when the league has none)
  // and views the records.
  void View() {
    data = league.Write(dir.path());
    s = std::make_unique<Session>(terminal, clock);
    test::Enter(s->files, dir.path());
    terminal.PushKey(key::kEnter);  // the title
    StartUp(*s);
    terminal.PushKey(key::kEnter);
    ViewLeagueRecords(*s);
  }

  test::FixtureLeague league;
  test::TempDir dir;
  std::filesystem::path data;
  ScriptedTerminal terminal;
  FakeClock clock;
  std::unique_ptr<Session> s;
};

TEST_F(LeagueRecordsTest, FreshLeagueShowsNineRecordsWithoutHolders) {
  View();
  const char* const lines[] = {
      "QB RATING: 0",       "RUSHING YARDAGE: 0", "RECEPTIONS: 0",
      "PASSING YARDAGE: 0", "TOTAL YARDAGE: 0",   "POINTS SCORED: 0",
      "QB SACKS: 0",        "INTERCEPTIONS: 0",   "HIGHEST STANDINGS TOTAL: 0"};
  for (int n = 1; n <= 9; ++n) {
    const std::string row = terminal.RowText(n + 6);
    EXPECT_EQ(row.substr(2, std::string(lines[n - 1]).size() + 1), std::string(lines[n - 1]) + " ")
        << "record " << n;
    EXPECT_EQ(terminal.CellAt(n + 6, 3).attr, 0x1F) << "white on blue";
  }
  // The heading window sits on the top edge of the box (rows 4 to 23, columns 2 to 78).
  EXPECT_EQ(terminal.RowText(4).substr(21, 40),
            std::string(7, ' ') + "SINGLE GAME LEAGUE RECORDS" + std::string(7, ' '));
  EXPECT_EQ(terminal.CellAt(4, 20).attr >> 4, 4) << "alert window: red";
  EXPECT_EQ(terminal.CellAt(23, 2).ch, 200);
  EXPECT_EQ(terminal.CellAt(23, 78).ch, 188);
  EXPECT_EQ(terminal.PendingKeys(), 0u);
}

TEST_F(LeagueRecordsTest, HeldRecordShowsValueHolderAndDate) {
  league.LeagueRecordHeld(2, 245, "Blue Devils", "09-15-1991")
      .LeagueRecordHeld(1, 118.75f, "Gold Rush", "10-06-1991");
  View();
  // From column 3 to the right edge of the box at column 78.
  EXPECT_EQ(RTrim(terminal.RowText(8).substr(2, 75)),
            "RUSHING YARDAGE: 245 Blue Devils - 09-15-1991");
  EXPECT_EQ(RTrim(terminal.RowText(7).substr(2, 75)), "QB RATING: 118.75 Gold Rush - 10-06-1991");
}

TEST(LeagueRecordBook, OnlyAGreaterValueReplacesARecordAndItIsWrittenAtOnce) {
  test::TempDir dir;
  test::FixtureLeague league;
  const auto data = league.LeagueRecordHeld(5, 300, "Old Team", "09-01-1991").Write(dir.path());
  FileSystem files(data);
  LeagueRecordBook book(files);
  EXPECT_EQ(book.Value(5), 300.0f);
  EXPECT_FALSE(book.Offer(5, 300, "Tie Team", "09-15-1991"));
  EXPECT_TRUE(book.Offer(5, 310, "New Team", "09-15-1991"));
  EXPECT_FALSE(book.Offer(5, 305, "Later Team", "09-15-1991"));
  EXPECT_EQ(book.Value(5), 310.0f);
  const LeagueRecord record = test::ReadLeagueRecord(data, 5);
  EXPECT_EQ(record.title, "TOTAL YARDAGE");
  EXPECT_EQ(record.value, 310.0f);
  EXPECT_EQ(record.teamName, "New Team");
  EXPECT_EQ(record.date, "09-15-1991");
  EXPECT_EQ(test::ReadLeagueRecord(data, 4).teamName, "");
}

}  // namespace
}  // namespace gv

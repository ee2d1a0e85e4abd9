// SPDX-License-Identifier: MIT
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "help/help_viewer.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "session/session.h"
#include "shell/startup.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;

// Keeps the screen as it stood at every key the program waited for. The main menu discards
// waiting keys each time it comes back, so the keys of each pass follow a flush point.
class RecordingTerminal : public test::FlushPointTerminal {
 public:
  int ReadKey(int timeoutMs) override {
    if (timeoutMs < 0) screens.push_back(ScreenText());
    return FlushPointTerminal::ReadKey(timeoutMs);
  }
  std::vector<std::string> screens;
};

bool Shows(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

// The keys that leave the main menu from the drop-down `item` (1..4): over to End Program,
// then "Exit to DOS".
std::vector<int> ExitFrom(int item) {
  std::vector<int> keys;
  for (int i = item; i < 4; ++i) keys.push_back(key::kRight);
  keys.push_back(key::kDown);
  keys.push_back(key::kEnter);
  return keys;
}

struct MenuFixture {
  test::TempDir dir;
  RecordingTerminal terminal;
  FakeClock clock{"09-01-1991"};
  Session s{terminal, clock};
  fs::path data;

  explicit MenuFixture(const FixtureLeague& league = FixtureLeague().Teams(3)) {
    data = league.Write(dir.path());
    test::Enter(s.files, dir.path());
    terminal.PushKey(' ');  // the title
    StartUp(s);
    terminal.screens.clear();
  }
  // The keys of one pass of the menu: typed after the menu discarded what was waiting.
  void Pass(std::initializer_list<int> keys) {
    terminal.PushFlushPoint();
    terminal.PushKeys(keys);
  }
  void Pass(const std::vector<int>& keys) {
    terminal.PushFlushPoint();
    for (int k : keys) terminal.PushKey(k);
  }
  // More keys in the same pass.
  void Keys(std::initializer_list<int> keys) { terminal.PushKeys(keys); }
  void Run() { MainMenu(s); }
};

TEST(MainMenu, OpensOnManagersOptionsAndExits) {
  MenuFixture f;
  f.Pass(ExitFrom(2));
  f.Run();
  const std::string first = f.terminal.screens.front();
  EXPECT_TRUE(Shows(first, " Update       Manager's     Commissioner's        End    "));
  EXPECT_TRUE(Shows(first, "Select Team"));
  EXPECT_TRUE(Shows(first, "Trade Players"));
  EXPECT_FALSE(Shows(first, "League Update"));
  // The drop-down hangs from the bar box: its top corners join the box's bottom line.
  EXPECT_EQ(first.substr(9 * 81 + 19, 1), "\xCB");
}

TEST(MainMenu, LeftAndRightWrapAroundTheBar) {
  MenuFixture f;
  f.Pass({key::kLeft, key::kLeft});  // Manager's -> Update Stats -> End Program
  f.Keys({key::kDown, key::kEnter});
  f.Run();
  ASSERT_GE(f.terminal.screens.size(), 3u);
  EXPECT_TRUE(Shows(f.terminal.screens[1], "League Update"));
  EXPECT_TRUE(Shows(f.terminal.screens[1], "Correct Player Stats"));
  EXPECT_TRUE(Shows(f.terminal.screens[2], "League Editor"));
  EXPECT_TRUE(Shows(f.terminal.screens[2], "Exit to DOS"));
}

TEST(MainMenu, RightFromEndProgramOpensUpdateStats) {
  MenuFixture f;
  f.Pass({key::kRight, key::kRight, key::kRight});  // Commissioner, End Program, Update Stats
  f.Keys({key::kLeft, key::kDown, key::kEnter});
  f.Run();
  EXPECT_TRUE(Shows(f.terminal.screens[3], "League Update"));
}

TEST(MainMenu, EscRedrawsTheSameDropDown) {
  MenuFixture f;
  f.Pass({key::kDown, key::kEsc});
  f.Keys({key::kRight, key::kRight, key::kDown, key::kEnter});
  f.Run();
  const std::string& after = f.terminal.screens[2];
  EXPECT_TRUE(Shows(after, "Select Team"));
  // The bar starts on the first entry again.
  EXPECT_TRUE(Shows(after, "\xAF Select Team \xAE"));
}

TEST(MainMenu, AManagersCommandWithoutATeamShowsTheMustChooseMessage) {
  MenuFixture f;
  f.Pass({key::kDown, key::kDown, key::kEnter, ' '});  // View Entire Roster
  f.Pass(ExitFrom(2));
  f.Run();
  const auto it =
      std::find_if(f.terminal.screens.begin(), f.terminal.screens.end(),
                   [](const std::string& sc) { return Shows(sc, "Must Choose Team First"); });
  ASSERT_NE(it, f.terminal.screens.end());
  EXPECT_TRUE(Shows(*it, "Press Any Key to Return to Menu"));
  EXPECT_TRUE(Shows(*(it + 1), "Trade Players"));  // back on Manager's Options
}

TEST(MainMenu, SelectTeamShowsTheSelectedTeamUnderTheDropDown) {
  MenuFixture f;
  f.Pass({key::kEnter, key::kDown, key::kEnter});  // Select Team, then team 2
  f.Pass(ExitFrom(2));
  f.Run();
  EXPECT_EQ(f.s.selectedTeam, 2);
  const std::string& menu = f.terminal.screens[3];  // the menu, the list, its bar moved, the menu
  EXPECT_TRUE(Shows(menu, "Selected Team : Team 2"));
  EXPECT_EQ(menu.substr(19 * 81 + 19, 1), "\xD5");  // its frame at row 20, column 20
}

// The commands after which the selected team is forgotten (standings, player search, prize fund)
// and one after which it is kept (league records).
TEST(MainMenu, CommissionersCommandsForgetTheTeamOrKeepIt) {
  struct Case {
    int entry;  // in the Commissioner's Options drop-down
    int keptTeam;
  };
  for (const Case c : {Case{1, 0}, Case{3, 0}, Case{4, 2}, Case{7, 0}}) {
    MenuFixture f;
    f.Pass({key::kEnter, key::kDown, key::kEnter});  // Select Team, team 2
    f.Pass({key::kRight});
    for (int i = 1; i < c.entry; ++i) f.Keys({key::kDown});
    f.Keys({key::kEnter});
    for (int i = 0; i < 30; ++i) {  // whatever the command asks
      f.terminal.PushFlushPoint();
      f.Keys({key::kEsc});
    }
    f.Pass(ExitFrom(3));
    try {
      f.Run();
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(f.s.selectedTeam, c.keptTeam) << c.entry;
  }
}

// F1 on a drop-down entry shows help record entry + 49, 51, 58 or 66 by the drop-down; the
// Manager's entries that need a team add the note that none is selected, and League Editor shows
// record 69. The fixture's record n reads "Help n.".
TEST(MainMenu, HelpOnEveryDropDownEntry) {
  constexpr std::array<int, 5> kEntries{0, 2, 7, 8, 2};
  constexpr std::array<int, 5> kOffset{0, 49, 51, 58, 66};
  constexpr std::array<int, 5> kMenuLeft{0, 7, 20, 34, 48};
  const std::string noTeam = "There is no team currently";
  for (int item = 1; item <= 4; ++item) {
    for (int entry = 1; entry <= kEntries[item]; ++entry) {
      const int topic = entry + kOffset[item];
      const int shown = topic == 67 ? 69 : topic;
      MenuFixture f;
      InstallHelp(f.s);
      std::vector<int> keys;
      for (int i = 2; i > item; --i) keys.push_back(key::kLeft);
      for (int i = 2; i < item; ++i) keys.push_back(key::kRight);
      for (int i = 1; i < entry; ++i) keys.push_back(key::kDown);
      keys.insert(keys.end(), {key::kF1, ' ', key::kEsc});
      for (int k : ExitFrom(item)) keys.push_back(k);
      f.Pass(keys);
      f.Run();
      const auto help =
          std::find_if(f.terminal.screens.begin(), f.terminal.screens.end(),
                       [](const std::string& sc) { return Shows(sc, " Gridvane Help "); });
      ASSERT_NE(help, f.terminal.screens.end()) << topic;
      EXPECT_TRUE(Shows(*help, " Help " + std::to_string(shown) + ". ")) << topic;
      EXPECT_EQ(Shows(*help, noTeam), topic >= 53 && topic <= 58) << topic;
      // The menu goes on where it was; after Esc the drop-down is drawn again, still hanging
      // from the bar box.
      ASSERT_LT(help + 2, f.terminal.screens.end());
      EXPECT_FALSE(Shows(*(help + 1), " Gridvane Help ")) << topic;
      const std::size_t corner = 9 * 81 + static_cast<std::size_t>(kMenuLeft[item] - 1);
      EXPECT_EQ(help[2].substr(corner, 1), "\xCB") << topic;
    }
  }
}

TEST(MainMenu, DraftEntryFollowsTheLeagueTypeAndTheHeldFlag) {
  EXPECT_EQ(DraftEntryText(1, 1.0f), "Resume Player Draft");
  EXPECT_EQ(DraftEntryText(2, 0.0f), "Hold Player Draft");
  EXPECT_EQ(DraftEntryText(3, 1.0f), "Resume Player Auction");
  EXPECT_EQ(DraftEntryText(3, 0.0f), "Hold Player Auction");
  EXPECT_EQ(DraftEntryText(4, 0.5f), "Hold Player Auction");

  MenuFixture held(FixtureLeague().LeagueInfo([](TeamRecord& r) { r.standingPlace = 1.0f; }));
  auto entries = DropDownEntries(held.s, 3);
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_EQ(entries[5], "Resume Player Draft");
  EXPECT_EQ(entries[7], "Close Out 1991 Season");
}

TEST(MainMenu, ResetDateIntoTheNextYearChangesTheCloseOutEntry) {
  MenuFixture f;
  f.Pass({key::kRight});
  for (int i = 0; i < 4; ++i) f.Keys({key::kDown});
  f.Keys({key::kEnter});
  f.terminal.PushText("010292");
  f.Keys({key::kEnter});
  f.Pass(ExitFrom(3));
  f.Run();
  EXPECT_EQ(f.s.currentDate, "01-02-1992");
  EXPECT_EQ(f.s.currentYear, 1992);
  EXPECT_EQ(f.s.longDate, "Thursday, January 02,1992");
  const auto it = std::find_if(f.terminal.screens.rbegin(), f.terminal.screens.rend(),
                               [](const std::string& sc) { return Shows(sc, "Close Out"); });
  ASSERT_NE(it, f.terminal.screens.rend());
  EXPECT_TRUE(Shows(*it, "Close Out 1992 Season"));
  EXPECT_TRUE(Shows(*it, "Thursday, January 02,1992"));
}

TEST(MainMenu, TheExitDeletesTheWorkFilesAndAsksNoBackupOnTheStartDrive) {
  MenuFixture f;
  {
    std::ofstream(f.data / "sort.tmp") << "x";
    std::ofstream(f.data / "TRADED1.TMP") << "x";
  }
  f.Pass(ExitFrom(2));
  f.Run();
  EXPECT_EQ(f.terminal.PendingKeys(), 0u);
  for (const auto& e : fs::directory_iterator(f.data))
    EXPECT_FALSE(WildcardMatch("*.tmp", e.path().filename().string())) << e.path();
  for (const auto& sc : f.terminal.screens) EXPECT_FALSE(Shows(sc, "Back Up Data Files?"));
  EXPECT_EQ(f.s.files.CurrentDirectory(), f.dir.Dos());
  EXPECT_FALSE(f.s.mgmtFile.has_value());
}

// A close-out that is not finished keeps its list of released players through the exit, so that
// its end can still print it; every other work file goes, and the list goes too once there is no
// close-out to finish.
TEST(MainMenu, TheExitKeepsTheReleasedListOfACloseOutNotFinished) {
  for (const bool unfinished : {true, false}) {
    SCOPED_TRACE(unfinished ? "close-out not finished" : "no close-out");
    MenuFixture f;
    {
      std::ofstream(f.data / "sort.tmp") << "x";
      std::ofstream(f.data / "FreeAgnt.tmp") << "x";
      if (unfinished) std::ofstream(f.data / "closeout.dat") << "1991\r\n2\r\n1\r\n";
    }
    f.Pass(ExitFrom(2));
    f.Run();
    EXPECT_FALSE(fs::exists(f.data / "sort.tmp"));
    EXPECT_EQ(fs::exists(f.data / "FreeAgnt.tmp"), unfinished);
  }
}

// Drive D: holds the league, drive A: receives the backup; the start directory is on C:.
struct BackupDrives : ::testing::Test {
  test::TempDir start, disk, floppy;
};

TEST_F(BackupDrives, ALeagueOnAnotherDriveOffersTheBackup) {
  FixtureLeague league =
      FixtureLeague().Teams(2).Config([](LeagueConfig& c) { c.dataPath = "D:\\LEAGUE"; });
  // The league is written whole in the start directory, then its data files move to D:\LEAGUE.
  league.DataDirectory("LEAGUE").Write(start.path());
  fs::rename(start.path() / "LEAGUE", disk.path() / "LEAGUE");
  RecordingTerminal terminal;
  FakeClock clock;
  Session s(terminal, clock);
  test::Enter(s.files, start.path());
  s.files.MapDrive('D', disk.path());
  s.files.MapDrive('A', floppy.path());
  terminal.PushKey(' ');
  StartUp(s);
  EXPECT_EQ(s.dataDrive, "D");
  EXPECT_EQ(s.files.CurrentDrive(), "D:");
  terminal.PushFlushPoint();
  for (int k : ExitFrom(2)) terminal.PushKey(k);
  terminal.PushFlushPoint();
  terminal.PushKeys({key::kEnter, ' '});  // YES, then the disk prompt
  MainMenu(s);
  EXPECT_TRUE(std::any_of(terminal.screens.begin(), terminal.screens.end(),
                          [](const std::string& sc) { return Shows(sc, "Back Up Data Files?"); }));
  EXPECT_TRUE(
      std::any_of(terminal.screens.begin(), terminal.screens.end(), [](const std::string& sc) {
        return Shows(sc, " Insert Backup Disk in Drive A: and Press Any Key ");
      }));
  EXPECT_EQ(s.files.CurrentDrive(), "C:");
  EXPECT_EQ(s.files.CurrentDirectory(), start.Dos());
  EXPECT_TRUE(fs::exists(floppy.path() / "Mgmt.dat"));
  EXPECT_TRUE(fs::exists(floppy.path() / "team1.dat"));
  EXPECT_FALSE(fs::exists(floppy.path() / "temp.tmp"));
}

}  // namespace
}  // namespace gv

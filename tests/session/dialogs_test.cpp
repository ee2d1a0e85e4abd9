// SPDX-License-Identifier: MIT
#include "session/dialogs.h"

#include <gtest/gtest.h>

#include "platform/printer.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/memory_printer.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace gv {
namespace {

// A one-character string rather than a char, so it can be appended and joined with +. Byte 255 is
// not the space (32), so an expected row built with plain spaces here would not match.
const std::string kHard(1, static_cast<char>(255));

// Pads on the right with byte 255 up to width. Text already that long comes back unchanged and is
// never cut: "Lions" at width 30 gains 25 bytes, a 30-character name gains none.
std::string Hard(const std::string& text, std::size_t width) {
  std::string out = text;
  while (out.size() < width) out += kHard;
  return out;
}

// Every test gets a fresh fixture: three teams written to a temporary directory, and a session
// filled by hand to agree with them.
class SessionDialogsTest : public ::testing::Test {
 protected:
  // data is initialised from both league and dir, so those two members must stay declared before
  // it.
  SessionDialogsTest() : data(league.Teams(3).Write(dir.path())) {
    test::Enter(s.files, data);
    s.teamCount = 3;
    // Index 0 is a filler that keeps the array in step with team numbers, which start at 1. The
    // third name is exactly 30 characters, the case that leaves no room for padding.
    const std::string names[] = {"", "Bears", "Lions", "The Thirty Character Team Name"};
    for (int t = 1; t <= 3; ++t) {
      s.teamNames[t] = names[t];
      s.ownerNames[t] = "Owner " + std::to_string(t);
    }
    s.leagueBanner = "Fixture League";
    s.longDate = "Sunday, September 01,1991";
    ResetWindowStyles(s.ui);
  }

  // The session owns the printer through s.printer; the returned reference is good only until that
  // pointer is replaced.
  MemoryPrinter& UsePrinter(bool ready) {
    auto printer = std::make_shared<MemoryPrinter>();
    printer->ready = ready;
    s.printer = printer;
    return *printer;
  }

  // Declaration order matters: s is built from term and clock and destroyed before them, and dir
  // goes last of all.
  test::TempDir dir;
  test::FixtureLeague league;
  std::filesystem::path data;
  ScriptedTerminal term;
  FakeClock clock;
  Session s{term, clock};
};

// Roster 1 is opened first, so finding team 2's file afterwards proves that SelectTeam replaced
// it. Esc must not end the call: Down and Enter are still read, and they pick entry 2.
TEST_F(SessionDialogsTest, SelectTeamListsTheTeamsAgainAfterEscAndOpensTheChosenRoster) {
  s.OpenRoster(1);
  term.PushKeys({key::kEsc, key::kDown, key::kEnter});
  SelectTeam(s);
  EXPECT_EQ(s.selectedTeam, 2);
  EXPECT_EQ(s.rosterFileTeam, 2);
  ASSERT_TRUE(s.rosterFile.has_value());
  EXPECT_EQ(s.rosterFile->Path().filename(), "team2.dat");
  EXPECT_EQ(s.rosterFile->RecordLength(), 176);
  EXPECT_EQ(s.ui.helpTopic, 94);
  EXPECT_EQ(WindowDepth(s.ui), 0);
  EXPECT_EQ(term.PendingKeys(), 0u);
}

TEST_F(SessionDialogsTest, SelectTeamLinesPadNamesWithTheHardBlank) {
  term.PushKey(key::kEnter);
  SelectTeam(s);
  EXPECT_EQ(s.selectedTeam, 1);
  // Entry 3 of the menu at row 6, column 5, as it was shown; a 30-character name is followed
  // directly by the separator.
  const std::string sep = kHard + kHard + static_cast<char>(186) + kHard + kHard;
  // Offset n in RowText is screen column n + 1, so a menu at column 5 has its border at offset 4
  // and its text from offset 5. The 71 characters are 3 + 30 + 5 + 30 + 3: margin, name,
  // separator, owner, margin.
  EXPECT_EQ(term.RowText(9).substr(5, 71),
            "   The Thirty Character Team Name" + sep + Hard("Owner 3", 30) + "   ");
  EXPECT_EQ(term.RowText(8).substr(8, 67), Hard("Lions", 30) + sep + Hard("Owner 2", 30) + "  ");
  // The bottom border directly under entry 3 shows that the list has no fourth line; its 73
  // characters are the 71 of text plus two corners.
  EXPECT_EQ(term.RowText(10).substr(4, 73), std::string(1, static_cast<char>(200)) +
                                                std::string(71, static_cast<char>(205)) +
                                                static_cast<char>(188));
}

// A league without teams (its first team record "open" starts with none) has no list to show:
// an alert says so and no team is selected, never the window engine's error.
TEST_F(SessionDialogsTest, SelectTeamInALeagueWithoutTeamsSaysSo) {
  s.teamCount = 0;
  for (const bool cancellable : {false, true}) {
    SCOPED_TRACE(cancellable ? "SelectTeamOrCancel" : "SelectTeam");
    // One key per pass answers the alert. The check for no pending keys shows that it was read, so
    // nothing is left over for the second pass.
    term.PushKey(key::kEnter);
    if (cancellable)
      EXPECT_FALSE(SelectTeamOrCancel(s));
    else
      EXPECT_NO_THROW(SelectTeam(s));
    EXPECT_EQ(s.selectedTeam, 0);
    EXPECT_EQ(term.PendingKeys(), 0u);
    EXPECT_EQ(WindowDepth(s.ui), 0);
  }
}

TEST_F(SessionDialogsTest, MustChooseTeamShowsTheNoteAndItsHelp) {
  int helped = 0;
  // Records the topic at the moment help is asked for; reading helpTopic after the call would not
  // show what F1 had seen.
  s.ui.showHelp = [&] { helped = s.ui.helpTopic; };
  term.PushKey(key::kF1);
  MustChooseTeam(s);
  EXPECT_EQ(helped, 126);
  EXPECT_EQ(WindowDepth(s.ui), 1);
  EXPECT_EQ(term.RowText(11).substr(27, 31), "    Must Choose Team First     ");
  EXPECT_EQ(term.RowText(12).substr(27, 31), "Press Any Key to Return to Menu");

  // With a team selected the call must return without reading a key, so the 'x' stays queued.
  s.selectedTeam = 2;
  term.PushKey('x');
  MustChooseTeam(s);
  EXPECT_EQ(term.PendingKeys(), 1u);
}

TEST_F(SessionDialogsTest, PrinterCheckIsSilentWhenTheNoteIsNotNeeded) {
  UsePrinter(true);
  // The count before the call is the baseline: an equal count afterwards means nothing was sent to
  // the terminal, while errorContextName shows that the call did run.
  const int presents = term.presents();
  PrinterCheck(s);
  EXPECT_EQ(s.ui.errorContextName, "Printer Check");
  EXPECT_EQ(term.presents(), presents);
}

TEST_F(SessionDialogsTest, PrinterCheckAsksToTurnOnThePrinterOnce) {
  UsePrinter(false);
  term.PushKey('x');
  // The printer is still not ready after the key, yet the call returns, so it asks once and does
  // not wait for the printer to change.
  PrinterCheck(s);
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_EQ(term.RowText(11).substr(20, 39), "            Turn On Printer            ");
  EXPECT_EQ(term.RowText(12).substr(20, 39), "       Press Any Key When Ready        ");
  EXPECT_EQ(term.CellAt(10, 20).attr, MakeAttr(15, 1, false));
  // Afterwards the plain frame again.
  EXPECT_EQ(s.ui.screen.CharAt(11, 30), 176);
}

TEST_F(SessionDialogsTest, PrintDestinationEscShowsNoFileWindow) {
  term.PushKey(key::kEsc);
  EXPECT_EQ(ChoosePrintDestination(s, "ROSTER.PRN"), -1);
  EXPECT_EQ(s.ui.helpTopic, 115);
  EXPECT_EQ(WindowDepth(s.ui), 1);
  EXPECT_EQ(s.ui.styles.menu.edge, 2);
  EXPECT_EQ(term.RowText(11).substr(20, 39), "    Print To Disk File or Printer?     ");
  EXPECT_EQ(term.CellAt(12, 30).ch, 203);  // the menu hangs from the box
}

TEST_F(SessionDialogsTest, PrintDestinationPrinter) {
  term.PushKeys({key::kDown, key::kEnter});
  EXPECT_EQ(ChoosePrintDestination(s, "ROSTER.PRN"), 2);
  EXPECT_EQ(WindowDepth(s.ui), 1);
}

TEST_F(SessionDialogsTest, PrintDestinationDiskFileLeavesTheSavingNoteOpen) {
  // Enter takes the first entry, the disk file; 'x' answers the note that names the file. The
  // saving note takes no key.
  term.PushKeys({key::kEnter, 'x'});
  EXPECT_EQ(ChoosePrintDestination(s, "ROSTER.PRN"), 1);
  EXPECT_EQ(term.PendingKeys(), 0u);
  // The first note, as it waited for the key.
  EXPECT_EQ(term.RowText(15).substr(46, 25), "  File will be saved as  ");
  EXPECT_EQ(term.RowText(16).substr(46, 25), "       ROSTER.PRN        ");
  EXPECT_EQ(term.RowText(17).substr(46, 25), "  In the data directory  ");
  EXPECT_EQ(term.RowText(18).substr(51, 15), " Press Any Key ");
  EXPECT_EQ(term.CellAt(15, 48).attr, MakeAttr(15, 5, false));
  // The second note over it, on the page now being written.
  EXPECT_EQ(WindowDepth(s.ui), 3);
  std::string saving;
  // Columns 47 to 71 are the same 25 cells as RowText's substr(46, 25) above. They are read from
  // s.ui.screen because the terminal still shows the earlier note.
  for (int col = 47; col < 72; ++col)
    saving.push_back(static_cast<char>(s.ui.screen.CharAt(15, col)));
  EXPECT_EQ(saving, "         SAVING          ");
  EXPECT_EQ(s.ui.screen.AttrAt(15, 48), MakeAttr(15, 5, false));
  EXPECT_EQ(s.ui.styles.info.edgeBg, 3);
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
// The end of a printout: one that goes out ends quietly; one that fails shows why and offers
// Retry, Save to File and Cancel, and nothing of the league changes whichever is chosen.
#include "session/printout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/memory_printer.h"
#include "support/recording_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each carriage return and line feed as stored. A file that cannot be opened
// gives an empty string.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The current directory is changed to the league's data directory for the length of each test.
// Members are destroyed in reverse order, so cd goes before the temporary directory it points
// into.
class PrintoutTest : public ::testing::Test {
 protected:
  PrintoutTest() : data(league.Teams(3).Write(dir.path())), cd(data) {
    s.leagueBanner = "Fixture League";
    s.longDate = "Sunday, September 01,1991";
    ResetWindowStyles(s.ui);
    printer = std::make_shared<MemoryPrinter>();
    s.printer = printer;
  }

  // The same lines go to the printer and to EndPrintout, so a saved file can be compared with what
  // was sent for printing.
  PrintoutEnd End() {
    for (const auto& line : fileLines) printer->Line(line);
    return EndPrintout(s, "Team3.prn", fileLines);
  }

  test::TempDir dir;
  test::FixtureLeague league;
  fs::path data;
  test::ScopedCurrentDirectory cd;
  test::RecordingTerminal term;
  FakeClock clock;
  Session s{term, clock};
  std::shared_ptr<MemoryPrinter> printer;
  // The second text is split because a hex escape takes in every hex digit that follows: without
  // the break, the 'a' of "al" would become part of \x82.
  const std::vector<std::string> fileLines{" ",
                                           "Montr\x82"
                                           "al Mavericks",
                                           "\f"};
};

TEST_F(PrintoutTest, APrintoutThatGoesOutEndsWithoutAWord) {
  EXPECT_EQ(End(), PrintoutEnd::kPrinted);
  EXPECT_EQ(printer->closes, 1);
  // No screen was recorded at a key, so the user was not asked anything.
  EXPECT_TRUE(term.screensAtKeys.empty());
  EXPECT_FALSE(fs::exists(data / "Team3.prn"));
}

TEST_F(PrintoutTest, AFailureShowsWhatTheCommandSaidAndHowItEnded) {
  // One failure makes the first try fail, and Esc at the choices then counts as Cancel.
  printer->failures = 1;
  term.PushKey(key::kEsc);
  EXPECT_EQ(End(), PrintoutEnd::kCancelled);
  ASSERT_EQ(term.screensAtKeys.size(), 1u);
  const std::string& screen = term.screensAtKeys[0];
  // The test sets no failure details itself, so the command, its message and the exit status are
  // those MemoryPrinter supplies.
  for (const char* text :
       {"Printing Failed", "The printout did not reach the printer.", "lp -d office",
        "lp: The printer or class does not exist.", "It ended with exit status 1.",
        "Save to File writes Team3.prn in the data directory.", "Retry", "Save to File", "Cancel"})
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  EXPECT_EQ(WindowDepth(s.ui), 0);
}

TEST_F(PrintoutTest, RetrySaveAndCancel) {
  struct Case {
    const char* name;
    int failures;  // how many tries fail
    std::vector<int> keys;
    PrintoutEnd end;
    int resends;
    bool saved;
  };
  // The highlight starts on Retry each time the choices appear, so one Down reaches Save to File
  // and two reach Cancel. In "retry fails, then saved", Enter resends once and fails again, Down
  // and Enter save, and the space answers the note that follows.
  const Case cases[] = {
      {"retry goes out", 1, {key::kEnter}, PrintoutEnd::kPrinted, 1, false},
      {"retry fails, then goes out",
       2,
       {key::kEnter, key::kEnter},
       PrintoutEnd::kPrinted,
       2,
       false},
      {"retry fails, then saved",
       2,
       {key::kEnter, key::kDown, key::kEnter, ' '},
       PrintoutEnd::kSaved,
       1,
       true},
      {"saved", 1, {key::kDown, key::kEnter, ' '}, PrintoutEnd::kSaved, 0, true},
      {"cancel", 1, {key::kDown, key::kDown, key::kEnter}, PrintoutEnd::kCancelled, 0, false},
      {"left and right do not leave",
       1,
       {key::kLeft, key::kRight, key::kEsc},
       PrintoutEnd::kCancelled,
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one directory, so a file saved by an earlier case must go before the next
    // one checks whether it exists. Removing a missing file is not an error.
    fs::remove(data / "Team3.prn");
    *printer = MemoryPrinter{};
    // The printer was reset by assignment, not replaced, so the session still points to the same
    // object and the counters start from zero.
    printer->failures = c.failures;
    for (int k : c.keys) term.PushKey(k);
    const auto before = FileText(data / "Mgmt.dat");
    EXPECT_EQ(End(), c.end);
    EXPECT_EQ(printer->resends, c.resends);
    // The failed job is discarded once when the user saves or cancels, however many retries came
    // before; a job that goes out is not discarded.
    EXPECT_EQ(printer->discards, c.end == PrintoutEnd::kPrinted ? 0 : 1);
    EXPECT_EQ(fs::exists(data / "Team3.prn"), c.saved);
    // Each line gains a carriage return and line feed, even the one holding only a form feed: 3 +
    // 20 + 3 = 26 bytes.
    if (c.saved) {
      // The print file in code page 437, as "Disk File" writes it.
      EXPECT_EQ(FileText(data / "Team3.prn"),
                " \r\nMontr\x82"
                "al Mavericks\r\n\f\r\n");
      EXPECT_TRUE(term.EverShowed("The printout was saved as"));
    }
    EXPECT_EQ(FileText(data / "Mgmt.dat"), before);
    EXPECT_EQ(WindowDepth(s.ui), 0);
  }
}

TEST_F(PrintoutTest, ALongMessageIsWrappedAndASignalNamed) {
  printer->failures = 1;
  // The message is 70 + 1 + 20 = 91 characters. The first 58 fill one line, and the remaining 12
  // letters, the blank and the second word make a line of 33.
  printer->failure =
      PrintFailure{"lpr -P x", std::string(70, 'a') + " " + std::string(20, 'b'), -1, 9};
  term.PushKey(key::kEsc);
  End();
  // at() throws if no screen was recorded, so a missing failure window ends the test cleanly
  // instead of reading past the end.
  const std::string& screen = term.screensAtKeys.at(0);
  EXPECT_NE(screen.find(std::string(58, 'a')), std::string::npos) << screen;
  EXPECT_NE(screen.find(std::string(12, 'a') + " " + std::string(20, 'b')), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("It was ended by signal 9."), std::string::npos) << screen;
}

}  // namespace
}  // namespace gv

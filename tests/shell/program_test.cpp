// SPDX-License-Identifier: MIT
#include "shell/program.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/errors.h"
#include "session/session.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::TempDir;

// A league directory that may not be written: the first write ends in the fatal-error window
// and leaves no file behind.
TEST(StartUp, AReadOnlyLeagueEndsInTheFatalWindow) {
  TempDir dir;
  const fs::path data = FixtureLeague().DataDirectory("data").Write(dir.path());
  std::set<std::string> before;
  for (const auto& entry : fs::directory_iterator(data)) before.insert(entry.path().filename());
  ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  EXPECT_EXIT(
      {
        if (!test::DropRootPrivileges()) std::_Exit(3);
        ScriptedTerminal terminal;
        FakeClock clock;
        Session s(terminal, clock);
        test::Enter(s.files, dir.path());
        terminal.PushKeys({' ', ' '});
        std::string console;
        const int status = RunProgram(s, &console);
        const std::string screen = terminal.ScreenText();
        const bool shown = screen.find("ERROR 70 IN MODULE") != std::string::npos &&
                           screen.find("Fault In Your Equipment") != std::string::npos;
        // The console repeats the window's header once the terminal is given back, with the
        // file that failed and why.
        const bool said = console.rfind("ERROR 70 IN MODULE", 0) == 0 &&
                          console.find(data.string()) != std::string::npos &&
                          console.find("Permission denied)") != std::string::npos;
        if (!said) std::fprintf(stderr, "console: %s\n", console.c_str());
        std::_Exit(status == 1 && shown && said ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(data.c_str(), 0755);
  std::set<std::string> after;
  for (const auto& entry : fs::directory_iterator(data)) after.insert(entry.path().filename());
  EXPECT_EQ(after, before);
}

// Every message that ends the start-up is handed on for the console as one line that names
// what is missing and where, since the screen goes with the terminal.
TEST(StartUp, EveryStartUpMessageIsSaidOnTheConsoleWithWhereToLook) {
  struct Case {
    const char* missing;
    std::vector<int> keys;  // the title, then the answer to the message
    std::string said;       // after the start directory's host path
  };
  const Case cases[] = {
      {"gvn.hlp",
       {' ', ' '},
       "the help file gvn.hlp is missing from the league's start directory "},
      {"qbag.dta",
       {' ', ' '},
       "the rating table qbag.dta is missing from the league's start directory "},
      {"gvn.cfg", {' ', ' '}, "no league in "},
      {"talent.dat",
       {' '},
       "the real-team list talent.dat is missing from the league's start directory "},
      {"Mgmt.dat", {' ', 27}, "the team file Mgmt.dat is missing from the data directory "},
      {"team1.dat",
       {' ', 27},
       "the first roster file team1.dat is missing from the data directory "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    TempDir dir;
    const fs::path data =
        FixtureLeague().DataDirectory("data").Without(c.missing).Write(dir.path());
    ScriptedTerminal terminal;
    FakeClock clock;
    Session s(terminal, clock);
    test::Enter(s.files, dir.path());
    for (int k : c.keys) terminal.PushKey(k);
    std::string message;
    EXPECT_EQ(RunProgram(s, &message), 1);
    const bool inData =
        std::string(c.missing) == "Mgmt.dat" || std::string(c.missing) == "team1.dat";
    const std::string where = fs::canonical(inData ? data : dir.path()).string();
    EXPECT_EQ(message.rfind(c.said + where, 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

// A data directory that is not there is named as such, not as a missing file.
TEST(StartUp, AMissingDataDirectoryIsSaidOnTheConsole) {
  TempDir dir;
  const fs::path data = FixtureLeague().DataDirectory("data").Write(dir.path());
  fs::remove_all(data);
  ScriptedTerminal terminal;
  FakeClock clock;
  Session s(terminal, clock);
  test::Enter(s.files, dir.path());
  terminal.PushKeys({' ', 27});
  std::string message;
  EXPECT_EQ(RunProgram(s, &message), 1);
  EXPECT_EQ(message, "the data directory " + (fs::canonical(dir.path()) / "DATA").string() +
                         " that gvn.cfg names cannot be entered");
}

// A screen's misuse of the window engine ends at once; its message is said on the console too.
// A terminal whose Enter stands for a screen that misuses the window engine (which no screen of
// the program does any more: Select Team in a league without teams says so instead).
class MisusingTerminal : public test::FlushPointTerminal {
 public:
  int ReadKey(int timeoutMs) override {
    const int key = FlushPointTerminal::ReadKey(timeoutMs);
    if (key == key::kEnter) throw ProgrammingError(std::string(kWindowsBadLines));
    return key;
  }
};

TEST(RunProgram, AProgrammingErrorIsSaidOnTheConsole) {
  TempDir dir;
  FixtureLeague league;
  league.Teams(2);
  league.Write(dir.path());
  MisusingTerminal terminal;
  FakeClock clock;
  Session s(terminal, clock);
  test::Enter(s.files, dir.path());
  terminal.PushKey(' ');  // the title
  terminal.PushFlushPoint();
  terminal.PushKey(key::kEnter);  // the misuse
  std::string message;
  EXPECT_EQ(RunProgram(s, &message), 1);
  EXPECT_EQ(message, "Error: Windows - text array dimensioned incorrectly");
  // On the screen the text stands at the cursor, going on into the next row where it must.
  std::string screen = terminal.ScreenText();
  std::erase(screen, '\n');
  EXPECT_NE(screen.find("Error: Windows - text array dimensioned incorrectly"), std::string::npos);
}

}  // namespace
}  // namespace gv

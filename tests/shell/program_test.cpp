#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "platform/clock.h"
#include "platform/scripted_terminal.h"
#include "session/session.h"
#include "shell/program.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "ui/keys.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::ScopedCurrentDirectory;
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
        ScopedCurrentDirectory cd(dir.path());
        ScriptedTerminal terminal;
        FakeClock clock;
        Session s(terminal, clock);
        terminal.PushKeys({' ', ' '});
        std::string console;
        const int status = RunProgram(s, &console);
        const std::string screen = terminal.ScreenText();
        const bool shown = screen.find("ERROR 70 IN MODULE") != std::string::npos &&
                           screen.find("Fault In Your Equipment") != std::string::npos;
        // The console repeats the window's header once the terminal is given back.
        const bool said = console.rfind("ERROR 70 IN MODULE", 0) == 0;
        std::_Exit(status == 1 && shown && said ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(data.c_str(), 0755);
  std::set<std::string> after;
  for (const auto& entry : fs::directory_iterator(data)) after.insert(entry.path().filename());
  EXPECT_EQ(after, before);
}

// The message of a missing real-team list ends the program without a key, so it would vanish
// with the screen: the program hands it on for the console. Messages that waited for their key
// have been read already.
TEST(StartUp, OnlyTheMessageThatEndsAtOnceIsSaidOnTheConsole) {
  const std::pair<const char*, const char*> cases[] = {
      {"talent.dat", "missing file TALENT.DAT"},
      {"gvn.hlp", ""},
  };
  for (const auto& [missing, said] : cases) {
    SCOPED_TRACE(missing);
    TempDir dir;
    FixtureLeague().Without(missing).Write(dir.path());
    ScopedCurrentDirectory cd(dir.path());
    ScriptedTerminal terminal;
    FakeClock clock;
    Session s(terminal, clock);
    terminal.PushKeys({' ', ' '});
    std::string message = "unchanged";
    EXPECT_EQ(RunProgram(s, &message), 1);
    EXPECT_EQ(message, said);
  }
}

// A screen's misuse of the window engine ends at once; its message is said on the console too.
TEST(RunProgram, AProgrammingErrorIsSaidOnTheConsole) {
  TempDir dir;
  FixtureLeague league;
  league.Teams(0).File("team1.dat", std::vector<std::uint8_t>(33 * 176, ' '));
  league.Write(dir.path());
  ScopedCurrentDirectory cd(dir.path());
  test::FlushPointTerminal terminal;
  FakeClock clock;
  Session s(terminal, clock);
  terminal.PushKey(' ');  // the title
  terminal.PushFlushPoint();
  terminal.PushKey(key::kEnter);  // Select Team in a league without teams: no line to show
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

// SPDX-License-Identifier: MIT
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "help/help_viewer.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "session/session.h"
#include "stats/standings.h"
#include "store/league_lock.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "support/fixture_league.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::TempDir;

// Keeps the screen as it stood at every key the program waited for.
class RecordingTerminal : public ScriptedTerminal {
 public:
  // Only a call with a negative timeout adds an entry, so polls with a time limit do not shift the
  // indexes the tests use. The screen is copied before the base class hands out the key, so an
  // entry shows what stood there when the key was asked for, not what the key led to.
  int ReadKey(int timeoutMs) override {
    if (timeoutMs < 0) screensAtKeys.push_back(ScreenText());
    return ScriptedTerminal::ReadKey(timeoutMs);
  }
  std::vector<std::string> screensAtKeys;
};

// A file that cannot be opened gives an empty string, just as an empty file does, so a test that
// must tell the two apart checks with fs::exists or the size.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The search is for a plain substring of the screen text, in which rows are parted by newlines. A
// text that the program splits over two rows must therefore be looked for in two pieces.
bool Shows(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

// Rewrites the text fields (offset, width) of every record of a file as another setup program
// may write them: zero bytes instead of the blanks after the text.
void ZeroPadText(const fs::path& file, std::size_t recordSize,
                 std::vector<std::pair<std::size_t, std::size_t>> fields) {
  std::string bytes = Bytes(file);
  // Only whole records are visited; a short tail stays as it is. In each field the walk goes
  // backwards from the last byte and stops at the first byte that is not a blank, so blanks inside
  // the text survive: "Team 2" in a field of 30 keeps its inner blank and ends in 24 zero bytes.
  for (std::size_t at = 0; at + recordSize <= bytes.size(); at += recordSize)
    for (const auto& [offset, width] : fields)
      for (std::size_t i = width; i > 0 && bytes[at + offset + i - 1] == ' '; --i)
        bytes[at + offset + i - 1] = '\0';
  // The stream is a temporary and is closed at the end of the statement, so the new bytes can be
  // read back by the next one.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A league in a temporary start directory, and a session started there.
struct StartFixture {
  // The directory is declared first and so destroyed last, after the session and the league files
  // it holds open.
  TempDir dir;
  RecordingTerminal terminal;
  // This is a date start-up accepts, so the title window comes first. A test that wants the date
  // box sets the clock to 01-01-1980 before Start.
  FakeClock clock{"09-01-1991"};
  // The session is built from the terminal and the clock and must stay declared after both, since
  // members are initialised in the order of their declaration.
  Session s{terminal, clock};
  fs::path data;

  // Has to run before Start: it fills `data` and points the session's files at the start
  // directory, where start-up looks for gvn.cfg before it moves on to the data directory.
  void Write(const FixtureLeague& league) {
    data = league.Write(dir.path());
    test::Enter(s.files, dir.path());
  }
  // Starts after the keys queued so far, with one more key for the title window when
  // `titleKey`; returns true when start-up finished.
  bool Start(bool titleKey = true) {
    // The title's key goes behind whatever is queued, which suits a date box, as that comes before
    // the title. A test whose later keys differ from the title's, such as Esc at a prompt, must
    // queue the whole sequence itself and pass false.
    if (titleKey) terminal.PushKey(' ');
    // Only ProgramExit is turned into false. Any other exception goes through to the test, so an
    // error of another kind is not mistaken for an orderly refusal.
    try {
      StartUp(s);
      return true;
    } catch (const ProgramExit&) {
      return false;
    }
  }
};

TEST(StartUp, LoadsTheLeagueAndCreatesTheMissingFiles) {
  StartFixture f;
  // Nine real teams in a list of 28 leave slot 10 as the first unused one, which the checks below
  // rely on.
  f.Write(FixtureLeague().Teams(4).RealTeams(9).LeagueCode("cfl"));
  ASSERT_TRUE(f.Start());
  EXPECT_EQ(f.s.currentDate, "09-01-1991");
  EXPECT_EQ(f.s.longDate, "Sunday, September 01,1991");
  EXPECT_EQ(f.s.currentYear, 1991);
  EXPECT_EQ(f.s.teamCount, 4);
  EXPECT_EQ(f.s.teamNames[2], "Team 2");
  EXPECT_EQ(f.s.ownerNames[4], "Owner 4");
  EXPECT_EQ(f.s.leagueBanner, "Fixture League    Commissioner: The Commissioner");
  EXPECT_EQ(f.s.realTeamCount, 9);
  EXPECT_EQ(f.s.realTeamNames[1], "City 1 Nick 1");
  EXPECT_EQ(f.s.realTeamNicknames[9], "Nick 9");
  // An unused slot is shown as 25 bytes of 0xB0, the light shade character of code page 437, while
  // its nickname stays empty.
  EXPECT_EQ(f.s.realTeamNames[10], std::string(25, '\xB0'));
  EXPECT_EQ(f.s.realTeamNicknames[10], "");
  EXPECT_EQ(f.s.leagueCode, "cfl");
  EXPECT_EQ(f.s.leagueTitle, "THE CANADIAN FOOTBALL LEAGUE");
  EXPECT_EQ(f.s.leaderFlags[1], 1);
  EXPECT_EQ(f.s.leaderFlags[10], -1);
  // stats.cfg has twelve 2-byte records, so flag 13 does not come from it; it is 1 even in a
  // league without that file.
  EXPECT_EQ(f.s.leaderFlags[13], 1);
  EXPECT_EQ(f.s.positionNames[5], "Wide Receiver");
  EXPECT_EQ(f.s.positionLabels[14], "RES");
  EXPECT_EQ(f.s.recordTitles[9], "HIGHEST STANDINGS TOTAL");
  EXPECT_EQ(f.s.selectedTeam, 0);
  EXPECT_TRUE(f.s.configFile && f.s.mgmtFile);
  // The help file is kept by its full DOS path because start-up leaves the start directory: by now
  // "." is the data directory, where a bare gvn.hlp would be looked for in the wrong place.
  EXPECT_EQ(f.s.helpFilePath, f.dir.Dos() + "\\gvn.hlp");
  EXPECT_EQ(f.s.files.ResolvePath("."), f.data);

  // lgrecord.dat: nine records of 104 bytes, titled, everything else zero.
  const std::string records = Bytes(f.data / "lgrecord.dat");
  // The size is asserted, not just expected, because substr throws when its start lies past the
  // end. The ninth record begins at 104 * 8 = 832, and each title fills 30 bytes: "QB RATING" is 9
  // characters and 21 blanks. The other 74 bytes of a record make up the 104.
  ASSERT_EQ(records.size(), 9u * 104u);
  EXPECT_EQ(records.substr(0, 30), "QB RATING" + std::string(21, ' '));
  EXPECT_EQ(records.substr(104 * 8, 30), "HIGHEST STANDINGS TOTAL" + std::string(7, ' '));
  EXPECT_EQ(records.substr(30, 74), std::string(74, '\0'));
  EXPECT_EQ(Bytes(f.data / "temp.tmp"), "xxx\r\n");
  // The heading is centred on an 80-column line, 30 + 20 + 30, and ends in a DOS line end.
  EXPECT_EQ(Bytes(f.data / "transact.dat"),
            std::string(30, ' ') + "*** TRANSACTIONS ***" + std::string(30, ' ') + "\r\n");
}

TEST(StartUp, TheTitleWindowWaitsForAKey) {
  StartFixture f;
  f.Write(FixtureLeague());
  ASSERT_TRUE(f.Start());
  // Asserted because front() on an empty vector is undefined.
  ASSERT_FALSE(f.terminal.screensAtKeys.empty());
  const std::string& title = f.terminal.screensAtKeys.front();
  EXPECT_TRUE(Shows(title, "Gridvane Fantasy Football"));
  EXPECT_TRUE(Shows(title, "Release 2.06"));
  EXPECT_TRUE(Shows(title, "Press Any Key"));
}

TEST(StartUp, ASecondStartLeavesTheLeagueFilesAsTheyWere) {
  TempDir dir;
  const fs::path data = FixtureLeague().Write(dir.path());
  std::string records, log;
  // The session lives inside the loop body, so it is destroyed, and its hold on the league given
  // up, before the next run. A session still holding the league would have the second start
  // refused.
  for (int run = 0; run < 2; ++run) {
    ScriptedTerminal terminal;
    FakeClock clock;
    Session s(terminal, clock);
    test::Enter(s.files, dir.path());
    terminal.PushKey(' ');
    StartUp(s);
    if (run == 0) {
      records = Bytes(data / "lgrecord.dat");
      log = Bytes(data / "transact.dat");
      // Removed after the first run so that finding it at the end proves the second start wrote it
      // again, while the other two files must keep the bytes of the first run.
      fs::remove(data / "temp.tmp");
    }
  }
  EXPECT_EQ(Bytes(data / "lgrecord.dat"), records);
  EXPECT_EQ(Bytes(data / "transact.dat"), log);
  EXPECT_EQ(Bytes(data / "temp.tmp"), "xxx\r\n");
}

// One missing file, the lines its message must show, and whether the message stays up until a key
// is pressed.
struct FatalCase {
  const char* missing;
  std::vector<std::string> shown;
  bool waitsForKey;
};

TEST(StartUp, AMissingProgramFileEndsWithItsMessageAndChangesNothing) {
  const FatalCase cases[] = {
      {"gvn.hlp",
       {"File gvn.HLP not found", "gvn.HLP must be in the", "current drive/directory"},
       true},
      {"qbag.dta",
       {"File QBag.DTA not found", "QBag.dta must be in the", "current drive/directory"},
       true},
      {"gvn.cfg",
       {"gvn.CFG not found", "This File is Created by the SETUP Program",
        "PRESS ANY KEY TO EXIT TO DOS ...", "THEN TYPE 'SETUP' TO RUN THE INSTALLATION PROGRAM"},
       true},
      {"talent.dat", {"missing file TALENT.DAT"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    StartFixture f;
    f.Write(FixtureLeague().Without(c.missing));
    f.terminal.PushKeys({' ', ' '});  // the title, then the key the fatal message waits for
    // Both keys are queued already, so Start must not add a third: the count of keys left over is
    // part of the check.
    EXPECT_FALSE(f.Start(false));
    const std::string screen = f.terminal.ScreenText();
    for (const auto& line : c.shown) EXPECT_TRUE(Shows(screen, line)) << line;
    // A message that waits takes the second key and leaves 0. The one for talent.dat ends the
    // program at once, so the key meant for it is still queued and the count is 1.
    EXPECT_EQ(f.terminal.PendingKeys(), c.waitsForKey ? 0u : 1u);
    // These three files are what a successful start creates. Their absence shows that the missing
    // file was noticed before the first write.
    EXPECT_FALSE(fs::exists(f.data / "lgrecord.dat"));
    EXPECT_FALSE(fs::exists(f.data / "temp.tmp"));
    EXPECT_FALSE(fs::exists(f.data / "transact.dat"));
  }
}

TEST(StartUp, TheConfigMessageNamesTheStartDirectory) {
  StartFixture f;
  f.Write(FixtureLeague().Without("gvn.cfg"));
  f.terminal.PushKeys({' ', ' '});
  EXPECT_FALSE(f.Start(false));
  EXPECT_TRUE(Shows(f.terminal.ScreenText(), f.dir.Dos() + "\\gvn.CFG not found"));
}

TEST(StartUp, ALongStartDirectoryIsShownByItsEnd) {
  TempDir dir;
  const fs::path start = dir.path() / std::string(40, 'a') / std::string(40, 'b');
  FixtureLeague()
      .DataDirectory("data")
      .Config([](LeagueConfig& c) { c.dataPath = "data"; })
      .Without("gvn.cfg")
      .Write(start);
  // StartFixture enters the temporary directory itself, but here the league lies two levels below
  // it, so the test sets up its own session.
  ScriptedTerminal terminal;
  FakeClock clock;
  Session s(terminal, clock);
  test::Enter(s.files, start);
  terminal.PushKeys({' ', ' '});
  EXPECT_THROW(StartUp(s), ProgramExit);
  // The line comes to 3 + 38 + 18 = 59 characters. Even the last directory, 40 letters long, loses
  // its first two, while the file name at the end, which the reader needs most, stays whole.
  const std::string line = "..." + std::string(38, 'b') + "\\gvn.CFG not found";
  EXPECT_TRUE(Shows(terminal.RowText(11), line)) << terminal.RowText(11);
  EXPECT_TRUE(Shows(terminal.ScreenText(), "This File is Created by the SETUP Program"));
}

TEST(StartUp, BothLeagueFilesMissingShowTheDiskPromptTwicePerPass) {
  StartFixture f;
  f.Write(FixtureLeague().Without("Mgmt.dat").Without("team1.dat"));
  // The title, then two passes: MGMT, TEAM1, MGMT, and Esc at TEAM1.
  f.terminal.PushKeys({' ', 'a', 'b', 'c', 27});
  EXPECT_FALSE(f.Start(false));
  const auto& screens = f.terminal.screensAtKeys;
  ASSERT_EQ(screens.size(), 5u);  // the title, then four prompts
  // Screen 0 is the title, so odd indexes are prompts for MGMT.DAT and even ones for TEAM1.DAT. An
  // ordinary key moves on to the other file rather than asking for the same one again, and Esc,
  // key 27, at the fourth prompt ends the program.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(Shows(screens[i], i % 2 == 1 ? " MGMT.DAT not found" : " TEAM1.DAT not found"))
        << i;
    EXPECT_TRUE(Shows(screens[i], "Insert Correct Disk and Press Any Key"));
    EXPECT_TRUE(Shows(screens[i], "or Press <ESC> to exit program"));
  }
}

TEST(StartUp, TheDiskPromptEndsWhenTheFilesArrive) {
  StartFixture f;
  f.Write(FixtureLeague().Teams(3));
  fs::rename(f.data / "Mgmt.dat", f.data / "Mgmt.away");
  // The key at the prompt is the moment the commissioner puts the right disk in.
  class DiskTerminal : public RecordingTerminal {
   public:
    // Must be set before StartUp runs, since ReadKey renames the file under it.
    fs::path data;
    int ReadKey(int timeoutMs) override {
      // A size of 1 means that only the title's screen has been kept, so this call is the first
      // prompt. The base class then adds the second screen, so the condition is not met again and
      // the rename happens once. The screen still shows the prompt, as nothing has been redrawn.
      if (timeoutMs < 0 && screensAtKeys.size() == 1)
        fs::rename(data / "Mgmt.away", data / "Mgmt.dat");
      return RecordingTerminal::ReadKey(timeoutMs);
    }
  };
  // The fixture's own session is tied to the fixture's terminal, so a second session is built on
  // this one; the fixture serves just to write the league.
  DiskTerminal terminal;
  terminal.data = f.data;
  FakeClock clock;
  Session s(terminal, clock);
  test::Enter(s.files, f.dir.path());
  terminal.PushKeys({' ', ' '});
  StartUp(s);
  EXPECT_EQ(s.teamCount, 3);
  EXPECT_TRUE(Shows(terminal.screensAtKeys[1], " MGMT.DAT not found"));
}

TEST(StartUp, TeamCountStopsAtTheFirstOpenRecord) {
  // Mgmt.dat has 15 places for teams, followed by the league's own record 16 and the counters in
  // record 17. With 15 teams there is no open record to stop at, and the count must still not run
  // on into record 16.
  for (int teams : {0, 1, 15}) {
    SCOPED_TRACE(teams);
    StartFixture f;
    FixtureLeague league;
    league.Teams(teams);
    // A league without teams still has the roster file of team 1 that start-up looks for.
    if (teams == 0) league.File("team1.dat", std::vector<std::uint8_t>(33 * 176, ' '));
    f.Write(league);
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(f.s.teamCount, teams);
  }
}

TEST(StartUp, RealTeamCountCountsTheSlotsInUse) {
  struct Case {
    FixtureLeague league;
    int count;
    int shaded;  // a slot that must show the shaded bar, 0 for none
  };
  // The count is of slots in use, not the number of the last one: 28 teams with slot 5 open make
  // 27, and slot 5 shows the bar. With 30 teams the list has 32 slots, so slot 31 is shaded; lists
  // of 28 and 32 are full and have nothing to shade.
  Case cases[] = {
      {FixtureLeague().RealTeams(9), 9, 10},
      {FixtureLeague().RealTeams(28).RealTeam(5, "open", ""), 27, 5},
      {FixtureLeague().RealTeams(28), 28, 0},
      {FixtureLeague().RealTeams(30), 30, 31},
      {FixtureLeague().RealTeams(32), 32, 0},
  };
  for (auto& c : cases) {
    StartFixture f;
    f.Write(c.league);
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(f.s.realTeamCount, c.count);
    // The count can stand for the file's layout in these cases: 30 and 32 teams need the records
    // after the league code and so give 32 slots, while 9, 27 and 28 stay within the first 28.
    EXPECT_EQ(f.s.realTeamLimit, c.count > 28 ? 32 : 28);
    if (c.shaded) {
      EXPECT_EQ(f.s.realTeamNames[c.shaded], std::string(25, '\xB0'));
    }
  }
}

// Real teams 29 to 32 are records 30 to 33, after the league code in record 29; a file of 29
// records has no numbers past 28.
TEST(StartUp, RealTeamsPast28ComeAfterTheLeagueCode) {
  StartFixture f;
  // Team 31 is record 32 and so begins at byte 31 * 30 = 930. Reading it as record 31 would give
  // the name of team 30, which the fixture's numbered names would bring to light.
  f.Write(FixtureLeague().RealTeams(32).RealTeam(31, "Seattle", "Seahawks").LeagueCode("NFL"));
  ASSERT_TRUE(f.Start());
  EXPECT_EQ(f.s.realTeamNames[28], "City 28 Nick 28");
  EXPECT_EQ(f.s.realTeamNames[29], "City 29 Nick 29");
  EXPECT_EQ(f.s.realTeamNames[31], "Seattle Seahawks");
  EXPECT_EQ(f.s.realTeamNicknames[32], "Nick 32");
  // The code is written in capitals and held in lower case.
  EXPECT_EQ(f.s.leagueCode, "nfl");
  EXPECT_EQ(f.s.leagueTitle, "THE NATIONAL FOOTBALL LEAGUE");

  StartFixture classic;
  classic.Write(FixtureLeague().RealTeams(28));
  ASSERT_TRUE(classic.Start());
  EXPECT_EQ(classic.s.realTeamLimit, 28);
  // Slots past the limit are empty, unlike an unused slot within it, which holds the shaded bar.
  for (int k : {29, 32}) EXPECT_EQ(classic.s.realTeamNames[static_cast<std::size_t>(k)], "") << k;
}

TEST(StartUp, TheLeagueCodeChoosesTheTitle) {
  // The case of the letters must not matter, hence "CFL" and "NCAA" beside "nfl". A code that is
  // unknown or blank leaves the title empty and does not stop the start.
  const std::pair<const char*, const char*> cases[] = {
      {"nfl", "THE NATIONAL FOOTBALL LEAGUE"},
      {"CFL", "THE CANADIAN FOOTBALL LEAGUE"},
      {"wfl", "THE WORLD AMERICAN FOOTBALL LEAGUE"},
      {"NCAA", "THE NCAA"},
      {"usfl", ""},
      {"", ""},
  };
  for (const auto& [code, title] : cases) {
    StartFixture f;
    f.Write(FixtureLeague().LeagueCode(code));
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(f.s.leagueTitle, title) << code;
  }
}

TEST(StartUp, ACapitalisedDataPathFindsALowerCaseDirectory) {
  StartFixture f;
  f.Write(FixtureLeague().DataDirectory("league").Config(
      [](LeagueConfig& c) { c.dataPath = "league"; }));
  ASSERT_TRUE(f.Start());
  // The session holds the path in capitals although gvn.cfg and the disk both have it in lower
  // case, so entering the directory has to find it whatever the case. ResolvePath then gives the
  // name as it is on the disk.
  EXPECT_EQ(f.s.dataDirectory, "LEAGUE");
  EXPECT_EQ(f.s.dataDrive, "");
  EXPECT_EQ(f.s.files.ResolvePath("."), f.dir.path() / "league");
  EXPECT_TRUE(fs::exists(f.dir.path() / "league" / "lgrecord.dat"));
}

TEST(StartUp, ALeagueFromAnotherSetupProgramLoads) {
  StartFixture f;
  f.Write(FixtureLeague().Teams(3).RealTeams(9).Without("stats.cfg"));
  const fs::path start = f.dir.path();
  // The numbers after each file are its record size and the offset and width of its text fields.
  // Number fields must stay out of the lists: a byte of 32 at the end of a binary number is part
  // of its value, and clearing it would change the number.
  ZeroPadText(start / "gvn.cfg", 82, {{2, 30}});
  ZeroPadText(f.data / "Mgmt.dat", 84, {{0, 30}, {30, 30}, {72, 8}});
  // talent.dat: the nine teams zero padded, then zero records up to 20 and nothing more.
  ZeroPadText(start / "talent.dat", 30, {{0, 15}, {15, 15}});
  // The file ends up at 20 records, 600 bytes: 9 teams and 11 records of zeros. Slots 21 to 28 and
  // the league code in record 29 then lie past its end.
  std::string talent = Bytes(start / "talent.dat").substr(0, 9 * 30) + std::string(11 * 30, '\0');
  std::ofstream(start / "talent.dat", std::ios::binary | std::ios::trunc) << talent;
  ASSERT_TRUE(f.Start());
  EXPECT_EQ(f.s.files.ResolvePath("."), f.data);
  EXPECT_EQ(f.s.teamCount, 3);
  EXPECT_EQ(f.s.teamNames[3], "Team 3");
  EXPECT_EQ(f.s.leagueBanner, "Fixture League    Commissioner: The Commissioner");
  EXPECT_EQ(f.s.realTeamCount, 9);
  EXPECT_EQ(f.s.realTeamNames[9], "City 9 Nick 9");
  // Slots 10 and 20 are the first and last of the zero records and slot 28 is past the end of the
  // file; both kinds must count as unused.
  for (int k : {10, 20, 28}) EXPECT_EQ(f.s.realTeamNames[k], std::string(25, '\xB0')) << k;
  EXPECT_EQ(f.s.leagueCode, "");
  EXPECT_EQ(f.s.leagueTitle, "");
  // Without stats.cfg the twelve flags it would hold are 0.
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(f.s.leaderFlags[n], 0) << n;
  EXPECT_EQ(f.s.leaderFlags[13], 1);
  EXPECT_FALSE(fs::exists(start / "stats.cfg"));
}

TEST(StartUp, F1InTheDateBoxShowsTheDateHelp) {
  StartFixture f;
  f.Write(FixtureLeague().Help(128, "Type the date of the league."));
  InstallHelp(f.s);
  // Start-up refuses this date, which brings up the date box in front of the title.
  f.clock.SetToday("01-01-1980");
  f.terminal.PushKeys({key::kF1, ' '});  // help, and the key that closes it
  // Six digits are enough: the box puts in the dashes and the century, making 090191 into
  // 09-01-1991.
  f.terminal.PushText("090191");
  f.terminal.PushKey(key::kEnter);
  ASSERT_TRUE(f.Start());
  EXPECT_EQ(f.s.currentDate, "09-01-1991");
  // Screen 0 is the date box waiting when F1 is pressed; screen 1 is the help text waiting for the
  // key that closes it.
  EXPECT_TRUE(Shows(f.terminal.screensAtKeys.at(1), "Type the date of the league."));
}

TEST(StartUp, F1InTheDateBoxWithoutTheHelpFileOnlyBeeps) {
  StartFixture f;
  f.Write(FixtureLeague().Without("gvn.hlp"));
  InstallHelp(f.s);
  f.clock.SetToday("01-01-1980");
  // No key follows to close a help window, because none opens. Were one to open, it would take a
  // digit of the date, and the checks on the keys and the final message would fail.
  f.terminal.PushKey(key::kF1);
  f.terminal.PushText("090191");
  f.terminal.PushKeys({key::kEnter, ' ', ' '});  // the date, the title, the message
  EXPECT_FALSE(f.Start(false));
  EXPECT_EQ(f.terminal.beeps(), 1);
  EXPECT_TRUE(Shows(f.terminal.ScreenText(), "File gvn.HLP not found"));
  EXPECT_EQ(f.terminal.PendingKeys(), 0u);
}

TEST(StartUp, AnInvalidSystemDateAsksForADate) {
  StartFixture f;
  f.Write(FixtureLeague());
  f.clock.SetToday("01-01-1980");
  // The date box first, then the title.
  f.terminal.PushText("090191");
  f.terminal.PushKey(13);
  ASSERT_TRUE(f.Start());  // the title's key comes after the date
  EXPECT_EQ(f.s.currentDate, "09-01-1991");
  // The date box is the first thing that waits for a key, so the message must be on the first
  // screen kept, ahead of the title.
  EXPECT_TRUE(Shows(f.terminal.screensAtKeys.front(), "01-01-1980 Is NOT a Valid Date"));
}

// Every write of start-up (the league records, the work file, the log of a new league) may fail:
// start-up then ends in the error of the failure and leaves every file whole, old or new.
TEST(StartUp, EveryFaultEndsInItsErrorAndLeavesWholeFiles) {
  StartFixture f;
  // One object is shared by the session and the table, so that the faults the table sets are met
  // by the file calls start-up makes.
  auto calls = std::make_shared<test::FaultyFileCalls>();
  f.s.files.UseCalls(calls);
  test::FaultTable table(f.dir.path(), calls);
  // The files start-up creates are each whole on their own; a stop between two of them leaves
  // the rest for the next start-up.
  table.ResumePoints();
  // The first function puts the league back to its beginning and the second is the operation under
  // test. Each run needs a fresh league, since an earlier one may have stopped with some files
  // created and others not.
  const test::FaultTableCounts counts = table.Run(
      [&] {
        // A start that got far enough leaves these two files open. They are let go before the
        // directory is emptied, so that no run goes on with a file of the league before it.
        f.s.mgmtFile.reset();
        f.s.configFile.reset();
        for (const auto& entry : fs::directory_iterator(f.dir.path())) fs::remove_all(entry.path());
        // A run that failed early leaves its title key behind, which would otherwise answer a
        // window of the next run.
        f.terminal.ClearKeys();
        f.Write(FixtureLeague().Teams(3));
        f.terminal.PushKey(' ');  // the title
      },
      [&] { StartUp(f.s); });
  // Guards against a table that tries next to nothing: there must be more than three runs for each
  // change counted, and at least one run even if the count were 0.
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("faulty_runs", counts.runs);
  RecordProperty("crash_points", counts.crashes);
}

// A second program on a league is refused: the window and the console line name the program
// that holds it, and no file changes. Once the first one ends, the league opens again.
TEST(StartUp, ASecondProgramOnALeagueIsRefusedAndNamesTheFirst) {
  StartFixture first;
  first.Write(FixtureLeague().Teams(2));
  ASSERT_TRUE(first.Start());
  std::map<std::string, std::string> before;
  // Taken once the first program is up, so the files it created are included. The lock file is
  // compared as well: a refused program may not write its own name over the holder's.
  for (const auto& entry : fs::directory_iterator(first.data))
    before[entry.path().filename().string()] = Bytes(entry.path());

  RecordingTerminal terminal;
  FakeClock clock;
  Session second(terminal, clock);
  test::Enter(second.files, first.dir.path());
  terminal.PushKeys({' ', ' '});  // the title, the message
  try {
    StartUp(second);
    FAIL() << "the second program started";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
    // rfind with position 0 tests for a prefix. The text is compared up to "started " because the
    // time after it differs from run to run. Both sessions live in this process, so the holder's
    // number is the test's own.
    EXPECT_EQ(
        e.consoleMessage.rfind("the league in " + first.data.string() + " is in use by " +
                                   "gridvane process " + std::to_string(::getpid()) + ", started ",
                               0),
        0u)
        << e.consoleMessage;
  }
  const std::string shown = terminal.screensAtKeys.back();
  EXPECT_TRUE(Shows(shown, "This League Is Already In Use")) << shown;
  EXPECT_TRUE(Shows(shown, "gridvane process " + std::to_string(::getpid()) + ", started "));
  std::map<std::string, std::string> after;
  for (const auto& entry : fs::directory_iterator(first.data))
    after[entry.path().filename().string()] = Bytes(entry.path());
  EXPECT_EQ(after, before);

  // Assigning an empty lock gives up the league while the first session is still alive, so it is
  // the lock, and not the session's end, that opens the league again.
  first.s.leagueLock = FileLock();
  Session third(terminal, clock);
  test::Enter(third.files, first.dir.path());
  terminal.PushKey(' ');
  EXPECT_NO_THROW(StartUp(third));
}

// Whatever the lock file holds, the refusal fits its window: a holder text longer than a line
// (another program's, or a damaged lock file) is cut there, never a window-engine error.
TEST(StartUp, ALockHolderTooLongForTheWindowIsCutToIt) {
  StartFixture f;
  f.Write(FixtureLeague().Teams(2));
  std::string heldBy;
  // The text is 31 characters and 200 letters x, 231 in all. The check below asks for the first 54
  // of them, the whole beginning and 23 of the x's.
  const std::string holder = "gridvane process 4242, started " + std::string(200, 'x');
  // Kept in a variable to the end of the test, as the league must still be held while Start runs.
  const FileLock other = f.s.files.TryLock(std::string(kLeagueLockName), holder, heldBy);
  ASSERT_TRUE(other.Held());
  f.terminal.PushKey(' ');  // the message
  // Start turns a refusal into false but lets a ProgrammingError through. It is caught here so
  // that the failure shows the window engine's own message.
  try {
    EXPECT_FALSE(f.Start()) << "the league opened";
  } catch (const ProgrammingError& e) {
    FAIL() << e.what();
  }
  const std::string shown = f.terminal.screensAtKeys.back();
  EXPECT_TRUE(Shows(shown, "This League Is Already In Use")) << shown;
  EXPECT_TRUE(Shows(shown, holder.substr(0, 54))) << shown;
}

// A trade that a stopped program left half done is undone before the league is read, and the
// commissioner is told; half-written temporary files go too.
TEST(StartUp, RollsBackTheUnitAStoppedProgramLeftAndSaysSo) {
  StartFixture f;
  f.Write(FixtureLeague().Teams(2));
  const std::string mgmt = Bytes(f.data / "Mgmt.dat");
  std::ofstream(f.data / ".News.dat.AbC123") << "half";
  // A real process is needed: it can stop with the journal on disk and no destructor run, which an
  // object going out of scope in the test cannot imitate.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileSystem files(f.data);
    // The unit must be open before the write, since it is the journal that keeps the old bytes of
    // the record for the rollback.
    RollbackJournal unit(files, "trade");
    RecordFile records(files, "Mgmt.dat", TeamRecord::kSize);
    records.Write(1, std::vector<std::uint8_t>(TeamRecord::kSize, 'X'));
    unit.Settle({});  // the journal and the write on disk, as in the middle of a commit
    ::_exit(0);       // stopped: no commit, no rollback
  }
  int status = 0;
  // The league may be looked at only after the child has ended; until then its write and its
  // journal may not both be there.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Proves that there is something to undo. If the child had changed nothing, the comparison with
  // the old bytes at the end would hold without any rollback.
  ASSERT_NE(Bytes(f.data / "Mgmt.dat"), mgmt);
  f.terminal.PushKey(' ');  // the message
  ASSERT_TRUE(f.Start());
  // The screens are searched rather than picked by index, so the test does not depend on whether
  // the title or the message comes first.
  EXPECT_TRUE(std::any_of(f.terminal.screensAtKeys.begin(), f.terminal.screensAtKeys.end(),
                          [](const std::string& screen) {
                            return Shows(screen, "The last trade was not completed") &&
                                   Shows(screen, "and has been undone");
                          }));
  EXPECT_EQ(Bytes(f.data / "Mgmt.dat"), mgmt);
  EXPECT_EQ(f.s.teamNames[1], "Team 1");
  // A journal left in place would be rolled back again at the next start, over whatever had been
  // saved since.
  EXPECT_FALSE(fs::exists(f.data / kJournalName));
  EXPECT_FALSE(fs::exists(f.data / ".News.dat.AbC123"));
}

// Every file under `root` with its bytes, but the lock file: it names whoever has the league
// open, a new text in every run.
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
  // Names are kept relative to `root`. Directories are left out, so an empty directory that
  // appears or goes is not noticed.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().filename() != kLeagueLockName)
      files[fs::relative(entry.path(), root).string()] = Bytes(entry.path());
  return files;
}

void Rewrite(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
// Can shorten a file but not lengthen it: a size beyond the end leaves the bytes as they were.
void CutTo(const fs::path& file, std::size_t size) { Rewrite(file, Bytes(file).substr(0, size)); }
// Overwrites four bytes in place and leaves the size alone. The caller must see to it that offset
// + 4 lies within the file, as the copy is not checked against the end.
void PutSingle(const fs::path& file, std::size_t offset, float value) {
  std::string bytes = Bytes(file);
  std::memcpy(bytes.data() + offset, &value, sizeof value);  // the test host is little-endian
  Rewrite(file, bytes);
}

// Single precision serves for the double fields too, since NaN and infinity keep their meaning
// when widened.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The rollback of a stopped unit comes before the checks, so they judge the league as the last
// whole operation left it: a unit stopped with no number in a money field yet starts, undone;
// a league damaged besides is still refused after the rollback, and its half-written temporary
// files are left too.
TEST(StartUp, TheChecksJudgeTheLeagueAfterTheRollback) {
  for (const bool damagedBesides : {false, true}) {
    SCOPED_TRACE(damagedBesides ? "damaged besides" : "only the unit");
    StartFixture f;
    f.Write(FixtureLeague().Teams(2));
    const std::string mgmt = Bytes(f.data / "Mgmt.dat");
    std::ofstream(f.data / ".News.dat.AbC123") << "half";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileSystem files(f.data);
      RollbackJournal unit(files, "signing");
      RecordFile records(files, "Mgmt.dat", TeamRecord::kSize);
      // The record is read, changed in one field and written back, so that the missing number is
      // the one thing that would make the checks refuse it.
      TeamRecord team = ReadRecord<TeamRecord>(records, 1);
      team.expenditures = std::numeric_limits<double>::quiet_NaN();
      WriteRecord(records, 1, team);
      unit.Settle({});  // the journal and the write on disk, as in the middle of a commit
      ::_exit(0);       // stopped half-way
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Done after the child has ended and outside its journal, so the rollback cannot put it right.
    // One record of 176 bytes is left where a roster needs 33.
    if (damagedBesides) CutTo(f.data / "team2.dat", 176);
    f.terminal.PushKey(' ');                      // the rollback's message
    if (damagedBesides) f.terminal.PushKey(' ');  // the damage's
    EXPECT_EQ(f.Start(), !damagedBesides) << f.terminal.ScreenText();
    EXPECT_TRUE(std::any_of(f.terminal.screensAtKeys.begin(), f.terminal.screensAtKeys.end(),
                            [](const std::string& screen) {
                              return Shows(screen, "The last signing was not completed");
                            }));
    // Holds in both passes: the rollback is carried out even when the league is then refused.
    EXPECT_EQ(Bytes(f.data / "Mgmt.dat"), mgmt);
    EXPECT_FALSE(fs::exists(f.data / kJournalName));
    // Temporary files are cleared only for a league that passes the checks, so here the file is
    // still there exactly when the roster was cut.
    EXPECT_EQ(fs::exists(f.data / ".News.dat.AbC123"), damagedBesides);
    if (damagedBesides) {
      EXPECT_TRUE(Shows(f.terminal.ScreenText(), "A League File Is Damaged"));
      EXPECT_EQ(fs::file_size(f.data / "team2.dat"), 176u);
    }
  }
}

// A league damaged in one way is refused at start-up before anything is read past the damage:
// the window and the console line name the file, its size or the value, and what it should be,
// and no file of the league changes.
TEST(StartUp, ADamagedLeagueIsRefusedNamingTheFileAndNothingChanges) {
  using Edit = std::function<void(FixtureLeague&)>;
  using Damage = std::function<void(const fs::path& start, const fs::path& data)>;
  struct Case {
    const char* name;
    // Changes the fixture before it is written, for a wrong value in a file of the right size.
    Edit edit;
    // Changes the files after they are written, for wrong sizes, missing files and bytes put at a
    // given offset.
    Damage damage;
    bool inStart;  // the file lies in the start directory, else in the data directory
    const char* file;
    // A part of the message that follows the file's path; the same text is looked for in the
    // window and on the console.
    const char* fault;
  };
  const Edit none = [](FixtureLeague&) {};
  const Damage intact = [](const fs::path&, const fs::path&) {};
  // The least sizes are records times record size: 17 * 84 = 1428 for Mgmt.dat, 33 * 176 = 5808
  // for a roster, 9 * 104 = 936 for the league records, 951 * 4 = 3804 for the rating table and 12
  // * 2 = 24 for stats.cfg. Records are numbered from 1, so the float at offset 599 * 4 is
  // reported as record 600. A file that is long enough must also end on a record boundary, which
  // is why one extra byte is refused.
  const Case cases[] = {
      {"empty Mgmt.dat", none, [](auto&, auto& d) { CutTo(d / "Mgmt.dat", 0); }, false, "Mgmt.dat",
       "0 bytes, should be at least 1428 (17 records of 84 bytes)"},
      {"Mgmt.dat without its counters", none,
       [](auto&, auto& d) { CutTo(d / "Mgmt.dat", 16 * 84); }, false, "Mgmt.dat",
       "1344 bytes, should be at least 1428 (17 records of 84 bytes)"},
      {"Mgmt.dat a byte long", none,
       [](auto&, auto& d) { Rewrite(d / "Mgmt.dat", Bytes(d / "Mgmt.dat") + "x"); }, false,
       "Mgmt.dat", "1429 bytes, should be a whole number of 84-byte records"},
      {"short roster", none, [](auto&, auto& d) { CutTo(d / "team2.dat", 32 * 176); }, false,
       "team2.dat", "5632 bytes, should be at least 5808 (33 records of 176 bytes)"},
      {"missing roster", none, [](auto&, auto& d) { fs::remove(d / "team3.dat"); }, false,
       "team3.dat", "missing from "},
      {"NaN money",
       [](FixtureLeague& lg) { lg.Team(2, [](TeamRecord& t) { t.expenditures = kNaN; }); }, intact,
       false, "Mgmt.dat",
       "record 2 expenditures: NaN, should be an amount of money from -1000000000 to "
       "1000000000"},
      {"infinite prize fund",
       [](FixtureLeague& lg) { lg.LeagueInfo([](TeamRecord& t) { t.expenditures = kInf; }); },
       intact, false, "Mgmt.dat",
       "record 16 expenditures: Infinity, should be an amount of money from "
       "-1000000000 to 1000000000"},
      {"amount due beyond any number",
       [](FixtureLeague& lg) { lg.Team(1, [](TeamRecord& t) { t.amountDue = "1E+999"; }); }, intact,
       false, "Mgmt.dat", "record 1 amountDue: \"1E+999\", should be an amount of money"},
      {"money at the largest double",
       [](FixtureLeague& lg) {
         // A finite number, so a test for NaN and infinity alone would let it pass; it is the
         // range that refuses it. The message writes the exponent of a double with D, as BASIC
         // does.
         lg.Team(1, [](TeamRecord& t) { t.expenditures = std::numeric_limits<double>::max(); });
       },
       intact, false, "Mgmt.dat",
       "record 1 expenditures: 1.797693134862316D+308, should be an amount of money from "
       "-1000000000 to 1000000000"},
      {"NaN weeks paid",
       [](FixtureLeague& lg) { lg.Counters([](TeamRecord& t) { t.standingPlace = kNaN; }); },
       intact, false, "Mgmt.dat",
       "record 17 standingPlace: NaN, should be a whole number of weeks paid, 0 or more"},
      {"weeks paid below 0",
       [](FixtureLeague& lg) { lg.Counters([](TeamRecord& t) { t.standingPlace = -2; }); }, intact,
       false, "Mgmt.dat",
       "record 17 standingPlace: -2, should be a whole number of weeks paid, 0 or more"},
      {"a draft-held flag that is neither",
       [](FixtureLeague& lg) { lg.LeagueInfo([](TeamRecord& t) { t.standingPlace = 2; }); }, intact,
       false, "Mgmt.dat", "record 16 standingPlace: 2, should be 0 or 1 (the draft-held flag)"},
      {"NaN salary",
       [](FixtureLeague& lg) {
         // Starts from a sound player so that the salary is the only fault in the record.
         PlayerRecord p = test::MakePlayer("Joe Montana", 1, 3);
         p.salary = kNaN;
         lg.Player(1, 2, p);
       },
       intact, false, "team1.dat", "record 2 salary: NaN, should be a number"},
      {"infinite released sacks",
       [](FixtureLeague& lg) {
         // The totals of released players stand in record 32 of a team's roster file, after the
         // roster places, and must be checked like a player's.
         StatSet season;
         season.sacks = -kInf;
         lg.Released(3, season);
       },
       intact, false, "team3.dat", "record 32 season.sacks: -Infinity, should be a number"},
      {"lgrecord.dat a byte short", [](FixtureLeague& lg) { lg.LeagueRecords(); },
       [](auto&, auto& d) { CutTo(d / "lgrecord.dat", 9 * 104 - 1); }, false, "lgrecord.dat",
       "935 bytes, should be at least 936 (9 records of 104 bytes)"},
      {"NaN league record",
       [](FixtureLeague& lg) { lg.LeagueRecordHeld(4, kNaN, "Team 1", "09-08-1991"); }, intact,
       false, "lgrecord.dat",
       "record 4 value: NaN, should be a single game's record from 0 to 1000000"},
      {"standing.dat cut in a record", none,
       [](auto&, auto& d) { Rewrite(d / "standing.dat", std::string(7, '\0')); }, false,
       "standing.dat", "7 bytes, should be a whole number of 6-byte records"},
      {"huge rating term", none,
       [](auto& st, auto&) { PutSingle(st / "qbag.dta", 599 * 4, 1e30f); }, true, "qbag.dta",
       "record 600 yardsTerm: 1E+30, should be 0 to 2.375"},
      {"negative rating term", none, [](auto& st, auto&) { PutSingle(st / "qbag.dta", 0, -1); },
       true, "qbag.dta", "record 1 yardsTerm: -1, should be 0 to 2.375"},
      {"NaN rating term", none, [](auto& st, auto&) { PutSingle(st / "qbag.dta", 950 * 4, kNaN); },
       true, "qbag.dta", "record 951 yardsTerm: NaN, should be 0 to 2.375"},
      {"short rating table", none, [](auto& st, auto&) { CutTo(st / "qbag.dta", 950 * 4); }, true,
       "qbag.dta", "3800 bytes, should be at least 3804 (951 records of 4 bytes)"},
      {"roster size 31",
       [](FixtureLeague& lg) { lg.Config([](LeagueConfig& c) { c.rosterSize = 31; }); }, intact,
       true, "gvn.cfg", "record 1 rosterSize: 31, should be 1 to 30 roster places"},
      {"roster size rounding to 0",
       [](FixtureLeague& lg) { lg.Config([](LeagueConfig& c) { c.rosterSize = 0.5f; }); }, intact,
       true, "gvn.cfg", "record 1 rosterSize: .5, should be 1 to 30 roster places"},
      {"NaN signing fee",
       [](FixtureLeague& lg) { lg.Config([](LeagueConfig& c) { c.signingFee = kNaN; }); }, intact,
       true, "gvn.cfg",
       "record 1 signingFee: NaN, should be an amount of money from 0 to 1000000000"},
      {"gvn.cfg a byte long", none,
       [](auto& st, auto&) { Rewrite(st / "gvn.cfg", Bytes(st / "gvn.cfg") + "x"); }, true,
       "gvn.cfg", "83 bytes, should be a whole number of 82-byte records"},
      {"stats.cfg without its last switch", none,
       [](auto& st, auto&) { CutTo(st / "stats.cfg", 22); }, true, "stats.cfg",
       "22 bytes, should be at least 24 (12 records of 2 bytes)"},
      {"talent.dat cut in a record", none,
       [](auto& st, auto&) { CutTo(st / "talent.dat", 29 * 30 - 1); }, true, "talent.dat",
       "869 bytes, should be a whole number of 30-byte records"},
      {"gvn.hlp cut in a record", none,
       [](auto& st, auto&) { CutTo(st / "gvn.hlp", fs::file_size(st / "gvn.hlp") - 1); }, true,
       "gvn.hlp", "should be a whole number of 250-byte records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixture f;
    FixtureLeague league;
    // Gives the league three whole 6-byte records in standing.dat, so the file is there and sound
    // except in the case that rewrites it.
    league.Teams(3).File("standing.dat", std::vector<std::uint8_t>(3 * 6, 0));
    c.edit(league);
    f.Write(league);
    c.damage(f.dir.path(), f.data);
    // Taken after the damage, so the comparison at the end shows that start-up neither repaired
    // the league nor added to it.
    const auto before = FilesUnder(f.dir.path());
    f.terminal.PushKeys({' ', ' '});  // the title, the message
    try {
      StartUp(f.s);
      // Unlike FAIL, this does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << "the damaged league started";
      continue;
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status, 1);
      const fs::path file = (c.inStart ? f.dir.path() : f.data) / c.file;
      // The console line must begin with the host path of the file, so that it can be found
      // without the screen.
      EXPECT_EQ(e.consoleMessage.rfind(file.string() + ": ", 0), 0u) << e.consoleMessage;
      EXPECT_TRUE(Shows(e.consoleMessage, c.fault)) << e.consoleMessage;
      EXPECT_TRUE(Shows(e.consoleMessage, "gridvane-tool check " + f.dir.path().string()))
          << e.consoleMessage;
    }
    const std::string shown = f.terminal.screensAtKeys.back();
    EXPECT_TRUE(Shows(shown, "A League File Is Damaged")) << shown;
    EXPECT_TRUE(Shows(shown, c.file)) << shown;
    // A long fault is shown on two lines, split before what it should be.
    const std::string fault = c.fault;
    // For "83 bytes, should be a whole number of 82-byte records" the first line is "83 bytes",
    // and the second starts two characters after the comma. A fault without this separator, such
    // as "missing from ", gives npos, and substr then takes the whole text for the one check.
    const auto should = fault.find(", should be ");
    EXPECT_TRUE(Shows(shown, fault.substr(0, should))) << shown;
    if (should != std::string::npos) {
      EXPECT_TRUE(Shows(shown, fault.substr(should + 2))) << shown;
    }
    EXPECT_EQ(f.terminal.PendingKeys(), 0u);
    EXPECT_EQ(FilesUnder(f.dir.path()), before);
  }
}

// The edges of what may be: every one of these leagues starts.
TEST(StartUp, LeaguesAtTheEdgesOfTheirLayoutsStart) {
  struct Case {
    const char* name;
    std::function<void(FixtureLeague&)> edit;
    std::function<void(const fs::path& data)> damage;
  };
  const auto nothing = [](const fs::path&) {};
  // Limits are inclusive and a size is judged after rounding: 30.4 counts as 30 roster places,
  // whereas .5 rounds to 0 and is refused in the test above. An eighteenth record makes Mgmt.dat
  // 1512 bytes, still whole records and above the least size. An empty standing.dat is no records
  // at all, which is allowed since that file has no least size.
  const Case cases[] = {
      {"roster size 1",
       [](FixtureLeague& lg) { lg.Config([](LeagueConfig& c) { c.rosterSize = 1; }); }, nothing},
      {"roster size 30.4",
       [](FixtureLeague& lg) { lg.Config([](LeagueConfig& c) { c.rosterSize = 30.4f; }); },
       nothing},
      {"money at a billion, and a prize fund at minus a billion",
       [](FixtureLeague& lg) {
         lg.Team(1, [](TeamRecord& t) { t.expenditures = 1e9; });
         lg.LeagueInfo([](TeamRecord& t) { t.expenditures = -1e9; });
       },
       nothing},
      {"Mgmt.dat with a record more", [](FixtureLeague&) {},
       [](const fs::path& d) {
         Rewrite(d / "Mgmt.dat", Bytes(d / "Mgmt.dat") + std::string(84, ' '));
       }},
      {"a draft held, 3 weeks paid",
       [](FixtureLeague& lg) {
         lg.LeagueInfo([](TeamRecord& t) { t.standingPlace = 1; });
         lg.Counters([](TeamRecord& t) { t.standingPlace = 3; });
       },
       nothing},
      {"an empty standing.dat", [](FixtureLeague&) {},
       [](const fs::path& d) { Rewrite(d / "standing.dat", ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixture f;
    FixtureLeague league;
    league.Teams(3);
    c.edit(league);
    f.Write(league);
    c.damage(f.data);
    EXPECT_TRUE(f.Start()) << f.terminal.ScreenText();
  }
}

// A roster file that goes missing while the program runs is error 53 wherever it is read, and
// no empty one takes its place.
TEST(StartUp, ARosterFileThatGoesMissingIsError53AndIsNeverCreated) {
  // Two ways to the same file: opening one team's roster directly, and the standings, which go
  // through the teams' rosters and meet the missing one on the way.
  const std::pair<const char*, std::function<void(Session&)>> readers[] = {
      {"Select Team's roster", [](Session& s) { s.OpenRoster(2); }},
      {"the standings' totals", [](Session& s) { CalculateStandings(s); }},
  };
  for (const auto& [name, read] : readers) {
    SCOPED_TRACE(name);
    StartFixture f;
    f.Write(FixtureLeague().Teams(3));
    ASSERT_TRUE(f.Start());
    // Removed only after the start has succeeded, because start-up itself refuses a league with a
    // missing roster.
    fs::remove(f.data / "team2.dat");
    try {
      read(f.s);
      ADD_FAILURE() << "the roster was read";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.number, err::kFileNotFound);
    }
    // Opening the file in a way that creates it would leave an empty team2.dat behind, and the
    // next start would then refuse it for its size.
    EXPECT_FALSE(fs::exists(f.data / "team2.dat"));
  }
}

}  // namespace
}  // namespace gv

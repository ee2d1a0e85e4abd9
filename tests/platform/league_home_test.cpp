// SPDX-License-Identifier: MIT
#include "platform/league_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/scoped_home.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

TEST(LeagueHome, ABareNameIsPlainAndCannotLeaveTheHome) {
  for (const char* name : {"keeper", "office-2026", "Redraft.League", "a_b+c", "7"})
    EXPECT_TRUE(IsLeagueName(name)) << name;
  // Every character here is a permitted one, so only the length of 65 can be the reason for
  // refusal.
  const std::string tooLong(65, 'a');
  // Position matters as well as content: a dot or dash inside a name passes above
  // ("Redraft.League", "office-2026"), but the same character in front is refused.
  for (const std::string& name :
       {std::string(), std::string(".."), std::string("."), std::string(".hidden"),
        std::string("-rf"), std::string("a/b"), std::string("../x"), std::string("/etc"),
        std::string("a b"), std::string("a\\b"), std::string("a\nb"), std::string("C:x"), tooLong})
    EXPECT_FALSE(IsLeagueName(name)) << name << ": " << LeagueNameProblem(name);
}

TEST(LeagueHome, TheXdgDirectoriesOrTheirDefaults) {
  test::ScopedHome home;
  EXPECT_EQ(LeagueHome(), home.path() / ".local/share/gridvane/leagues");
  EXPECT_EQ(UserSettingsPath(), home.path() / ".config/gridvane/gridvane.ini");
  EXPECT_EQ(OpenedLeaguesPath(), home.path() / ".local/state/gridvane/opened");
  EXPECT_EQ(ShownPath(LeagueHome()), "~/.local/share/gridvane/leagues");
  ::setenv("XDG_DATA_HOME", "/srv/data", 1);
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: the default
  // The same call gave the default a few lines earlier, so the environment has to be read at each
  // call; a path cached on first use would fail here.
  EXPECT_EQ(LeagueHome(), fs::path("/srv/data/gridvane/leagues"));
  EXPECT_EQ(UserSettingsPath(), home.path() / ".config/gridvane/gridvane.ini");
  EXPECT_EQ(SystemSettingsPath(), home.SystemSettings());
  ::unsetenv("GRIDVANE_SYSTEM_INI");
  EXPECT_EQ(SystemSettingsPath(), fs::path("/etc/gridvane.ini"));
}

// A directory that holds a league is opened as a path, as it always was; a bare name that is no
// league here names a league of the home; anything else stays as given.
TEST(LeagueHome, AnArgumentIsADirectoryOrALeagueName) {
  test::ScopedHome home;
  test::TempDir here;
  // Declared after the temporary directory, so it is destroyed before it. The relative arguments
  // below are looked up from this directory.
  const test::ScopedCurrentDirectory cd(here.path());
  fs::create_directories(home.LeagueHome() / "keeper");
  // An empty file is enough to mark a league, and its name counts in capitals here as in small
  // letters below.
  std::ofstream(home.LeagueHome() / "keeper" / "GVN.CFG") << "";
  fs::create_directories(here.path() / "office");
  std::ofstream(here.path() / "office" / "gvn.cfg") << "";
  // "office" now exists in both places, which makes the check below one of precedence: the local
  // directory wins and comes back as the relative path given.
  fs::create_directories(home.LeagueHome() / "office");
  std::ofstream(home.LeagueHome() / "office" / "gvn.cfg") << "";
  fs::create_directories(here.path() / "empty");

  EXPECT_EQ(LeagueDirectoryOf("keeper"), home.LeagueHome() / "keeper");
  EXPECT_EQ(LeagueDirectoryOf("office"), fs::path("office"));
  EXPECT_EQ(LeagueDirectoryOf("empty"), fs::path("empty"));
  EXPECT_EQ(LeagueDirectoryOf("nowhere"), fs::path("nowhere"));
  // A league called keeper does exist in the home, but an argument with a slash is not a bare name
  // and is never looked up there.
  EXPECT_EQ(LeagueDirectoryOf("../keeper"), fs::path("../keeper"));
  EXPECT_TRUE(HoldsLeague(home.LeagueHome() / "keeper"));
  EXPECT_FALSE(HoldsLeague(here.path() / "empty"));
}

// The list of opened leagues is the program's own file, but whatever is in it, only sound
// lines are taken, and it never grows beyond 50.
TEST(LeagueHome, TheOpenedListSurvivesADamagedFile) {
  test::ScopedHome home;
  fs::create_directories(OpenedLeaguesPath().parent_path());
  // A sound line is a number, a blank and an absolute path. Three lines pass, two of them for the
  // same directory: the first one read keeps its time of 100, not 500, so /leagues/new with 400
  // sorts ahead of it.
  std::ofstream(OpenedLeaguesPath(), std::ios::binary) << "100 /leagues/old\n"
                                                          "garbage\n"
                                                          "x100 /leagues/bad-number\n"
                                                          "200 relative/path\n"
                                                          "300 /leagues/with\x1b[2Jescape\n"
                                                          " /leagues/no-time\n"
                                                          "99999999999999999999999 /leagues/huge\n"
                                                          "400 /leagues/new\n"
                                                          "500 /leagues/old\n"
                                                       << std::string(3, '\0') << "\n";
  const std::vector<OpenedLeague> read = ReadOpenedLeagues();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].directory, fs::path("/leagues/new"));
  EXPECT_EQ(read[1].directory, fs::path("/leagues/old"));
  EXPECT_EQ(read[1].openedAt, 100);

  // Times run from 1001 to 1060, all later than the two entries already in the file, so those are
  // among the first to be pushed out.
  for (int k = 1; k <= 60; ++k) RecordOpenedLeague("/leagues/l" + std::to_string(k), 1000 + k);
  RecordOpenedLeague("/leagues/l60", 5000);
  RecordOpenedLeague("not/absolute", 6000);
  const std::vector<OpenedLeague> kept = ReadOpenedLeagues();
  // Recording l60 again moves its time to 5000 without adding an entry, and the relative path is
  // ignored, or its 6000 would put it in front. What stays is l60 down to l11, which is 50.
  ASSERT_EQ(kept.size(), 50u);
  EXPECT_EQ(kept.front().directory, fs::path("/leagues/l60"));
  EXPECT_EQ(kept.front().openedAt, 5000);
  EXPECT_EQ(kept.back().directory, fs::path("/leagues/l11"));

  // A directory where the file should be: nothing to read, nothing written, no failure.
  fs::remove(OpenedLeaguesPath());
  // The file had to be removed first, because a directory cannot be created over it.
  fs::create_directories(OpenedLeaguesPath());
  EXPECT_TRUE(ReadOpenedLeagues().empty());
  RecordOpenedLeague("/leagues/x", 1);
  EXPECT_TRUE(fs::is_directory(OpenedLeaguesPath()));
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
// gridvane-setup NAME and gridvane-tool leagues and settings: the leagues of the league home,
// found by their names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/league_home.h"
#include "setup/setup_run.h"
#include "store/league_summary.h"
#include "support/scoped_home.h"
#include "support/temp_dir.h"
#include "tool_run.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

TEST(LeagueList, SetupByNameWritesIntoTheHomeAndTheToolFindsItByName) {
  test::ScopedHome home;
  test::TempDir here;
  // The working directory moves into the second temporary directory, so a relative path such as
  // ./office resolves there, and a bare name wrongly taken as a path would show up there too.
  const test::ScopedCurrentDirectory cd(here.path());
  const auto keeper =
      test::RunSetupWith({"--teams", "4", "--league-name", "Keeper League", "keeper"});
  ASSERT_EQ(keeper.status, 0) << keeper.err;
  EXPECT_TRUE(fs::exists(home.LeagueHome() / "keeper" / "gvn.cfg"));
  EXPECT_FALSE(fs::exists(here.path() / "keeper"));
  EXPECT_NE(keeper.out.find("Start the league manager on it: "), std::string::npos);
  // The space before the name and the newline after it pin the end of the suggested command to the
  // bare name. A full path ending in /keeper would not match.
  EXPECT_NE(keeper.out.find(" keeper\n"), std::string::npos) << keeper.out;
  // A path, even a relative one, is a path as before.
  ASSERT_EQ(test::RunSetupWith({"--demo", "./office"}).status, 0);
  EXPECT_TRUE(fs::exists(here.path() / "office" / "gvn.cfg"));
  ASSERT_EQ(test::RunSetupWith({"--demo", "--season", "1991", "lakeshore"}).status, 0);
  // Not a league of the list: a hidden directory and a directory without a league.
  fs::create_directories(home.LeagueHome() / ".cache");
  fs::create_directories(home.LeagueHome() / "empty");

  const test::ToolRun list = test::RunToolWith({"leagues"});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("Leagues in ~/.local/share/gridvane/leagues"), std::string::npos)
      << list.out;
  // Names are padded to one column: keeper takes 6 characters and 5 spaces, lakeshore 9 and 2, so
  // both titles start at offset 11.
  EXPECT_NE(list.out.find("keeper     Keeper League                   "), std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("lakeshore  Lakeshore Fantasy League        "), std::string::npos)
      << list.out;
  // Team counts are right-aligned in seven columns: six spaces before 4, five before 10.
  EXPECT_NE(list.out.find("      4  "), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("     10  "), std::string::npos) << list.out;
  // The office league is whole, but it was made by path outside the home, so the list must not
  // show it.
  EXPECT_EQ(list.out.find("office"), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find("empty"), std::string::npos) << list.out;

  EXPECT_EQ(test::RunToolWith({"check", "keeper"}).status, 0);
  const test::ToolRun settings = test::RunToolWith({"settings", "keeper"});
  ASSERT_EQ(settings.status, 0) << settings.err;
  EXPECT_NE(
      settings.out.find((home.LeagueHome() / "keeper" / "gridvane.ini").string() + "  (not there)"),
      std::string::npos)
      << settings.out;
}

TEST(LeagueList, TheHomeWithoutLeaguesSaysHowToMakeOne) {
  test::ScopedHome home;
  const test::ToolRun list = test::RunToolWith({"leagues"});
  // Having no leagues is an answer, not a failure, so the status stays 0.
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out,
            "No leagues in ~/.local/share/gridvane/leagues (gridvane-setup NAME makes one)\n");
}

// The leagues of the home and those opened before, each once and the latest used first; a
// league that is gone or damaged is left out.
TEST(LeagueList, KnownLeaguesAreTheHomesAndTheOpenedOnesLatestFirst) {
  test::ScopedHome home;
  test::TempDir elsewhere;
  ASSERT_EQ(test::RunSetupWith({"--teams", "3", "alpha"}).status, 0);
  ASSERT_EQ(test::RunSetupWith({"--teams", "5", (elsewhere.path() / "beta").string()}).status, 0);
  ASSERT_EQ(test::RunSetupWith({"--teams", "6", (elsewhere.path() / "broken").string()}).status, 0);
  // The directory and its other files stay, so this league is dropped for its five-byte Mgmt.dat
  // and not for being absent.
  std::ofstream(elsewhere.path() / "broken" / "DATA" / "Mgmt.dat", std::ios::trunc) << "short";
  const std::time_t now = std::time(nullptr);
  // The two unusable leagues get the latest times. If either were let through, it would come
  // before beta and shift the entries checked below.
  RecordOpenedLeague(elsewhere.path() / "gone", now + 500);
  RecordOpenedLeague(elsewhere.path() / "broken", now + 400);
  RecordOpenedLeague(elsewhere.path() / "beta", now + 300);
  RecordOpenedLeague(home.LeagueHome() / "alpha", now + 200);
  const std::vector<LeagueSummary> known = KnownLeagues();
  // alpha is both in the home and recorded as opened, yet counts once. The assertion also guards
  // the indexing that follows.
  ASSERT_EQ(known.size(), 2u);
  // A league outside the home is named by its resolved path, one inside it by its bare name.
  EXPECT_EQ(known[0].Where(), fs::canonical(elsewhere.path() / "beta").string());
  EXPECT_EQ(known[0].teams, 5);
  EXPECT_EQ(known[1].Where(), "alpha");
  EXPECT_EQ(known[1].teams, 3);
  EXPECT_EQ(known[1].title, "Gridvane Fantasy League");
  EXPECT_EQ(known[1].date.size(), 10u);
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
// The demo league, written by the program and read back through the store's readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "session/session.h"
#include "setup/help_file.h"
#include "setup_run.h"
#include "shell/startup.h"
#include "store/help_record.h"
#include "store/leader_flags.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "store/rating_table.h"
#include "store/real_team_record.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "ui/numtext.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::ReadBack;

// The shared run names no season, so its year comes from the clock. The contract checks count from
// this value, and a run given season 2024 must produce the same files.
constexpr int kSeason = 2024;  // the fake clock's year

// One set-up run serves the whole suite, so the tests here must only read its files. A test that
// needs to write works on a copy or makes a league of its own.
class DemoLeague : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    const auto run = test::RunSetupWith({"--demo", League().string()});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // Deleting the directory here ties its life to the suite, and the null pointer leaves a clean
  // state for SetUpTestSuite to fill if the suite is repeated.
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static fs::path League() { return dir_->path() / "demo"; }
  static fs::path Data() { return League() / "DATA"; }
  static fs::path Roster(int team) { return Data() / TeamFileName(team); }
  // Record numbers count from 1 here and in the other readers, so k is the roster place itself and
  // not an offset.
  static PlayerRecord Place(int team, int k) { return ReadBack<PlayerRecord>(Roster(team), k); }
  static TeamRecord Mgmt(int k) { return ReadBack<TeamRecord>(Data() / "Mgmt.dat", k); }
  static LeagueConfig Config() { return ReadBack<LeagueConfig>(League() / "gvn.cfg", 1); }

  static test::TempDir* dir_;
};
test::TempDir* DemoLeague::dir_ = nullptr;

// Reads the raw bytes for whole-file comparisons; a file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DemoLeague, WritesEveryFileWhole) {
  // Each size is a record count times a record length, so a short or overlong write shows up:
  // Mgmt.dat is 17 * 84 = 1428 bytes. The help file has room for each topic number up to the
  // highest, including numbers without a text.
  const std::pair<fs::path, std::uintmax_t> files[] = {
      {League() / "gvn.cfg", 82},
      {League() / "stats.cfg", 12 * 2},
      {League() / "talent.dat", 29 * 30},
      {League() / "qbag.dta", 951 * 4},
      {League() / "gvn.hlp", 250u * static_cast<unsigned>(BuiltInHelpTexts().rbegin()->first)},
      {Data() / "Mgmt.dat", 17 * 84},
  };
  for (const auto& [file, size] : files) EXPECT_EQ(fs::file_size(file), size) << file;
  // A roster file is 33 records of 176 bytes, 5808 in all: 30 for places and three more behind
  // them, whether or not the places are filled.
  for (int team = 1; team <= 10; ++team) EXPECT_EQ(fs::file_size(Roster(team)), 33u * 176u);
  EXPECT_FALSE(fs::exists(Roster(11)));
  // The walk goes into DATA as well, so a temporary file left behind at either level is found.
  for (const auto& entry : fs::recursive_directory_iterator(League()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(DemoLeague, ConfigurationIsAnAuctionLeagueWithDefenceAndARelativeDataDirectory) {
  const LeagueConfig c = Config();
  EXPECT_EQ(c.leagueType, kAuctionLeague);
  EXPECT_EQ(c.dataPath, "DATA");
  EXPECT_EQ(RosterPlaceCount(c), 18);
  EXPECT_EQ(c.defenseUsed, 1);
  EXPECT_EQ(c.statEntryMode, kEnterWeeklyStats);
  // The amounts are only required to be above zero, so the demo's prices can be changed without
  // touching this test.
  EXPECT_GT(c.draftFunds, 0);
  EXPECT_GT(c.weeklyPay1, 0);
  EXPECT_GT(c.tradeFee, 0);
  EXPECT_GT(c.signingFee, 0);
  EXPECT_GT(c.activationFee, 0);
  EXPECT_GT(c.extensionRaise, 0);
  const LeaderFlagTable flags =
      ReadLeaderFlags(test::HostFiles(), (League() / "stats.cfg").string());
  // Record 10 is the one flag that reads back as -1; the other eleven are 1.
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(flags[n], n == 10 ? -1 : 1) << "record " << n;
}

TEST_F(DemoLeague, RealTeamsFillTheFirstNumbersAndRecord29HoldsTheCode) {
  const fs::path talent = League() / "talent.dat";
  // Records 1 to 16 hold real teams and 17 to 28 must read as open. Record 29 is left out of the
  // loop because it holds the code, not a team.
  for (int k = 1; k <= 28; ++k) {
    const auto team = ReadBack<RealTeamRecord>(talent, k);
    EXPECT_EQ(IsOpenRealTeam(team), k > 16) << "record " << k;
    if (k <= 16) {
      EXPECT_FALSE(team.nickname.empty());
    }
  }
  EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 29).city, "nfl");
}

TEST_F(DemoLeague, TeamRecordsHoldTenTeamsTheLeagueRecordAndTheCounters) {
  double charged = 0;
  double winnings = 0;
  // Records 1 to 10 are teams and 11 to 15 are open. Records 16 and 17 have the same layout but
  // other meanings, so they are read separately below.
  for (int k = 1; k <= 15; ++k) {
    const TeamRecord team = Mgmt(k);
    EXPECT_EQ(IsOpenTeam(team), k > 10) << "record " << k;
    if (k > 10) continue;
    EXPECT_FALSE(team.ownerName.empty());
    EXPECT_GT(team.expenditures, 0);
    // The amount due is stored as text and has to be parsed before it can be compared.
    EXPECT_GE(ParseNumber(team.amountDue), 0) << team.amountDue;
    // A team's charges may pass the draft money by at most 50.
    EXPECT_LE(team.expenditures, Config().draftFunds + 50) << team.teamName;
    charged += team.expenditures;
    winnings += team.weeklyWinnings;
  }
  const TeamRecord league = Mgmt(16);
  EXPECT_EQ(league.teamName, "Lakeshore Fantasy League");
  EXPECT_FALSE(league.ownerName.empty());
  EXPECT_EQ(league.standingPlace, 0.0f);  // no draft held
  EXPECT_EQ(league.amountDue, kNothingHeld);
  const LeagueConfig c = Config();
  // Three prizes are paid each week, so the winnings of all teams together must equal six weeks of
  // them. With prizes of 30, 20 and 10 that would be 6 * 60 = 360.
  const double perWeek = c.weeklyPay1 + c.weeklyPay2 + c.weeklyPay3;
  const TeamRecord counters = Mgmt(17);
  EXPECT_EQ(counters.standingPlace, 6.0f);  // weeks paid
  EXPECT_DOUBLE_EQ(winnings, 6 * perWeek);
  // Everything charged went into the prize fund; the payoffs came out of it.
  EXPECT_DOUBLE_EQ(league.expenditures, charged - winnings);
}

TEST_F(DemoLeague, EveryRosterHasAFullLineupWithEachStartingCodeHeldOnce) {
  const int places = RosterPlaceCount(Config());
  std::set<int> sizes;
  for (int team = 1; team <= 10; ++team) {
    // A multiset keeps duplicates, so a starting code held by two players counts as 2 and fails
    // the check for exactly one.
    std::multiset<int> codes;
    int players = 0;
    for (int k = 1; k <= 30; ++k) {
      const PlayerRecord p = Place(team, k);
      if (IsOpenPlace(p)) continue;
      // The file has 30 places but this league uses 18, so a player beyond place 18 would be
      // outside the roster.
      EXPECT_LE(k, places) << "team " << team << " place " << k;
      ++players;
      codes.insert(p.position);
    }
    for (int code = 1; code <= 13; ++code)
      EXPECT_EQ(codes.count(code), 1u) << "team " << team << " code " << code;
    EXPECT_EQ(codes.count(kPositionOpen), 0u);
    // With the 13 starting codes held once each, three reserves mean that a roster has at least 16
    // players.
    EXPECT_GE(codes.count(kPositionReserve), 3u);
    // The set is sorted, so its last element is the largest roster and its first the smallest.
    sizes.insert(players);
  }
  // Some rosters are full and some have room, so both the signing and its refusal can be tried.
  EXPECT_EQ(*sizes.rbegin(), places);
  EXPECT_LT(*sizes.begin(), places);
}

TEST_F(DemoLeague, PlayersAreUniqueAndTheirRecordsKeepTheRosterRules) {
  // The set lives outside the team loop, so a name used again on another team is caught too, not
  // just one repeated within a roster.
  std::set<std::string> names;
  int optionYear = 0, guaranteed = 0, freeAgents = 0, traded = 0;
  for (int team = 1; team <= 10; ++team) {
    for (int k = 1; k <= 30; ++k) {
      const PlayerRecord p = Place(team, k);
      if (IsOpenPlace(p)) continue;
      SCOPED_TRACE(p.name);
      EXPECT_TRUE(names.insert(p.name).second);
      EXPECT_GE(p.realTeam, 1);
      EXPECT_LE(p.realTeam, 16);
      // With season 2024, contracts may end in any year from 2024 to 2027.
      EXPECT_GE(p.contractExpires, kSeason);
      EXPECT_LE(p.contractExpires, kSeason + 3);
      EXPECT_GT(p.salary, 0);
      EXPECT_FALSE(p.acquired.empty());
      for (int s = 1; s <= kStatCount; ++s) EXPECT_GE(ActiveStat(p, s), 0) << "statistic " << s;
      // Reserves must have an empty last week; the figures of the other players are not restricted
      // here.
      if (p.position == kPositionReserve) {
        EXPECT_EQ(p.lastWeek, StatSet{});
      }
      // An exclamation mark in the name goes with the option year, and such a contract must end
      // with the current season.
      if (p.name.find('!') != std::string::npos) {
        ++optionYear;
        EXPECT_EQ(p.contractExpires, kSeason);
      }
      if (p.contractExtended == 1) ++guaranteed;
      // The mark has to be the end of the name, blank included. It goes with a signing text in the
      // acquired field and a contract for this season only.
      if (p.name.ends_with(" *")) {
        ++freeAgents;
        EXPECT_TRUE(p.acquired.starts_with("Signed as Free Agent ")) << p.acquired;
        EXPECT_EQ(p.contractExpires, kSeason);
      }
      if (p.acquired.starts_with("trade with ")) ++traded;
    }
  }
  // The rules above are checked only for players who carry the marks, so these counts make sure
  // that each kind really occurs.
  EXPECT_GT(optionYear, 0);
  EXPECT_GT(guaranteed, 0);
  EXPECT_GT(freeAgents, 0);
  EXPECT_EQ(traded, 2);
}

TEST_F(DemoLeague, EveryTeamHasSeasonStatisticsForTheStandings) {
  for (int team = 1; team <= 10; ++team) {
    double passYards = 0, rushYards = 0, lastWeekReceptions = 0;
    // The loop runs past the 30 places to record 32, so the season figures of released players
    // count towards the team's totals.
    for (int k = 1; k <= 32; ++k) {
      const PlayerRecord p = Place(team, k);
      passYards += ActiveStat(p, 3);
      rushYards += ActiveStat(p, 7);
      lastWeekReceptions += p.lastWeek.receptions;
    }
    EXPECT_GT(passYards, 0) << "team " << team;
    EXPECT_GT(rushYards, 0) << "team " << team;
    EXPECT_GT(lastWeekReceptions, 0) << "team " << team;
  }
}

TEST_F(DemoLeague, RecordsBeyondThePlacesAreThoseOfANewRosterFileOrTheReleasedPlayers) {
  int released = 0;
  for (int team = 1; team <= 10; ++team) {
    // Records 31 and 33 must match those of a new roster file exactly; only record 32 may differ.
    EXPECT_EQ(Place(team, 31), NewRosterRecord(31));
    EXPECT_EQ(Place(team, 33), NewRosterRecord(33));
    const PlayerRecord r = Place(team, 32);
    // Record 32 is either untouched or holds the sums of released players. Those keep season
    // figures only, so bench and last week must be empty.
    if (r == NewRosterRecord(32)) continue;
    ++released;
    EXPECT_EQ(r.name, "released players");
    EXPECT_EQ(r.bench, StatSet{});
    EXPECT_EQ(r.lastWeek, StatSet{});
    EXPECT_NE(r.season, StatSet{});
  }
  EXPECT_GT(released, 0);
}

TEST_F(DemoLeague, TransactionLogHasItsHeadingAndTheSeasonsMoves) {
  const auto lines = test::HostFiles().ReadTextLines((Data() / "transact.dat").string());
  ASSERT_GT(lines.size(), 1u);
  // The heading is 30 + 20 + 30 = 80 characters, centred by blanks on both sides that are part of
  // the stored line.
  EXPECT_EQ(lines[0], std::string(30, ' ') + "*** TRANSACTIONS ***" + std::string(30, ' '));
  std::set<std::string> teams;
  for (int k = 1; k <= 10; ++k) teams.insert(Mgmt(k).teamName);
  // Starts at 1 to skip the heading. Each move must name at least one of the ten teams as spelled
  // in Mgmt.dat.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    bool namesATeam = false;
    for (const auto& team : teams) namesATeam |= lines[i].find(team) != std::string::npos;
    EXPECT_TRUE(namesATeam) << lines[i];
  }
}

TEST_F(DemoLeague, HelpFileAndRatingTableAreTheBuiltInOnes) {
  const std::string help = (League() / "gvn.hlp").string();
  const auto texts = BuiltInHelpTexts();
  // The loop also visits topic numbers without a text; those must read back as an empty string and
  // not as a neighbour's text.
  for (int topic = 1; topic <= texts.rbegin()->first; ++topic) {
    const auto it = texts.find(topic);
    EXPECT_EQ(ReadHelpText(test::HostFiles(), help, topic), it == texts.end() ? "" : it->second)
        << topic;
  }
  const std::string qbag = (League() / "qbag.dta").string();
  const auto table = StandardYardsTable();
  // File records count from 1 and the table from 0, so record 951, the last one, is compared with
  // table[950].
  for (int k : {1, 2, 101, 951})
    EXPECT_EQ(ReadYardsTerm(test::HostFiles(), qbag, k), table[k - 1]) << k;
  EXPECT_FLOAT_EQ(ReadYardsTerm(test::HostFiles(), qbag, 951), 2.375f);
}

TEST_F(DemoLeague, TheLeagueProgramStartsOnIt) {
  // Start-up writes into the league it opens, so it runs on a copy and the shared files stay as
  // the set-up run left them.
  test::TempDir copy;
  fs::copy(League(), copy.path() / "demo", fs::copy_options::recursive);
  ScriptedTerminal terminal;
  FakeClock clock("10-14-2024");
  Session s(terminal, clock);
  test::Enter(s.files, copy.path() / "demo");
  terminal.PushKey(' ');  // the title window
  // Start-up reports a problem by throwing ProgramExit. Catching it here lets the failure message
  // include the screen, where the reason would be.
  try {
    StartUp(s);
  } catch (const ProgramExit&) {
    FAIL() << "start-up ended the program:\n" << terminal.ScreenText();
  }
  EXPECT_EQ(s.teamCount, 10);
  EXPECT_EQ(s.teamNames[1], "Gridiron Gophers");
  EXPECT_EQ(s.realTeamCount, 16);
  EXPECT_EQ(s.leagueTitle, "THE NATIONAL FOOTBALL LEAGUE");
  EXPECT_EQ(s.leagueBanner, "Lakeshore Fantasy League    Commissioner: Pat Morrison");
  // The expected value is read from the shared league, not the copy. The two agree because the
  // data path is stored relative to the league directory.
  EXPECT_EQ(s.config, Config());
  // The season's transactions stay for the newsletter; the league records are started.
  EXPECT_EQ(Bytes(copy.path() / "demo" / "DATA" / "transact.dat"), Bytes(Data() / "transact.dat"));
  EXPECT_TRUE(fs::exists(copy.path() / "demo" / "DATA" / "lgrecord.dat"));
}

TEST_F(DemoLeague, SameSeasonGivesTheSameLeagueAndAnotherSeasonMovesTheContracts) {
  test::TempDir other;
  ASSERT_EQ(
      test::RunSetupWith({"--demo", "--season", "2024", (other.path() / "a").string()}).status, 0);
  ASSERT_EQ(
      test::RunSetupWith({"--demo", "--season", "2030", (other.path() / "b").string()}).status, 0);
  // Run a names its season while the shared run took it from the clock, so equal bytes show that
  // the result depends on the season and not on where it came from.
  for (const char* file : {"gvn.cfg", "DATA/Mgmt.dat", "DATA/team3.dat", "DATA/transact.dat"})
    EXPECT_EQ(Bytes(other.path() / "a" / file), Bytes(League() / file)) << file;
  const auto a = ReadBack<PlayerRecord>(other.path() / "a" / "DATA" / "team3.dat", 2);
  const auto b = ReadBack<PlayerRecord>(other.path() / "b" / "DATA" / "team3.dat", 2);
  // The season moves from 2024 to 2030, so the same player's contract ends six years later while
  // his statistics stay the same.
  EXPECT_EQ(b.contractExpires, a.contractExpires + 6);
  EXPECT_EQ(b.season, a.season);
}

TEST_F(DemoLeague, DataDirectoryCanBeNamedAndNested) {
  test::TempDir other;
  const fs::path league = other.path() / "x";
  ASSERT_EQ(test::RunSetupWith({"--demo", "--data-dir", "files/week6", league.string()}).status, 0);
  // The path is given with a forward slash but stored with a backslash. On disk it still has to
  // become two nested directories inside the league.
  EXPECT_EQ(ReadBack<LeagueConfig>(league / "gvn.cfg", 1).dataPath, "files\\week6");
  EXPECT_EQ(fs::file_size(league / "files" / "week6" / "Mgmt.dat"), 17u * 84u);
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
// gridvane-setup for a new league: options, refusals, replacement and failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "setup_run.h"
#include "store/leader_flags.h"
#include "store/league_config.h"
#include "store/league_lock.h"
#include "store/player_record.h"
#include "store/real_team_record.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::ReadBack;
using test::RunSetupWith;

// Runs the setup program in-process through RunSetupWith on a fresh temporary directory and judges
// it by its exit status, by the text it printed and by the files it left. ReadBack reads those
// files through the store's record layout, so expectations are written as records; Slurp compares
// whole files where nothing may change. Touch plants input lists and leftover files, making the
// parent directories first. New leagues go to a subdirectory lg that does not exist beforehand, so
// its absence afterwards shows that a refused run wrote nothing. The last test alone starts the
// built program through a shell and is skipped when it has not been built.
void Touch(const fs::path& file, const std::string& text = "x") {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Binary mode keeps every byte as stored, so an equal result means an unchanged file. A file that
// cannot be opened gives an empty string.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One run of the program: args leaves out the league directory, which the loop appends last, and
// check gets what was read back from gvn.cfg and stats.cfg.
struct ConfigCase {
  std::vector<std::string> args;
  std::function<void(const LeagueConfig&, const LeaderFlagTable&)> check;
};

// The first case has no options and so pins the defaults; the later ones look at the fields their
// options bear on.
TEST(NewLeague, OptionsBecomeTheConfigurationAndTheCategorySwitches) {
  const ConfigCase cases[] = {
      {{},
       [](const LeagueConfig& c, const LeaderFlagTable& f) {
         EXPECT_EQ(c.leagueType, kDraftLeague);
         EXPECT_EQ(c.draftFunds, 0);
         EXPECT_EQ(c.dataPath, "DATA");
         EXPECT_EQ(RosterPlaceCount(c), 18);
         EXPECT_EQ(c.defenseUsed, 1);
         EXPECT_EQ(c.statEntryMode, kEnterWeeklyStats);
         EXPECT_EQ(c.weeklyPay1, 0);  // no weekly payoffs
         EXPECT_EQ(c.contractYears, 3);
         // The switches are numbered from 1. Number 10 starts at -1 where the other eleven start
         // at 1.
         for (int n = 1; n <= 12; ++n) EXPECT_EQ(f[n], n == 10 ? -1 : 1) << n;
       }},
      {{"--type", "fee"},
       [](const LeagueConfig& c, const LeaderFlagTable&) {
         EXPECT_EQ(c.leagueType, kDraftFeeLeague);
         // Choosing the fee type brings draft funds of 25 without --draft-funds, where the plain
         // draft league above has 0.
         EXPECT_EQ(c.draftFunds, 25);
       }},
      {{"--type", "auction", "--draft-funds", "300.5"},
       [](const LeagueConfig& c, const LeaderFlagTable&) {
         EXPECT_EQ(c.leagueType, kAuctionLeague);
         // 300.5 has an exact binary form, so comparing floats for equality holds here, as it does
         // for 12.5 below.
         EXPECT_EQ(c.draftFunds, 300.5f);
       }},
      {{"--roster-size", "30", "--contract-years", "5", "--entry", "season", "--season-weeks",
        "13"},
       [](const LeagueConfig& c, const LeaderFlagTable&) {
         EXPECT_EQ(RosterPlaceCount(c), 30);
         EXPECT_EQ(c.contractYears, 5);
         EXPECT_EQ(c.statEntryMode, kEnterSeasonTotals);
         EXPECT_EQ(c.seasonWeeks, 13.0f);
       }},
      {{"--trade-fee", "7", "--signing-fee", "12.5", "--activation-fee", "0", "--extension-raise",
        "15"},
       [](const LeagueConfig& c, const LeaderFlagTable&) {
         EXPECT_EQ(c.tradeFee, 7.0f);
         EXPECT_EQ(c.signingFee, 12.5f);
         EXPECT_EQ(c.activationFee, 0.0f);
         EXPECT_EQ(c.extensionRaise, 15.0f);
       }},
      {{"--weekly-pay", "20,10"},
       [](const LeagueConfig& c, const LeaderFlagTable&) {
         EXPECT_EQ(c.weeklyPay1, 20.0f);
         EXPECT_EQ(c.weeklyPay2, 10.0f);
         // Two amounts were given for three places; the place left out is 0 and does not keep an
         // older value.
         EXPECT_EQ(c.weeklyPay3, 0.0f);
       }},
      {{"--no-defense"},
       [](const LeagueConfig& c, const LeaderFlagTable& f) {
         EXPECT_EQ(c.defenseUsed, 0);
         EXPECT_EQ(f[11], 0);  // sacks and interceptions need the defence
         EXPECT_EQ(f[12], 0);
         // A switch that does not depend on the defence stays on, so --no-defense clears 11 and 12
         // and not the whole table.
         EXPECT_EQ(f[9], 1);
       }},
      {{"--categories", "rushing,points", "--no-kickers"},
       [](const LeagueConfig&, const LeaderFlagTable& f) {
         // A list of categories turns on what it names, here numbers 2 and 9, and turns off the
         // rest. With --no-kickers number 10 is 0 too.
         for (int n = 1; n <= 12; ++n) EXPECT_EQ(f[n], n == 2 || n == 9 ? 1 : 0) << n;
       }},
      {{"--categories", "none"},
       [](const LeagueConfig&, const LeaderFlagTable& f) {
         // Even an empty choice leaves number 10 at -1; compare the case above, where --no-kickers
         // goes with it and the value is 0.
         for (int n = 1; n <= 12; ++n) EXPECT_EQ(f[n], n == 10 ? -1 : 0) << n;
       }},
      {{"--data-dir", "season/files"},
       [](const LeagueConfig& c, const LeaderFlagTable&) {
         // The path is typed with a slash but stored with a backslash, the DOS form that the
         // configuration file holds.
         EXPECT_EQ(c.dataPath, "season\\files");
       }},
  };
  // The loop variable has the same name as the namespace test. That is harmless, because a name
  // before :: is looked up among namespaces and types only, so test::TempDir still finds the
  // namespace.
  for (const auto& test : cases) {
    test::TempDir dir;
    auto args = test.args;
    args.push_back((dir.path() / "lg").string());
    const auto run = RunSetupWith(args);
    // A failed run ends the test here, before the reads below look for files that were not
    // written.
    ASSERT_EQ(run.status, 0) << run.err;
    SCOPED_TRACE(::testing::PrintToString(test.args));
    test.check(ReadBack<LeagueConfig>(dir.path() / "lg" / "gvn.cfg", 1),
               ReadLeaderFlags(test::HostFiles(), (dir.path() / "lg" / "stats.cfg").string()));
  }
}

TEST(NewLeague, TeamsGetTheirNamesOpenRostersAndNoMoneyOwed) {
  test::TempDir dir;
  const fs::path lg = dir.path() / "lg";
  const auto run = RunSetupWith({"--teams", "3", "--league-name", "Harbor League", "--commissioner",
                                 "Joe Bloggs", "--type", "auction", "--team",
                                 "Harbor Hawks:Ann Lee", "--team", "Mesa Rams", lg.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const fs::path mgmt = lg / "DATA" / "Mgmt.dat";
  // A --team value is a name, or a name and an owner with a colon between. The second team gives
  // no owner and gets "Owner 2"; the third is not named at all and gets both defaults from its
  // number.
  const std::pair<std::string, std::string> names[] = {
      {"Harbor Hawks", "Ann Lee"}, {"Mesa Rams", "Owner 2"}, {"Team 3", "Owner 3"}};
  for (int k = 1; k <= 3; ++k) {
    const auto team = ReadBack<TeamRecord>(mgmt, k);
    EXPECT_EQ(team.teamName, names[k - 1].first);
    EXPECT_EQ(team.ownerName, names[k - 1].second);
    EXPECT_EQ(team.expenditures, 0);
    // The amount due is text with a leading space, not a number, so the comparison covers the
    // space as well.
    EXPECT_EQ(team.amountDue, " 0");
    // Each roster file is checked over 33 places although the default roster size is 18: the size
    // limits what a team may use, not what the file holds. Every place must equal the new record
    // for its own number.
    for (int place = 1; place <= 33; ++place)
      EXPECT_EQ(ReadBack<PlayerRecord>(lg / "DATA" / TeamFileName(k), place),
                NewRosterRecord(place));
  }
  // Mgmt.dat keeps room for 15 teams. With three in play, records 4 to 15 must be free ones.
  for (int k = 4; k <= 15; ++k) EXPECT_EQ(ReadBack<TeamRecord>(mgmt, k), FreeTeamRecord(250));
  // Record 16, after the 15 team places, describes the league itself: the title stands in teamName
  // and the commissioner in ownerName.
  const auto league = ReadBack<TeamRecord>(mgmt, 16);
  EXPECT_EQ(league.teamName, "Harbor League");
  EXPECT_EQ(league.ownerName, "Joe Bloggs");
  EXPECT_EQ(league.expenditures, 0);
  EXPECT_EQ(league.standingPlace, 0.0f);
  EXPECT_EQ(league.amountDue, kNothingHeld);
  EXPECT_EQ(ReadBack<TeamRecord>(mgmt, 17), TeamRecord{});
  // Roster files are made for the teams asked for, so a league of three has no fourth file.
  EXPECT_FALSE(fs::exists(lg / "DATA" / TeamFileName(4)));
  EXPECT_FALSE(fs::exists(lg / "DATA" / "transact.dat"));  // the league program starts it
  EXPECT_NE(run.out.find("Harbor League"), std::string::npos) << run.out;
}

TEST(NewLeague, RealTeamsComeFromTheCommissionersList) {
  test::TempDir dir;
  // One list with the variations the reader must take: a comment line, a line ending in CR LF, an
  // empty line, and a comma with and without a space after it. Comments and empty lines use up no
  // record, so Mesa lands in record 2.
  Touch(dir.path() / "teams.txt", "; my league\nHarbor City, Hawks\r\n\nMesa,Rams\n");
  const fs::path lg = dir.path() / "lg";
  ASSERT_EQ(RunSetupWith({"--real-teams", (dir.path() / "teams.txt").string(), "--league-code",
                          "cfl", lg.string()})
                .status,
            0);
  const fs::path talent = lg / "talent.dat";
  EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 1), (RealTeamRecord{"Harbor City", "Hawks"}));
  EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 2), (RealTeamRecord{"Mesa", "Rams"}));
  EXPECT_TRUE(IsOpenRealTeam(ReadBack<RealTeamRecord>(talent, 3)));
  // Record 29 is no team; its city field carries the league code.
  EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 29).city, "cfl");
}

// Each row runs in its own directory. Since even the league directory must be missing afterwards,
// all checks of the options, reading the real team list included, have to come before the first
// thing is created.
TEST(NewLeague, BadOptionsAreRefusedWithAMessageAndWriteNothing) {
  // One character over the limit of 30.
  const std::string longName(31, 'n');
  // The numeric rows sit just outside their ranges: 0 and 16 around 1 to 15 teams, 31 above a
  // roster of 30. Others are well formed alone but wrong together, such as --demo with --teams, or
  // three --team options for two teams.
  const std::vector<std::vector<std::string>> cases = {
      {"--teams", "0"},
      {"--teams", "16"},
      {"--roster-size", "31"},
      {"--type", "lottery"},
      {"--entry", "daily"},
      {"--trade-fee", "-1"},
      {"--weekly-pay", "1,2,3,4"},
      {"--categories", "rushing,style"},
      {"--frobnicate"},
      {"--demo", "--teams", "3"},
      {"--season", "1991"},  // a season year only the demo league has
      {"--team", "open"},
      {"--team", ":Owner"},
      {"--team", longName},
      {"--teams", "2", "--team", "a", "--team", "b", "--team", "c"},
      {"--league-name", longName},
      {"--commissioner", "tab\there"},
      {"--data-dir", "../elsewhere"},
      {"--data-dir", "/etc"},
      {"--data-dir", "a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p"},
      {"--real-teams", "/no/such/list"},
  };
  for (const auto& args : cases) {
    test::TempDir dir;
    auto withDir = args;
    // The directory goes last, as on a real command line, so that a row is refused for its option
    // and not for a missing directory.
    withDir.push_back((dir.path() / "lg").string());
    const auto run = RunSetupWith(withDir);
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(run.err.empty());
    EXPECT_FALSE(fs::exists(dir.path() / "lg"));
  }
  // The opposite mistake: a valid option but no directory, which the message must ask for by the
  // name DIR.
  const auto noDirectory = RunSetupWith({"--demo"});
  EXPECT_NE(noDirectory.status, 0);
  EXPECT_NE(noDirectory.err.find("DIR"), std::string::npos) << noDirectory.err;
}

// Names are typed in UTF-8 and stored in code page 437: every character it holds is taken and
// counts as one; anything else is refused with the character named, and nothing is written.
TEST(NewLeague, NamesTakeEveryCodePage437CharacterAndNameARefusedOne) {
  test::TempDir dir;
  const fs::path lg = dir.path() / "lg";
  // The real team list is UTF-8 like the arguments and goes through the same conversion.
  Touch(dir.path() / "teams.txt", "Montr\u00e9al, Canadiens\nZ\u00fcrich, L\u00f6wen\n");
  // 30 characters, 31 bytes of UTF-8: it fits.
  const std::string thirty = "Caf\u00e9 " + std::string(25, 'x');
  const auto run = RunSetupWith({"--team", "Montr\u00e9al Machine:Zo\u00eb \u00d1u\u00f1ez",
                                 "--team", thirty, "--league-name", "Liga \u00bd \u2550\u2550",
                                 "--real-teams", (dir.path() / "teams.txt").string(), lg.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const TeamRecord first = ReadBack<TeamRecord>(lg / "DATA" / "Mgmt.dat", 1);
  // U+00E9 is byte 0x82 in code page 437. The literal is split after it because a hex escape takes
  // in every hex digit that follows, and the "a" of "al" is one.
  EXPECT_EQ(first.teamName,
            "Montr\x82"
            "al Machine");
  // The split before "ez" has the same reason, "e" being a hex digit; after \xA5 none is needed,
  // since "u" is not.
  EXPECT_EQ(first.ownerName,
            "Zo\x89 \xA5u\xA4"
            "ez");
  // Stored with one byte a character, the name takes 30 bytes, though it was typed as 31.
  EXPECT_EQ(ReadBack<TeamRecord>(lg / "DATA" / "Mgmt.dat", 2).teamName,
            "Caf\x82 " + std::string(25, 'x'));
  EXPECT_EQ(ReadBack<TeamRecord>(lg / "DATA" / "Mgmt.dat", 16).teamName, "Liga \xAB \xCD\xCD");
  EXPECT_EQ(ReadBack<RealTeamRecord>(lg / "talent.dat", 1), (RealTeamRecord{"Montr\x82"
                                                                            "al",
                                                                            "Canadiens"}));
  EXPECT_EQ(ReadBack<RealTeamRecord>(lg / "talent.dat", 2),
            (RealTeamRecord{"Z\x81rich", "L\x94wen"}));
  // The report names the league as it was typed.
  EXPECT_NE(run.out.find("\"Liga \u00bd \u2550\u2550\""), std::string::npos) << run.out;

  // Each row pairs the arguments with a piece of the message they must give. The lone byte 0xE9 is
  // not UTF-8 because it announces a sequence of three bytes and "a" cannot continue it. The last
  // row adds one letter to the name of 30 that was accepted above.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--team", "Snow \u2603 Men"}, "\"\u2603\" (U+2603)"},
      {{"--league-name", "Euro \u20ac League"}, "\"\u20ac\" (U+20AC)"},
      {{"--commissioner", "Pat \u263a"},
       "\"\u263a\" (U+263A)"},  // cp437 1, a control byte in files
      {{"--commissioner", "tab\there"}, "(U+0009)"},
      {{"--team",
        "Latin1 Montr\xe9"
        "al"},
       "not UTF-8"},
      {{"--team", thirty + "y"}, "longer than 30 characters"},
  };
  for (const auto& [args, named] : refused) {
    // The refused value comes last in every row, and the directory is appended to a copy, so
    // back() names the value.
    SCOPED_TRACE(args.back());
    test::TempDir other;
    auto withDir = args;
    withDir.push_back((other.path() / "lg").string());
    const auto r = RunSetupWith(withDir);
    // These refusals must give exactly 2, not just some failure.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(other.path() / "lg"));
  }
}

TEST(NewLeague, RealTeamListMistakesNameTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"Harbor City Hawks\n", "line 1"},
      {"; c\nMesa,\n", "line 2"},
      {"Mesa, Rams\nA Very Long City Name, X\n", "line 2"},
      {"open, Rams\n", "line 1"},
      {"; nothing but a comment\n", "names no team"},
  };
  for (const auto& [text, expected] : cases) {
    test::TempDir dir;
    Touch(dir.path() / "teams.txt", text);
    const auto run = RunSetupWith(
        {"--real-teams", (dir.path() / "teams.txt").string(), (dir.path() / "lg").string()});
    EXPECT_NE(run.status, 0) << text;
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
  }
  std::string many;
  for (int k = 1; k <= 33; ++k) many += "City " + std::to_string(k) + ", Nick\n";
  test::TempDir dir;
  Touch(dir.path() / "teams.txt", many);
  const auto run = RunSetupWith(
      {"--real-teams", (dir.path() / "teams.txt").string(), (dir.path() / "lg").string()});
  EXPECT_NE(run.err.find("line 33: a league has at most 32 real teams"), std::string::npos)
      << run.err;
}

// A list of up to 28 teams gives the 29 records of talent.dat; more give records 30 to 33 for
// real teams 29 to 32, the league code staying in record 29.
TEST(NewLeague, MoreThan28RealTeamsGoPastTheLeagueCode) {
  // The counts are the two sides of the step from 28 to 29 and the upper limit.
  for (const int count : {28, 29, 32}) {
    SCOPED_TRACE(count);
    test::TempDir dir;
    std::string list;
    for (int k = 1; k <= count; ++k) list += "City " + std::to_string(k) + ", Nick\n";
    Touch(dir.path() / "teams.txt", list);
    const fs::path lg = dir.path() / "lg";
    ASSERT_EQ(
        RunSetupWith({"--real-teams", (dir.path() / "teams.txt").string(), lg.string()}).status, 0);
    const fs::path talent = lg / "talent.dat";
    // A record is 30 bytes. 28 teams give 29 records, 870 bytes; 29 teams already give the full 33
    // records, 990 bytes, and not just one more.
    EXPECT_EQ(fs::file_size(talent), count > 28 ? 33u * 30 : 29u * 30);
    EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 28), (RealTeamRecord{"City 28", "Nick"}));
    EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 29), (RealTeamRecord{"nfl", ""}));
    // Team 29 moves one record up, past the league code, and the three places after it are written
    // as open.
    if (count == 29) {
      EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 30), (RealTeamRecord{"City 29", "Nick"}));
      for (int k : {31, 32, 33}) EXPECT_TRUE(IsOpenRealTeam(ReadBack<RealTeamRecord>(talent, k)));
    }
    // The shift by one holds to the end: team 32 is in record 33.
    if (count == 32) {
      EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 33), (RealTeamRecord{"City 32", "Nick"}));
    }
  }
}

// --real-teams nfl: the 32 clubs of today, in the order of their cities.
TEST(NewLeague, TheNflPresetWritesThe32Clubs) {
  test::TempDir dir;
  const fs::path lg = dir.path() / "lg";
  const auto run = RunSetupWith({"--real-teams", "nfl", lg.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const fs::path talent = lg / "talent.dat";
  // 32 clubs are more than 28, so the file has its long form of 33 records. A shorter file stops
  // the test before the higher records are read.
  ASSERT_EQ(fs::file_size(talent), 33u * 30);
  EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 1), (RealTeamRecord{"Arizona", "Cardinals"}));
  EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 28), (RealTeamRecord{"San Francisco", "49ers"}));
  // The league code interrupts the order of the cities: club 28 is in record 28, club 29 in record
  // 30.
  EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 29), (RealTeamRecord{"nfl", ""}));
  EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 30), (RealTeamRecord{"Seattle", "Seahawks"}));
  EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 32), (RealTeamRecord{"Tennessee", "Titans"}));
  EXPECT_EQ(ReadBack<RealTeamRecord>(talent, 33), (RealTeamRecord{"Washington", "Commanders"}));
}

TEST(NewLeague, HelpExplainsTheOptions) {
  // Help that was asked for is no mistake: it exits with 0, needs no directory and goes to
  // standard output.
  const auto run = RunSetupWith({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* word :
       {"--demo", "--force", "--type", "--teams", "--roster-size", "--no-defense", "--entry",
        "--weekly-pay", "--categories", "--real-teams"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

TEST(ExistingLeague, IsRefusedWithoutForceAndLeftAsItWas) {
  test::TempDir dir;
  const fs::path lg = dir.path() / "lg";
  ASSERT_EQ(RunSetupWith({"--demo", lg.string()}).status, 0);
  // The bytes from before the refused run, for comparison after it.
  const std::string before = Slurp(lg / "DATA" / "Mgmt.dat");
  const auto run = RunSetupWith({"--teams", "4", lg.string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("--force"), std::string::npos) << run.err;
  EXPECT_EQ(Slurp(lg / "DATA" / "Mgmt.dat"), before);
  // The new league would have four teams, so a missing team10.dat would mean that the old files
  // were cleared before the refusal.
  EXPECT_TRUE(fs::exists(lg / "DATA" / "team10.dat"));
}

// A league that the league manager has open is not replaced: setup names the program that holds
// it and changes nothing.
TEST(ExistingLeague, AnOpenLeagueIsNotReplaced) {
  test::TempDir dir;
  const fs::path lg = dir.path() / "lg";
  ASSERT_EQ(RunSetupWith({"--demo", lg.string()}).status, 0);
  const std::string before = Slurp(lg / "DATA" / "Mgmt.dat");
  std::string heldBy;
  FileSystem files;
  // The test takes the lock in its own process under the league manager's name, which is why the
  // message below must show getpid(). The lock object has to stay in scope until setup has run.
  const FileLock manager = LockLeague(files, files.ToDosPath(lg / "DATA"), "gridvane", heldBy);
  ASSERT_TRUE(manager.Held());
  // With --force the existing league is no reason to refuse, so only the lock can be.
  const auto run = RunSetupWith({"--force", "--teams", "4", lg.string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("is in use by gridvane process " + std::to_string(::getpid())),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Slurp(lg / "DATA" / "Mgmt.dat"), before);
  EXPECT_TRUE(fs::exists(lg / "DATA" / "team10.dat"));
  EXPECT_TRUE(fs::exists(lg / "gvn.cfg"));
}

TEST(ExistingLeague, GvnCfgInAnySpellingMakesALeague) {
  test::TempDir dir;
  // The content is a single "x", so it is the name in capitals that counts, not a readable
  // configuration.
  Touch(dir.path() / "lg" / "GVN.CFG");
  EXPECT_NE(RunSetupWith({(dir.path() / "lg").string()}).status, 0);
  EXPECT_FALSE(fs::exists(dir.path() / "lg" / "DATA"));
}

TEST(ExistingLeague, ForceReplacesItAndRemovesTheOldLeaguesFiles) {
  test::TempDir dir;
  const fs::path lg = dir.path() / "lg";
  ASSERT_EQ(RunSetupWith({"--demo", lg.string()}).status, 0);
  // Files that a league gathers while it is played, in mixed spellings; the new league must not
  // inherit them.
  for (const char* old : {"lgrecord.dat", "News.dat", "sort.tmp", "standing.dat", "Team3.prn"})
    Touch(lg / "DATA" / old);
  // These two do not belong to the league's records and must survive with their contents.
  Touch(lg / "DATA" / "notes.txt", "mine");
  Touch(lg / "title.scn", "picture");
  const auto run = RunSetupWith({"--force", "--teams", "4", lg.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBack<TeamRecord>(lg / "DATA" / "Mgmt.dat", 1).teamName, "Team 1");
  // Record 5 held a team of the demo league and must be open again, since the new league has four.
  EXPECT_TRUE(IsOpenTeam(ReadBack<TeamRecord>(lg / "DATA" / "Mgmt.dat", 5)));
  for (const char* gone : {"team5.dat", "team10.dat", "transact.dat", "lgrecord.dat", "News.dat",
                           "sort.tmp", "standing.dat", "Team3.prn"})
    EXPECT_FALSE(fs::exists(lg / "DATA" / gone)) << gone;
  EXPECT_EQ(Slurp(lg / "DATA" / "notes.txt"), "mine");
  EXPECT_EQ(Slurp(lg / "title.scn"), "picture");
}

TEST(LeagueFiles, AnExistingDataDirectoryIsUsedInTheSpellingItHas) {
  test::TempDir dir;
  const fs::path lg = dir.path() / "lg";
  // On a file system that tells capitals apart, writing to the default DATA would leave two data
  // directories side by side.
  fs::create_directories(lg / "data");
  ASSERT_EQ(RunSetupWith({lg.string()}).status, 0);
  EXPECT_TRUE(fs::exists(lg / "data" / "Mgmt.dat"));
  EXPECT_FALSE(fs::exists(lg / "DATA"));
}

TEST(LeagueFiles, AFailedWriteLeavesNoLeagueBehind) {
  test::TempDir dir;
  const fs::path lg = dir.path() / "lg";
  fs::create_directories(lg / "DATA" / "team2.dat");  // a directory where a roster file goes
  const auto run = RunSetupWith({lg.string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("team2.dat"), std::string::npos) << run.err;
  // A gvn.cfg is what marks a directory as a league. Leaving one after a failed write would make
  // the next run refuse without --force.
  EXPECT_FALSE(fs::exists(lg / "gvn.cfg"));
  // Once the obstacle is gone the same command succeeds without --force.
  fs::remove(lg / "DATA" / "team2.dat");
  EXPECT_EQ(RunSetupWith({lg.string()}).status, 0);
  EXPECT_TRUE(fs::exists(lg / "gvn.cfg"));
}

TEST(Program, ExitsNonZeroWithAMessageOnABadOption) {
  const fs::path program = fs::path(GV_BINARY_DIR) / "gridvane-setup";
  // The program is a separate build target, so its absence skips the test and does not fail it.
  if (!fs::exists(program)) GTEST_SKIP() << "build gridvane-setup first";
  test::TempDir dir;
  const fs::path err = dir.path() / "err.txt";
  const std::string command =
      program.string() + " --teams 99 " + (dir.path() / "lg").string() + " 2>" + err.string();
  // std::system gives a wait status and not the plain exit code, so it is compared with zero only.
  const int status = std::system(command.c_str());
  EXPECT_NE(status, 0);
  EXPECT_NE(Slurp(err).find("--teams"), std::string::npos) << Slurp(err);
}

}  // namespace
}  // namespace gv

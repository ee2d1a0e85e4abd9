// SPDX-License-Identifier: MIT
// The fixture league builder writes what the store's readers and the program's start-up expect.
#include "support/fixture_league.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "store/help_record.h"
#include "store/rating_table.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/temp_dir.h"

namespace gv::test {
namespace {

namespace fs = std::filesystem;

// Builds leagues with FixtureLeague in temporary directories and reads them back through the
// store's own readers, so a disagreement over file names, record sizes or field positions fails an
// expectation. The start directory holds gvn.cfg and the other start files, and Write returns the
// data directory, which the later reads of team, player and league records need. ReadConfig and
// ReadRealTeam take the start directory instead and open with kFail, so a file the builder left
// out raises an error and is not created by the read itself.
LeagueConfig ReadConfig(const fs::path& start) {
  RecordFile file(test::HostFiles(), (start / "gvn.cfg").string(), LeagueConfig::kSize,
                  RecordFile::IfMissing::kFail);
  return ReadRecord<LeagueConfig>(file, 1);
}

// k counts from one. In a full league 1 to 28 are teams, and kLeagueCodeRecord is one more record
// of the same layout whose city field carries the league code.
RealTeamRecord ReadRealTeam(const fs::path& start, int k) {
  RecordFile file(test::HostFiles(), (start / "talent.dat").string(), RealTeamRecord::kSize,
                  RecordFile::IfMissing::kFail);
  return ReadRecord<RealTeamRecord>(file, k);
}

TEST(FixtureLeague, DefaultLeagueHasEveryFileOfANewLeague) {
  TempDir dir;
  fs::path data = FixtureLeague().Write(dir.path());
  // Without a DataDirectory call, start directory and data directory are the same.
  EXPECT_EQ(data, dir.path());

  LeagueConfig config = ReadConfig(dir.path());
  EXPECT_EQ(config.dataPath, dir.Dos());
  EXPECT_EQ(config.leagueType, kDraftLeague);
  EXPECT_EQ(RosterPlaceCount(config), 20);
  EXPECT_EQ(config.statEntryMode, kEnterWeeklyStats);

  // Entry 0 is a filler that makes the index equal the record number, and entry 13 is set by the
  // reader, so the file itself supplies entries 1 to 12.
  const LeaderFlagTable flags{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, 1, 1};
  EXPECT_EQ(ReadLeaderFlags(test::HostFiles(), (dir.path() / "stats.cfg").string()), flags);
  EXPECT_EQ(ReadRealTeam(dir.path(), 1), (RealTeamRecord{"City 1", "Nick 1"}));
  EXPECT_EQ(ReadRealTeam(dir.path(), 28), (RealTeamRecord{"City 28", "Nick 28"}));
  EXPECT_EQ(ReadRealTeam(dir.path(), kLeagueCodeRecord).city, "nfl");
  // Record 951 stands for 3.00 + 950 * 0.01 = 12.50 yards, and (12.50 - 3) / 4 = 2.375, which a
  // float holds exactly.
  EXPECT_EQ(ReadYardsTerm(test::HostFiles(), (dir.path() / "qbag.dta").string(), 951), 2.375f);
  EXPECT_EQ(ReadHelpText(test::HostFiles(), (dir.path() / "gvn.hlp").string(), 94), "Help 94.");

  // The file has its full 17 records even with four teams; record 5, the first past the last team,
  // must read as a free record.
  EXPECT_EQ(fs::file_size(dir.path() / "Mgmt.dat"), 17u * TeamRecord::kSize);
  EXPECT_EQ(ReadTeamRecord(data, 1).teamName, "Team 1");
  EXPECT_EQ(ReadTeamRecord(data, 4).ownerName, "Owner 4");
  EXPECT_EQ(ReadTeamRecord(data, 5), FreeTeamRecord(0));
  EXPECT_EQ(ReadTeamRecord(data, kLeagueInfoRecord).teamName, "Fixture League");
  EXPECT_EQ(ReadTeamRecord(data, kLeagueInfoRecord).amountDue, "00 00 00");
  for (int team = 1; team <= 4; ++team) {
    // Roster files have a fixed length of 33 records, whatever the 20 places the config allows.
    EXPECT_EQ(fs::file_size(data / TeamFileName(team)), 33u * PlayerRecord::kSize);
  }
  EXPECT_FALSE(fs::exists(data / "team5.dat"));
  // These two are written on request, through LeagueRecordHeld and TextFile, so a plain league
  // must not have them.
  EXPECT_FALSE(fs::exists(data / "lgrecord.dat"));
  EXPECT_FALSE(fs::exists(data / "transact.dat"));
}

// Overrides single values and then reads both the changed record and an untouched neighbour: team
// 3 becomes "Bears" while team 10 keeps its default name.
TEST(FixtureLeague, TheTestStatesOnlyWhatMatters) {
  TempDir dir;
  StatSet released;
  released.rushYards = 120;
  FixtureLeague lg;
  // The two Player calls for place 1 of team 3 add up: the first puts in a whole record, the
  // second edits that record, so name, position and passing yards must all be there afterwards.
  lg.Teams(10)
      .RealTeams(9)
      .LeagueCode("cfl")
      .Config([](LeagueConfig& c) {
        c.leagueType = kAuctionLeague;
        c.draftFunds = 150;
      })
      .Team(3, [](TeamRecord& t) { t.teamName = "Bears"; })
      .LeagueInfo([](TeamRecord& t) { t.standingPlace = 1; })
      .Counters([](TeamRecord& t) { t.standingPlace = 4; })
      .Player(3, 1, MakePlayer("Joe Montana", 1, 9))
      .Player(3, 1, [](PlayerRecord& p) { p.season.passYards = 310.5f; })
      .Released(3, released)
      .LeaderFlag(5, 2)
      .Help(3, "Type the player's name.");
  fs::path data = lg.Write(dir.path());

  EXPECT_EQ(ReadRealTeam(dir.path(), 9).city, "City 9");
  // With nine real teams, record 10 is the first unused one and carries the city "open".
  EXPECT_EQ(ReadRealTeam(dir.path(), 10).city, "open");
  EXPECT_EQ(ReadRealTeam(dir.path(), kLeagueCodeRecord).city, "cfl");
  EXPECT_EQ(ReadTeamRecord(data, 3).teamName, "Bears");
  EXPECT_EQ(ReadTeamRecord(data, 10).teamName, "Team 10");
  EXPECT_EQ(ReadTeamRecord(data, 11), FreeTeamRecord(150)) << "free records hold the draft funds";
  EXPECT_EQ(ReadTeamRecord(data, kLeagueInfoRecord).standingPlace, 1.0f);
  EXPECT_EQ(ReadTeamRecord(data, kLeagueCountersRecord).standingPlace, 4.0f);

  PlayerRecord joe = ReadPlayerRecord(data, 3, 1);
  EXPECT_EQ(joe.name, "Joe Montana");
  EXPECT_EQ(joe.position, 1);
  EXPECT_EQ(joe.realTeam, 9);
  EXPECT_EQ(joe.season.passYards, 310.5f);
  // Comparing with the builder's own copy covers the fields that the expectations above do not
  // name.
  EXPECT_EQ(joe, lg.PlayerAt(3, 1));
  EXPECT_TRUE(IsOpenPlace(ReadPlayerRecord(data, 3, 2)));
  PlayerRecord gone = ReadPlayerRecord(data, 3, kReleasedPlayersRecord);
  // Released changes the name of this record as well as its totals; team 4, which had no such
  // call, keeps the name a new roster file gives it.
  EXPECT_EQ(gone.name, "released players");
  EXPECT_EQ(gone.season.rushYards, 120);
  EXPECT_EQ(ReadPlayerRecord(data, 4, kReleasedPlayersRecord).name, "Released Batters");
  EXPECT_EQ(ReadLeaderFlags(test::HostFiles(), (dir.path() / "stats.cfg").string())[5], 2);
  EXPECT_EQ(ReadHelpText(test::HostFiles(), (dir.path() / "gvn.hlp").string(), 3),
            "Type the player's name.");
}

TEST(FixtureLeague, DataSubdirectoryIsWhereTheProgramWillLook) {
  TempDir dir;
  fs::path data = FixtureLeague().DataDirectory("league").Write(dir.path());
  EXPECT_EQ(data, dir.path() / "league");
  EXPECT_TRUE(fs::exists(data / "Mgmt.dat"));
  EXPECT_TRUE(fs::exists(dir.path() / "gvn.cfg"));
  EXPECT_FALSE(fs::exists(dir.path() / "Mgmt.dat"));

  // As start-up does: the data path in capitals, then the files by their program spellings.
  FileSystem files(dir.path());
  std::string dataPath = ReadConfig(dir.path()).dataPath;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& c : dataPath) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // An ASSERT, because the two lookups below are relative to this directory and mean nothing if
  // the change failed.
  ASSERT_EQ(files.ChangeDirectory(dataPath), 0);
  EXPECT_TRUE(files.FileExists("mgmt.dat"));
  EXPECT_TRUE(files.FileExists("TEAM1.DAT"));
}

TEST(FixtureLeague, LeftOutFilesAndExtraFiles) {
  TempDir dir;
  fs::path data = FixtureLeague()
                      .Without("GVN.HLP")
                      .Without("stats.cfg")
                      .Without("team1.dat")
                      .TextFile("transact.dat", {"one", "two"})
                      .Write(dir.path());
  // Left out although the test wrote the name in capitals: Without ignores case.
  EXPECT_FALSE(fs::exists(dir.path() / "gvn.hlp"));
  EXPECT_FALSE(fs::exists(dir.path() / "stats.cfg"));
  EXPECT_FALSE(fs::exists(data / "team1.dat"));
  EXPECT_TRUE(fs::exists(data / "team2.dat"));
  EXPECT_EQ(test::HostFiles().ReadTextLines((data / "transact.dat").string()),
            (std::vector<std::string>{"one", "two"}));
}

TEST(FixtureLeague, LeagueRecordsFreshOrHeld) {
  TempDir dir;
  fs::path data =
      FixtureLeague().LeagueRecordHeld(2, 245, "Team 2", "09-15-1991").Write(dir.path());
  LeagueRecord rushing = ReadLeagueRecord(data, 2);
  EXPECT_EQ(rushing.title, "RUSHING YARDAGE");
  EXPECT_EQ(rushing.value, 245.0f);
  EXPECT_EQ(rushing.teamName, "Team 2");
  EXPECT_EQ(rushing.date, "09-15-1991");
  RecordFile file(test::HostFiles(), (data / "lgrecord.dat").string(), LeagueRecord::kSize);
  // All nine records are there although the test set just one; record 9 must equal a new record
  // byte for byte.
  EXPECT_EQ(file.RecordCount(), 9);
  EXPECT_EQ(file.Read(9), NewLeagueRecordBytes("HIGHEST STANDINGS TOTAL"));
}

// The team count of 16 and place 34, one past the 33 roster records, must be refused without a
// call to Write. For a player of team 3 in a league of two, the throw may come at any step up to
// and including Write.
TEST(FixtureLeague, MistakesInTheTestAreCaught) {
  TempDir dir;
  EXPECT_THROW(FixtureLeague().Teams(16), std::invalid_argument);
  EXPECT_THROW(FixtureLeague().Player(1, 34, MakePlayer("x", 1, 1)), std::invalid_argument);
  EXPECT_THROW(FixtureLeague().Teams(2).Player(3, 1, MakePlayer("x", 1, 1)).Write(dir.path()),
               std::invalid_argument);
}

}  // namespace
}  // namespace gv::test

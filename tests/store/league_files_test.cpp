// SPDX-License-Identifier: MIT
// The small league files read and written whole: stats.cfg, qbag.dta, gvn.hlp and a new roster
// file.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "store/field_codec.h"
#include "store/help_record.h"
#include "store/leader_flags.h"
#include "store/rating_table.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Checks the stored bytes of the small league files and what their readers return for missing
// files, gaps and refused data. Files are written into a temporary directory and read back through
// the typed readers, and in places also as raw bytes or sizes, so a mistake shared by writer and
// reader still shows. Record numbers count from one while byte offsets count from zero, so the
// last of 951 four-byte floats lies at 950 * 4.
TEST(LeaderFlags, ReadAsStoredWithLeagueStandingsAlwaysOn) {
  TempDir dir;
  const fs::path path = dir.path() / "stats.cfg";
  // Records 1..12: 1 1 0 1 2 1 1 1 1 -1 1 0, little-endian i16.
  const unsigned char bytes[] = {1, 0, 1, 0, 0, 0, 1,    0,    2, 0, 1, 0,
                                 1, 0, 1, 0, 1, 0, 0xFF, 0xFF, 1, 0, 0, 0};
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the read below.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  // The drive prefix in front of a host path must be accepted and ignored.
  LeaderFlagTable flags = ReadLeaderFlags(test::HostFiles(), "C:" + path.string());
  const LeaderFlagTable expected{0, 1, 1, 0, 1, 2, 1, 1, 1, 1, -1, 1, 0, 1};
  EXPECT_EQ(flags, expected);

  // Entries 0 and 13 have no place in the file, so writing the 14 entries gives back the same 12
  // records, 24 bytes.
  WriteLeaderFlags(test::HostFiles(), (dir.path() / "copy.cfg").string(), flags);
  EXPECT_EQ(test::HostFiles().ReadFileBytes((dir.path() / "copy.cfg").string()),
            std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
}

TEST(LeaderFlags, MissingFileGivesAllOffAndCreatesNothing) {
  TempDir dir;
  LeaderFlagTable flags = ReadLeaderFlags(test::HostFiles(), (dir.path() / "stats.cfg").string());
  const LeaderFlagTable expected{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(flags, expected);
  EXPECT_FALSE(fs::exists(dir.path() / "stats.cfg"));
}

TEST(RatingTable, StandardTableFromThreeToTwelveAndAHalfYards) {
  TempDir dir;
  const std::string path = (dir.path() / "qbag.dta").string();
  std::vector<float> table = StandardYardsTable();
  ASSERT_EQ(table.size(), 951u);
  WriteYardsTable(test::HostFiles(), path, table);
  EXPECT_EQ(fs::file_size(path), 951u * 4);
  EXPECT_EQ(ReadYardsTerm(test::HostFiles(), path, 1), 0.0f);
  // Record 401 is 3.00 + 400 * 0.01 = 7.00 yards, and (7 - 3) / 4 = 1. Record 12 below is 3.11
  // yards, giving 0.11 / 4 = 0.0275.
  EXPECT_EQ(ReadYardsTerm(test::HostFiles(), path, 401), 1.0f);    // 7.00 yards per attempt
  EXPECT_EQ(ReadYardsTerm(test::HostFiles(), path, 951), 2.375f);  // 12.50
  EXPECT_EQ(ReadYardsTerm(test::HostFiles(), "C:" + path, 12), 0.0275f);
  EXPECT_EQ(field::GetF32(test::HostFiles().ReadFileBytes(path), 950 * 4), 2.375f);
  // Caught by hand because the error number matters too; FAIL ends the test if nothing is thrown.
  try {
    ReadYardsTerm(test::HostFiles(), (dir.path() / "none.dta").string(), 1);
    FAIL();
  } catch (const FatalError& e) {
    EXPECT_EQ(e.number, err::kFileNotFound);
  }
}

TEST(HelpFile, RecordsByTopicWithGapsBlank) {
  TempDir dir;
  const std::string path = (dir.path() / "gvn.hlp").string();
  WriteHelpFile(test::HostFiles(), path,
                {{1, "Type a name."}, {3, "Third topic#second paragraph"}});
  // The highest topic sets the length: topics 1 and 3 make three records, with topic 2 as a blank
  // one between them.
  EXPECT_EQ(fs::file_size(path), 3u * 250);
  EXPECT_EQ(ReadHelpText(test::HostFiles(), path, 1), "Type a name.");
  EXPECT_EQ(ReadHelpText(test::HostFiles(), path, 2), "");
  EXPECT_EQ(ReadHelpText(test::HostFiles(), path, 3), "Third topic#second paragraph");
  EXPECT_EQ(ReadHelpText(test::HostFiles(), path, 94), "") << "a topic past the end is empty";
  // One character more than the 250 a record holds. The text is refused, not cut, and the refusal
  // has to come before the old file is touched.
  EXPECT_THROW(WriteHelpFile(test::HostFiles(), path, {{1, std::string(251, 'x')}}),
               std::length_error);
  EXPECT_EQ(ReadHelpText(test::HostFiles(), path, 1), "Type a name.")
      << "a refused write leaves the file";
}

TEST(RosterFile, NewFileHasThirtyThreeRecords) {
  TempDir dir;
  const std::string path = (dir.path() / TeamFileName(9)).string();
  EXPECT_EQ(TeamFileName(9), "team9.dat");
  EXPECT_EQ(TeamFileName(15), "team15.dat");
  CreateRosterFile(test::HostFiles(), path);
  RecordFile file(test::HostFiles(), path, PlayerRecord::kSize);
  ASSERT_EQ(file.RecordCount(), kRosterFileRecords);
  for (int k = 1; k <= kRosterPlaces; ++k) {
    PlayerRecord place = ReadRecord<PlayerRecord>(file, k);
    EXPECT_TRUE(IsOpenPlace(place)) << k;
    // Compares encoded bytes, so a stray value in a field that IsOpenPlace does not look at is
    // noticed as well.
    EXPECT_EQ(place.Encode(), NewRosterRecord(1).Encode()) << k;
  }
  // Records 31 to 33 come after the roster places. They are not open places, but their statistics
  // must start at zero like those of a new player.
  PlayerRecord reserved = ReadRecord<PlayerRecord>(file, 31);
  EXPECT_EQ(reserved.name, "Released Pitchers");
  EXPECT_EQ(reserved.position, 11);
  EXPECT_EQ(ReadRecord<PlayerRecord>(file, 32).name, "Released Batters");
  EXPECT_EQ(ReadRecord<PlayerRecord>(file, 33).name, std::string(1, '\xAF'));
  for (int k = 31; k <= 33; ++k) {
    EXPECT_EQ(ReadRecord<PlayerRecord>(file, k).season, StatSet{}) << k;
  }
}

}  // namespace
}  // namespace gv

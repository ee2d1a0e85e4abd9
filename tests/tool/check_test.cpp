// SPDX-License-Identifier: MIT
// gridvane-tool check: sound leagues pass in silence, and each kind of damage gets its line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "setup/setup_run.h"
#include "store/roster_file.h"
#include "store/standing_record.h"
#include "support/fixture_league.h"
#include "support/temp_dir.h"
#include "tool/league_check.h"
#include "tool_run.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::MakePlayer;

// Reads in binary mode so that no byte is translated, which the size and offset arithmetic of the
// damage cases relies on. The braces pick the constructor taking a pair of iterators, and the
// default-made second one marks the end of the stream. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Counterpart of FileBytes: a case reads a file, changes the vector and writes it back here.
// Truncation matters when the vector has shrunk, as for Mgmt.dat below; without it the old tail
// would stay and the file would keep its length.
void PutBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

TEST(Check, SoundLeaguesPrintNothing) {
  test::TempDir dir;
  ASSERT_EQ(test::RunSetupWith({"--demo", (dir.path() / "demo").string()}).status, 0);
  ASSERT_EQ(test::RunSetupWith({(dir.path() / "fresh").string()}).status, 0);
  // Roster size 30 is the top of the range quoted in the rosterSize damage line (1 to 30), so this
  // league shows that the upper bound itself passes.
  ASSERT_EQ(test::RunSetupWith({"--type", "auction", "--teams", "15", "--roster-size", "30",
                                "--entry", "season", (dir.path() / "full").string()})
                .status,
            0);
  ASSERT_EQ(test::RunSetupWith({"--real-teams", "nfl", (dir.path() / "nfl").string()}).status, 0);
  for (const char* league : {"demo", "fresh", "full", "nfl"}) {
    SCOPED_TRACE(league);
    const auto run = test::RunToolWith({"check", (dir.path() / league).string()});
    // Silence is asserted on both streams together with status 0; the damage cases expect status 1
    // and a line on standard output.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

// A fixture league of 4 teams with a few players, sound as written; each case damages it.
FixtureLeague SoundLeague() {
  FixtureLeague league;
  // These counts are the bounds that the expected lines quote: 4 teams give "a team from 1 to 4",
  // and 9 real teams give "in use (1 to 9)". Changing either number here means changing those
  // texts.
  league.Teams(4).RealTeams(9).DataDirectory("DATA").LeagueRecords();
  // The first two arguments are the team and the place on its roster. Within team 1 the positions
  // 1, 2 and 4 all differ, because a second holder of position 1 is itself one of the damage
  // cases.
  league.Player(1, 1, MakePlayer("Joe Montana", 1, 3))
      .Player(1, 2, MakePlayer("Roger Craig", 2, 3))
      .Player(1, 3, MakePlayer("Jerry Rice", 4, 3))
      .Player(2, 1, MakePlayer("Dan Marino", 1, 5));
  // The lambda is called on the spot and yields four encoded records, one for each team in order.
  // The case that damages standing.dat counts on this order and on a record being 6 bytes long.
  league.File("standing.dat", [] {
    std::vector<std::uint8_t> bytes;
    for (int t = 1; t <= 4; ++t) {
      const auto r = StandingRecord{t, static_cast<float>(t)}.Encode();
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
    return bytes;
  }());
  return league;
}

// One way to damage the league. Either function may be left empty with {}, and the loop then skips
// it. Changes that the record types can express go in edit; wrong sizes and raw bytes need
// afterWrite, since they exist only once the files do.
struct DamageCase {
  const char* what;
  std::function<void(FixtureLeague&)> edit;              // on the league before it is written
  std::function<void(const fs::path& data)> afterWrite;  // on the files written
  // The start of the expected output, not necessarily the whole line: the text for the missing
  // roster stops before the path, which differs from run to run.
  std::string line;
};

// The record comes in by value, so the edit touches a copy and the result can be passed straight
// on as an argument. That allows a MakePlayer record with one field changed inside a single
// expression.
PlayerRecord Edited(PlayerRecord p, const std::function<void(PlayerRecord&)>& edit) {
  edit(p);
  return p;
}

TEST(Check, EachFaultGetsItsLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const DamageCase cases[] = {
      {"a roster file that is not whole records",
       {},
       [](const fs::path& data) {
         auto bytes = FileBytes(data / "team2.dat");
         // The file holds 33 records of 176 bytes, 5808 in all; ten more bytes make the 5818 of
         // the expected line and leave a partial record at the end.
         bytes.resize(bytes.size() + 10, ' ');
         PutBytes(data / "team2.dat", bytes);
       },
       "team2.dat: 5818 bytes, should be a whole number of 176-byte records"},
      {"a team file shorter than its layout",
       {},
       [](const fs::path& data) {
         auto bytes = FileBytes(data / "Mgmt.dat");
         // Sixteen whole records, 16 * 84 = 1344 bytes, so the size is still a multiple of the
         // record length and the file is refused for having fewer than 17 records (1428 bytes).
         bytes.resize(16 * 84);
         PutBytes(data / "Mgmt.dat", bytes);
       },
       "Mgmt.dat: 1344 bytes, should be at least 1428 (17 records of 84 bytes)"},
      {"a configuration file of the wrong size",
       {},
       [](const fs::path& data) { fs::resize_file(data.parent_path() / "gvn.cfg", 100); },
       "gvn.cfg: 100 bytes, should be a whole number of 82-byte records\n"},
      {"a missing roster file",
       [](FixtureLeague& l) { l.Without("team3.dat"); },
       {},
       "team3.dat: missing from "},
      {"a roster size out of range",
       [](FixtureLeague& l) { l.Config([](LeagueConfig& c) { c.rosterSize = 31; }); },
       {},
       "gvn.cfg record 1 rosterSize 31: should be 1 to 30 roster places"},
      {"a league type out of range",
       [](FixtureLeague& l) { l.Config([](LeagueConfig& c) { c.leagueType = 5; }); },
       {},
       "gvn.cfg record 1 leagueType 5: should be 1 (draft), 2 (draft with fee) or 3 (auction)"},
      {"a text with a control byte",
       [](FixtureLeague& l) { l.Team(2, [](TeamRecord& t) { t.teamName = "Team\a2"; }); },
       {},
       "Mgmt.dat record 2 teamName \"Team\\x072\": should be printable text"},
      {"a salary that is no number",
       [nan](FixtureLeague& l) { l.Player(1, 3, [nan](PlayerRecord& p) { p.salary = nan; }); },
       {},
       "team1.dat record 3 salary NaN: should be a number"},
      {"infinite passing yards",
       [inf](FixtureLeague& l) {
         l.Player(1, 1, [inf](PlayerRecord& p) { p.season.passYards = inf; });
       },
       {},
       "team1.dat record 1 season.passYards Infinity: should be a number"},
      {"a player beyond the roster size",
       [](FixtureLeague& l) { l.Player(2, 25, MakePlayer("Late Pick", 14, 2)); },
       {},
       "team2.dat record 25 name \"Late Pick\": should be \"open\": place 25 is beyond the "
       "roster size of 20"},
      {"a real team above the real-team count",
       [](FixtureLeague& l) {
         l.Player(1, 2, Edited(MakePlayer("Roger Craig", 2, 3), [](PlayerRecord& p) {
                    p.realTeam = 12;
                  }));
       },
       {},
       "team1.dat record 2 realTeam 12: should be a real team of talent.dat in use (1 to 9)"},
      {"a starting position held twice",
       [](FixtureLeague& l) { l.Player(1, 4, MakePlayer("Steve Young", 1, 3)); },
       {},
       "team1.dat record 4 position 1: should be held by one player only; place 1 holds it"},
      {"an amount due that is no number",
       [](FixtureLeague& l) { l.Team(3, [](TeamRecord& t) { t.amountDue = "12x"; }); },
       {},
       "Mgmt.dat record 3 amountDue \"12x\": should be an amount of money from -1000000000 to "
       "1000000000, e.g. \" 25.5\""},
      {"an amount due too large for any number",
       [](FixtureLeague& l) { l.Team(2, [](TeamRecord& t) { t.amountDue = "1E+999"; }); },
       {},
       "Mgmt.dat record 2 amountDue \"1E+999\": should be an amount of money from -1000000000 to "
       "1000000000, e.g. \" 25.5\""},
      {"a rating term beyond the rating's scale",
       {},
       [](const fs::path& data) {
         auto bytes = FileBytes(data.parent_path() / "qbag.dta");
         const float term = 1e30f;
         // Records are numbered from 1 and hold one 4-byte float here, so byte offset 599 * 4 =
         // 2396 is the start of record 600.
         std::memcpy(bytes.data() + 599 * 4, &term, sizeof term);  // the host is little-endian
         PutBytes(data.parent_path() / "qbag.dta", bytes);
       },
       "qbag.dta record 600 yardsTerm 1E+30: should be 0 to 2.375"},
      {"a held draft's order naming a team the league does not have",
       [](FixtureLeague& l) { l.LeagueInfo([](TeamRecord& t) { t.standingPlace = 1; }); },
       [](const fs::path& data) {
         auto bytes = FileBytes(data / "standing.dat");
         const auto r = StandingRecord{7, 2.0f}.Encode();
         // Offset 6 is the second record. Its new value 2.0 equals the one SoundLeague wrote, so
         // the team number, 7 in a league of 4, is the one thing that changes.
         std::copy(r.begin(), r.end(), bytes.begin() + 6);
         PutBytes(data / "standing.dat", bytes);
       },
       "standing.dat record 2 team 7: should be a team from 1 to 4"},
      {"a player of an open real team between two in use",
       [](FixtureLeague& l) {
         l.RealTeam(4, "open", "");
         // Position 4 is free on team 2, whose other player holds position 1, so the open real
         // team remains the one thing to report.
         l.Player(2, 2, MakePlayer("Mark Clayton", 4, 4));
       },
       {},
       "team2.dat record 2 realTeam 4: should be a real team of talent.dat in use (1 to 3, 5 to "
       "9)"},
      {"a real team past 28 in a league of 28",
       [](FixtureLeague& l) { l.Player(2, 2, MakePlayer("Steve Largent", 4, 29)); },
       {},
       "team2.dat record 2 realTeam 29: should be a real team of talent.dat in use (1 to 9)"},
      {"a real team past 32 in a league of 32",
       [](FixtureLeague& l) {
         // Real team 31 is in use here and must draw no line; the player with 33 on the next line
         // must. The single-line check in the loop proves both at once.
         l.RealTeams(32).Player(2, 2, MakePlayer("Steve Largent", 4, 31));
         l.Player(2, 3, MakePlayer("Art Monk", 5, 33));
       },
       {},
       "team2.dat record 3 realTeam 33: should be a real team of talent.dat in use (1 to 32)"},
      {"a player of an open real team after the league code",
       [](FixtureLeague& l) {
         l.RealTeams(32).RealTeam(30, "open", "");
         l.Player(2, 2, MakePlayer("Steve Largent", 4, 30));
       },
       {},
       "team2.dat record 2 realTeam 30: should be a real team of talent.dat in use (1 to 29, 31 "
       "to 32)"},
      {"a team after the end of the team list",
       [](FixtureLeague& l) { l.Team(6, [](TeamRecord& t) { t.teamName = "Lost Team"; }); },
       {},
       "Mgmt.dat record 6 teamName \"Lost Team\": should be \"open\": the teams end at the open "
       "record 5"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory and a newly built league for each case keep one case's damage from reaching
    // the next.
    test::TempDir dir;
    FixtureLeague league = SoundLeague();
    if (c.edit) c.edit(league);
    // Write returns the data directory, while gvn.cfg and qbag.dta lie in its parent, which is why
    // some cases go through parent_path(). The order edit, write, afterWrite is fixed, as
    // afterWrite opens files that must already exist.
    const fs::path data = league.Write(dir.path());
    if (c.afterWrite) c.afterWrite(data);
    // Taken after the damage and before the run, so a difference later can come only from the
    // check itself.
    const auto before = FileBytes(data / "Mgmt.dat");
    const auto run = test::RunToolWith({"check", dir.path().string()});
    EXPECT_EQ(run.status, 1);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(run.out.rfind(c.line, 0), 0u) << run.out;
    // Exactly one newline means that one kind of damage must not set off further lines about its
    // consequences.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_EQ(FileBytes(data / "Mgmt.dat"), before) << "check wrote";
    EXPECT_FALSE(fs::exists(data / "lgrecord.dat.tmp"));
  }
}

TEST(Check, ALeagueWithoutItsConfigurationSaysSo) {
  test::TempDir dir;
  const auto run = test::RunToolWith({"check", dir.path().string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("gvn.cfg: missing"), std::string::npos) << run.out;
  // The directory started out empty, so anything found in it now was made by the check.
  EXPECT_TRUE(fs::is_empty(dir.path())) << "check created a file";
}

TEST(IsNumberText, ReadsAmountsAsTheLeagueWritesThem) {
  // Blanks may lead or stand between digits, a fraction may lack its leading zero, and the
  // exponent may be marked with D as well as E.
  for (const char* yes : {" 25", "00 00 00", "-3.5", " .5", "12345.6", "1.234568", "1E+07", "5D-3"})
    EXPECT_TRUE(IsNumberText(yes)) << yes;
  // Empty and all-blank texts are refused, and so is an exponent with no digits before it.
  for (const char* no : {"12x", "", "        ", "$12.50", "1.2.3", "--1", "E5"})
    EXPECT_FALSE(IsNumberText(no)) << no;
}

}  // namespace
}  // namespace gv

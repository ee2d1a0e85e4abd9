// SPDX-License-Identifier: MIT
#pragma once
// Builds a small league on disk, in code, so that a test states only what matters to it.
//
//   gv::test::TempDir dir;
//   gv::test::FixtureLeague lg;
//   lg.Teams(4)
//       .RealTeams(9)
//       .Config([](gv::LeagueConfig& c) { c.leagueType = gv::kAuctionLeague; c.draftFunds = 100; })
//       .Player(2, 1, gv::test::MakePlayer("Joe Montana", 1, 3))
//       .Player(2, 5, [](gv::PlayerRecord& p) { p.name = "Jerry Rice"; p.season.receptions = 7; });
//   std::filesystem::path data = lg.Write(dir.path());
//   gv::test::Enter(s.files, dir.path());   // start the program's code here
//
// Write(start) puts the start-directory files in `start` and the league data files in the data
// directory (`start` itself unless DataDirectory names a subdirectory), and returns the data
// directory. Every file is written whole, in the layouts of src/store/.
//
// What a league holds unless the test says otherwise:
//   start directory
//     gvn.cfg    leagueType 1 (draft league), rosterSize 20, contractYears 3, defenseUsed 0,
//                statEntryMode 2 (weekly figures), seasonWeeks 16, every fee and payoff 0, and
//                dataPath = the data directory in DOS form ("C:\tmp\gv-AbC123"; Write throws
//                std::length_error if that does not fit the 30 characters - then set dataPath
//                yourself, or use a shorter TMPDIR)
//     stats.cfg  every category on (1), the kicker switch (record 10) -1
//     talent.dat 28 real teams "City k" / "Nick k", record 29 the code "nfl"
//     qbag.dta   the standard passer-rating table (StandardYardsTable)
//     gvn.hlp    topics 1 to 130, each "Help <n>." (Help() replaces one)
//   data directory
//     Mgmt.dat   4 teams "Team k" owned by "Owner k" (expenditures 0, place 0, amount due
//                "00 00 00", winnings 0); records up to 15 free ("open", "none", expenditures =
//                draftFunds, "00 00 00"); record 16 "Fixture League" / "The Commissioner",
//                prize fund 0, no draft held, "00 00 00"; record 17 all zero
//     team1.dat .. team<N>.dat   33 records as a new roster file (NewRosterRecord), edited by
//                Player / RosterRecord / Released
//   not written unless asked for: lgrecord.dat (LeagueRecords, LeagueRecordHeld), transact.dat
//   and any other file (TextFile, File). Without(name) leaves out any file of the league.
//
// The builder checks the test's mistakes when they are made (a team number outside 1..15, a
// record number outside 1..33) or at Write (a roster edit for a team beyond Teams(n)) and throws
// std::invalid_argument.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "store/leader_flags.h"
#include "store/league_config.h"
#include "store/league_record.h"
#include "store/player_record.h"
#include "store/real_team_record.h"
#include "store/team_record.h"

namespace gv::test {

// A rostered player: the name, position code and real team given, contract through 1992, not
// extended, salary 0, acquired blank, all statistics 0.
PlayerRecord MakePlayer(const std::string& name, int position, int realTeam);

class FixtureLeague {
 public:
  FixtureLeague();

  // gvn.cfg: edit the configuration record.
  FixtureLeague& Config(const std::function<void(LeagueConfig&)>& edit);
  // stats.cfg: record n (1..12) holds `value`.
  FixtureLeague& LeaderFlag(int n, int value);
  // talent.dat: real teams 1..count as "City k" / "Nick k", the rest up to 28 "open". More than
  // 28 (up to 32) give the file records 30 to 33 for real teams 29 to 32.
  FixtureLeague& RealTeams(int count);
  // Real team k (1..32): records 1..28, or 30..33 (which gives the file those records).
  FixtureLeague& RealTeam(int k, const std::string& city, const std::string& nickname);
  // talent.dat record 29: the league code ("nfl", "cfl", "wfl", "ncaa" or anything).
  FixtureLeague& LeagueCode(const std::string& code);
  // gvn.hlp: the text of one topic.
  FixtureLeague& Help(int topic, const std::string& text);

  // Puts the league data files in this subdirectory of the start directory.
  FixtureLeague& DataDirectory(const std::string& subdirectory);
  // Mgmt.dat: teams 1..count (0..15) with their default records (earlier Team edits are
  // dropped); the rest free, their expenditures the draftFunds of the configuration at Write.
  FixtureLeague& Teams(int count);
  // Mgmt.dat: edit team record n (1..15; also usable for records beyond the team count).
  FixtureLeague& Team(int n, const std::function<void(TeamRecord&)>& edit);
  // Mgmt.dat record 16: league name, commissioner, prize fund, draft-held flag, resume marker.
  FixtureLeague& LeagueInfo(const std::function<void(TeamRecord&)>& edit);
  // Mgmt.dat record 17: standingPlace is the number of weeks whose payoffs were paid.
  FixtureLeague& Counters(const std::function<void(TeamRecord&)>& edit);

  // Roster file of `team`: record `place` (1..33) becomes `record`.
  FixtureLeague& Player(int team, int place, const PlayerRecord& record);
  // Roster file of `team`: edit record `place` as it stands (a new file's record at first).
  FixtureLeague& Player(int team, int place, const std::function<void(PlayerRecord&)>& edit);
  // Roster file of `team`: record 32 named "released players" with this SEASON set.
  FixtureLeague& Released(int team, const StatSet& season);

  // lgrecord.dat with its nine titled records, value 0 and no holder.
  FixtureLeague& LeagueRecords();
  // lgrecord.dat (implies LeagueRecords): record n (1..9) held by `teamName` with `value`.
  FixtureLeague& LeagueRecordHeld(int n, float value, const std::string& teamName,
                                  const std::string& date);

  // Any text file (CR LF lines) or binary file in the data directory, e.g. "transact.dat".
  FixtureLeague& TextFile(const std::string& name, const std::vector<std::string>& lines);
  FixtureLeague& File(const std::string& name, const std::vector<std::uint8_t>& bytes);
  // Leaves a file of the league out (matched without regard to case): "gvn.hlp", "qbag.dta",
  // "gvn.cfg", "stats.cfg", "talent.dat", "Mgmt.dat", "team3.dat", ...
  FixtureLeague& Without(const std::string& name);

  // Writes the league (creating the directories) and returns the data directory.
  std::filesystem::path Write(const std::filesystem::path& startDirectory) const;

  // What the builder holds, for a test's expectations.
  const LeagueConfig& config() const { return config_; }
  int teamCount() const { return teamCount_; }
  const TeamRecord& TeamAt(int n) const;
  const PlayerRecord& PlayerAt(int team, int place) const;
  const RealTeamRecord& RealTeamAt(int k) const;

 private:
  bool Omitted(const std::string& name) const;
  void WriteStartFiles(const std::filesystem::path& start, const LeagueConfig& config) const;
  void WriteDataFiles(const std::filesystem::path& data, const LeagueConfig& config) const;
  void WriteLeagueRecords(const std::filesystem::path& path) const;

  LeagueConfig config_;
  LeaderFlagTable flags_{};
  std::vector<RealTeamRecord> talent_;  // index k = talent.dat record k (0 unused)
  bool longTalent_ = false;             // records 30 to 33 too: more than 28 real teams
  std::map<int, std::string> help_;
  std::string dataSubdirectory_;
  int teamCount_ = 0;
  std::vector<TeamRecord> mgmt_;                    // index k = Mgmt.dat record k (0 unused)
  std::set<int> editedTeams_;                       // free records a test edited keep their edit
  std::vector<std::vector<PlayerRecord>> rosters_;  // [team][record], both from 1
  std::set<int> editedRosters_;
  bool leagueRecords_ = false;
  std::vector<LeagueRecord> leagueRecordList_;  // index n = record n (0 unused)
  std::map<std::string, std::vector<std::uint8_t>> extraFiles_;
  std::set<std::string> omitted_;  // lower case
};

// Readers for a test's assertions on the files a league holds after an operation.
PlayerRecord ReadPlayerRecord(const std::filesystem::path& dataDirectory, int team, int place);
TeamRecord ReadTeamRecord(const std::filesystem::path& dataDirectory, int k);
LeagueRecord ReadLeagueRecord(const std::filesystem::path& dataDirectory, int n);

}  // namespace gv::test

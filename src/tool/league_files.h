// SPDX-License-Identifier: MIT
#pragma once
// A league as gridvane-tool reads it: the start directory DIR (the one that holds gvn.cfg) and
// the data directory that gvn.cfg names, found the way the league manager finds them (drive
// letters mapped by DIR/gridvane.ini, names matched without regard to case), and every league
// file decoded by the record types of the store. Loading reads and never writes: a file that
// is missing is not created.
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "store/leader_flags.h"
#include "store/league_config.h"
#include "store/league_record.h"
#include "store/player_record.h"
#include "store/real_team_record.h"
#include "store/roster_file.h"
#include "store/team_record.h"

namespace gv {

// A league that cannot be read: the message names the file and what is wrong with it.
struct LeagueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct LeagueDirectories {
  std::filesystem::path start;  // host path of DIR
  std::filesystem::path data;   // host path of the data directory
};

// Makes DIR the current directory of `files`, maps there the drive letters that
// DIR/gridvane.ini names and reads gvn.cfg. Throws LeagueError when DIR holds no gvn.cfg or the
// data directory it names cannot be found.
LeagueDirectories FindLeague(FileSystem& files, const std::filesystem::path& dir,
                             LeagueConfig* config = nullptr);

// Maps the drive letters that start/gridvane.ini names (drive.X = host directory).
void MapLeagueDrives(FileSystem& files, const std::filesystem::path& start);

// The host path of the file `name` in `directory`, matched without regard to case (a name that
// does not exist is returned as given).
std::filesystem::path FileIn(const FileSystem& files, const std::filesystem::path& directory,
                             std::string_view name);

struct League {
  LeagueDirectories dirs;
  LeagueConfig config;
  LeaderFlagTable flags{};
  std::vector<RealTeamRecord> talent;              // records 1..29 or 1..33 (index 0 unused)
  int realTeamLimit = kRealTeamsBeforeCode;        // 28, or 32 when talent.dat has records 30..33
  int realTeamCount = 0;                           // the real teams 1..limit that are not "open"
  std::vector<TeamRecord> mgmt;                    // records 1..17 (index 0 unused)
  int teamCount = 0;                               // teams 1..N up to the first "open" record
  std::vector<std::vector<PlayerRecord>> rosters;  // [team 1..N][record 1..33], index 0 unused
  std::vector<LeagueRecord> records;               // lgrecord.dat 1..9, empty when there is none
  std::vector<std::string> transactions;           // transact.dat after its heading line
  std::vector<float> yardsTable;                   // qbag.dta records 1..951 (index 0 is record 1)

  // "City Nickname" of real team r, as the league's screens name it; empty when r is unused.
  std::string RealTeamName(int r) const;
  // The talent.dat record of real team r (1..realTeamLimit); an "open" one past the file's end.
  RealTeamRecord RealTeam(int r) const;
  const TeamRecord& LeagueInfo() const { return mgmt[kLeagueInfoRecord]; }
  int RosterSize() const { return RosterPlaceCount(config); }
};

// Reads the whole league. A file that is missing or shorter than its layout throws LeagueError
// (run `gridvane-tool check` for the details); lgrecord.dat and transact.dat may be missing.
League LoadLeague(FileSystem& files, const std::filesystem::path& dir);

// Re-reads the roster files of `league` (after they were written).
void ReloadRosters(const FileSystem& files, League& league);

}  // namespace gv

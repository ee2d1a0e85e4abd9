// SPDX-License-Identifier: MIT
#pragma once
// Everything a league consists of when it is written: the contents of every file, in memory.
#include <string>
#include <vector>

#include "store/leader_flags.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "store/real_team_record.h"
#include "store/team_record.h"

namespace gv {

struct LeaguePlan {
  LeagueConfig config;                             // gvn.cfg; its dataPath names the data directory
  LeaderFlagTable leaderFlags{};                   // stats.cfg, entries 1 to 12
  std::vector<RealTeamRecord> talent;              // talent.dat, records 1 to 29
  std::vector<TeamRecord> mgmt;                    // Mgmt.dat, records 1 to 17
  std::vector<std::vector<PlayerRecord>> rosters;  // team1.dat.., 33 records each
  std::vector<std::string> transactions;  // transact.dat lines after the heading; none: no file
  std::vector<std::string> weekSample;    // week-sample.csv lines (a week for gridvane-tool's
                                          // import-week); none: no file
  std::string weekSampleName = "week-sample.csv";  // the sample's file name beside the league
};

}  // namespace gv

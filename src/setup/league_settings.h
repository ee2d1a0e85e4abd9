// SPDX-License-Identifier: MIT
#pragma once
// What the commissioner chooses for a new league, and the league that results.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "setup/league_plan.h"
#include "store/league_config.h"
#include "store/real_team_record.h"

namespace gv {

// The eleven leader categories of the standings, by their stats.cfg record (10 is the kicker
// switch, not a category).
struct LeaderCategory {
  int record;
  const char* name;   // the option's word for it
  const char* title;  // as the standings title it
};
const std::vector<LeaderCategory>& LeaderCategories();

struct LeagueSettings {
  int leagueType = kDraftLeague;
  int teams = 10;
  std::vector<std::pair<std::string, std::string>> teamNames;  // team and owner, cp437
  int rosterSize = 18;
  bool defense = true;
  int entryMode = kEnterWeeklyStats;
  float draftFunds = 0;  // auction funds or draft fee
  float extensionRaise = 10;
  float tradeFee = 5;
  float signingFee = 10;
  float activationFee = 5;
  std::array<float, 3> weeklyPay{};
  int seasonWeeks = 17;
  int contractYears = 3;
  std::vector<int> categories;  // stats.cfg records switched on
  bool kickers = true;
  std::string leagueName = "Gridvane Fantasy League";
  std::string commissioner = "Commissioner";
  std::string leagueCode = "nfl";
  std::vector<RealTeamRecord> realTeams;  // empty: the invented default list
  std::string dataPath = "DATA";
};

// The categories a league gets when none are chosen: all of them, without the two defensive
// ones (sacks, interceptions) when the league plays without defence.
std::vector<int> DefaultCategories(bool defense);

// A new league: every roster place open, the given team names and "Team n" / "Owner n" for the
// rest, no money owed, nothing held.
LeaguePlan NewLeaguePlan(const LeagueSettings& settings);

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "setup/league_settings.h"

#include <algorithm>

#include "setup/real_teams.h"
#include "store/roster_file.h"
#include "ui/numtext.h"

namespace gv {

// Turns the commissioner's choices into a complete league in memory, without touching the disk.
// NewLeaguePlan copies the settings into the configuration and the leader flags, then builds the
// real teams, team records and rosters, where a record's place in its vector is its record number
// less one. Callers who want the default categories must put the result of DefaultCategories into
// the settings first, because NewLeaguePlan does not fall back on it.
const std::vector<LeaderCategory>& LeaderCategories() {
  static const std::vector<LeaderCategory> categories = {
      {1, "qb-rating", "QUARTERBACK RATING"},
      {2, "rushing", "RUSHING YARDAGE"},
      {3, "rush-average", "RUSHING YARDS PER ATTEMPT"},
      {4, "receptions", "PASS RECEPTIONS"},
      {5, "passing", "PASSING YARDAGE"},
      {6, "pass-average", "PASSING YARDS PER ATTEMPT"},
      {7, "total-yards", "TOTAL YARDAGE"},
      {8, "gain-per-play", "AVERAGE GAIN PER PLAY"},
      {9, "points", "TOTAL POINTS SCORED"},
      {11, "sacks", "QUARTERBACK SACKS"},
      {12, "interceptions", "INTERCEPTIONS"},
  };
  return categories;
}

std::vector<int> DefaultCategories(bool defense) {
  std::vector<int> records;
  // Without defence the result is records 1 to 9 in table order; with it, 11 and 12 follow.
  for (const auto& c : LeaderCategories())
    if (defense || (c.record != 11 && c.record != 12)) records.push_back(c.record);
  return records;
}

namespace {

LeagueConfig ConfigOf(const LeagueSettings& s) {
  LeagueConfig c;
  c.leagueType = s.leagueType;
  c.dataPath = s.dataPath;
  c.draftFunds = s.draftFunds;
  c.extensionRaise = s.extensionRaise;
  c.rosterSize = static_cast<float>(s.rosterSize);
  c.tradeFee = s.tradeFee;
  c.signingFee = s.signingFee;
  c.activationFee = s.activationFee;
  c.contractYears = s.contractYears;
  c.defenseUsed = s.defense ? 1 : 0;
  c.statEntryMode = s.entryMode;
  c.weeklyPay1 = s.weeklyPay[0];
  c.weeklyPay2 = s.weeklyPay[1];
  c.weeklyPay3 = s.weeklyPay[2];
  c.seasonWeeks = static_cast<float>(s.seasonWeeks);
  return c;
}

LeaderFlagTable FlagsOf(const LeagueSettings& s) {
  LeaderFlagTable flags{};
  // The record number is the index itself, not shifted by one, so it must lie within the table.
  for (int record : s.categories) flags[record] = 1;
  // Switched on, this entry holds -1, where a category holds 1.
  flags[kKickerSwitch] = s.kickers ? -1 : 0;
  flags[kLeagueStandingsCategory] = 1;
  return flags;
}

TeamRecord NewTeam(const LeagueSettings& s, int team) {
  TeamRecord r;
  const auto index = static_cast<std::size_t>(team - 1);
  // Teams count from 1 and names from 0: with two names given, team 3 has index 2, which is past
  // the end, so it becomes "Team 3" of "Owner 3".
  const bool named = index < s.teamNames.size();
  r.teamName = named ? s.teamNames[index].first : "Team " + std::to_string(team);
  r.ownerName = named ? s.teamNames[index].second : "Owner " + std::to_string(team);
  r.amountDue = NumberText(0.0f);
  return r;
}

}  // namespace

LeaguePlan NewLeaguePlan(const LeagueSettings& settings) {
  LeaguePlan plan;
  plan.config = ConfigOf(settings);
  plan.leaderFlags = FlagsOf(settings);
  plan.talent = TalentRecords(settings.realTeams.empty() ? DefaultRealTeams() : settings.realTeams,
                              settings.leagueCode);
  // Unused team numbers get a free record too, so the two records after the loop keep their places
  // however many teams play.
  for (int team = 1; team <= kMaxTeams; ++team)
    plan.mgmt.push_back(team <= settings.teams ? NewTeam(settings, team)
                                               : FreeTeamRecord(settings.draftFunds));
  TeamRecord league;
  league.teamName = settings.leagueName;
  league.ownerName = settings.commissioner;
  league.amountDue = kNothingHeld;
  plan.mgmt.push_back(league);
  plan.mgmt.push_back(TeamRecord{});
  std::vector<PlayerRecord> roster;
  for (int k = 1; k <= kRosterFileRecords; ++k) roster.push_back(NewRosterRecord(k));
  // Only the playing teams get a roster, each a copy of the same open one.
  plan.rosters.assign(static_cast<std::size_t>(settings.teams), roster);
  return plan;
}

}  // namespace gv

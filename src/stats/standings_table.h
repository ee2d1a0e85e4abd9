// SPDX-License-Identifier: MIT
#pragma once
// The league's standings as numbers: every computed leader category ranked for the season and
// for the last week, the rank points of each place and each team's standings totals. This is
// the whole computation of "Calculate League Standings" without its screens and files, so the
// standings run and the league's exports rank the teams by one and the same code.
#include <array>
#include <vector>

#include "stats/standings_categories.h"
#include "stats/standings_totals.h"
#include "store/leader_flags.h"
#include "store/standing_record.h"
#include "store/team_record.h"

namespace gv {

// One category ranked in both passes (kSeasonPass, kLastWeekPass; index 0 unused).
struct CategoryRanking {
  Category category;
  // The teams in descending order of value, ties in team-number order (place k at index k - 1).
  std::array<std::vector<StandingRecord>, 3> ranked;
  // The rank points of places 1..N (index 0 unused); nothing is counted for category 13.
  std::array<std::vector<float>, 3> points;
  // The value of each team 1..N (index 0 unused), in team order.
  std::array<std::vector<float>, 3> valueOfTeam;
};

struct StandingsTable {
  int teamCount = 0;
  // The computed categories in number order; the league standings (13) are always the last.
  std::vector<CategoryRanking> categories;
  // The standings total of each team 1..N for each pass: its rank points over the categories.
  std::array<std::array<float, kMaxTeams + 1>, 3> standingsTotal{};

  const CategoryRanking& Standings() const { return categories.back(); }
  // The week's standings totals in descending order, each kept to two decimals as shown: the
  // ranking the weekly payoffs are shared by.
  std::vector<StandingRecord> WeekRanking() const;
  // The place (1..N) of team t in the season standings, ties in team-number order.
  int SeasonPlace(int team) const;
};

// Ranks teams 1..N by `totals` (index 0 unused, N = totals.size() - 1) in every category that
// `flags` computes. `context` gives the kicker switch and the rating table; its standings total
// is set here for category 13.
StandingsTable RankTeams(const std::vector<TeamTotals>& totals, const LeaderFlagTable& flags,
                         CategoryContext context);

}  // namespace gv

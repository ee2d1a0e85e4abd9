// SPDX-License-Identifier: MIT
#include "stats/standings_table.h"

#include <utility>

#include "stats/standings_ranking.h"
#include "ui/numtext.h"

namespace gv {
namespace {

// Ranks the computed categories for both passes and adds their rank points into each team's
// standings total. RankTeams works in number order because those running totals become the values
// of category 13, which must come last to see them complete. WeekRanking and SeasonPlace read that
// last category, so they need a table RankTeams has filled.
std::size_t Ix(int k) { return static_cast<std::size_t>(k); }

}  // namespace

std::vector<StandingRecord> StandingsTable::WeekRanking() const {
  std::vector<StandingRecord> week = Standings().ranked[kLastWeekPass];
  // Rounding after the sort cannot disturb the order, but it can make close neighbours equal and
  // so tied for sharing.
  for (auto& entry : week) entry.value = static_cast<float>(RoundTo(entry.value, -2));
  return week;
}

int StandingsTable::SeasonPlace(int team) const {
  const auto& ranked = Standings().ranked[kSeasonPass];
  for (std::size_t k = 0; k < ranked.size(); ++k)
    if (ranked[k].team == team) return static_cast<int>(k) + 1;
  return 0;
}

StandingsTable RankTeams(const std::vector<TeamTotals>& totals, const LeaderFlagTable& flags,
                         CategoryContext context) {
  StandingsTable table;
  table.teamCount = static_cast<int>(totals.size()) - 1;
  const int n = table.teamCount;
  for (int c = 1; c <= kCategoryCount; ++c) {
    if (!IsComputed(c, flags)) continue;
    CategoryRanking ranking;
    ranking.category = CategoryInfo(c);
    for (int pass = kSeasonPass; pass <= kLastWeekPass; ++pass) {
      std::vector<StandingRecord> byTeam;
      std::vector<float>& values = ranking.valueOfTeam[Ix(pass)];
      values.assign(Ix(n) + 1, 0.0f);
      for (int t = 1; t <= n; ++t) {
        // Still a partial sum before category 13, which is the only category that reads it.
        context.standingsTotal = table.standingsTotal[Ix(pass)][Ix(t)];
        values[Ix(t)] = CategoryValue(c, totals[Ix(t)].Pass(pass), context);
        byTeam.push_back({t, values[Ix(t)]});
      }
      auto ranked = RankDescending(std::move(byTeam));
      auto points = RankPoints(ranked);
      // Category 13 keeps its points in the ranking, but adding them would change the totals just
      // ranked.
      if (c != kLeagueStandingsCategory)
        for (int k = 1; k <= n; ++k)
          table.standingsTotal[Ix(pass)][Ix(ranked[Ix(k - 1)].team)] += points[Ix(k)];
      ranking.ranked[Ix(pass)] = std::move(ranked);
      ranking.points[Ix(pass)] = std::move(points);
    }
    table.categories.push_back(std::move(ranking));
  }
  return table;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "stats/standings_categories.h"

#include <string>

#include "platform/errors.h"
#include "ui/numtext.h"

namespace gv {
namespace {

// Holds the fixed facts about the leader categories and turns one team's totals into a category's
// value. The table is indexed by category number, so slots 0 and 10 stay blank to keep every other
// entry at its own number. RankTeams asks IsComputed first, then takes the entry from CategoryInfo
// and calls CategoryValue once per team and pass. Nothing is remembered between calls, so the
// standings total for category 13 has to arrive in the context.
constexpr std::array<Category, kCategoryCount + 1> kCategories{{
    {},
    {1, "QUARTERBACK RATING", 1, true, false},
    {2, "RUSHING YARDAGE", 2, false, false},
    {3, "RUSHING YARDS PER ATTEMPT", 0, true, false},
    {4, "PASS RECEPTIONS", 3, false, false},
    {5, "PASSING YARDAGE *", 4, false, true},
    {6, "PASSING YARDS PER ATTEMPT *", 0, true, true},
    {7, "TOTAL YARDAGE", 5, false, false},
    {8, "AVERAGE GAIN PER PLAY", 0, true, false},
    {9, "TOTAL POINTS SCORED", 6, false, false},
    {},
    {11, "QUARTERBACK SACKS", 7, true, false},
    {12, "INTERCEPTIONS", 8, false, false},
    {13, "LEAGUE STANDINGS", 9, true, false},
}};

int Whole(float value) { return NearestWhole(value); }

float Rating(const StatTotals& t, const YardsTermLookup& yardsTerm) {
  const float rating =
      PasserRating(Whole(t[1]), Whole(t[2]), Whole(t[3]), Whole(t[4]), Whole(t[5]), yardsTerm);
  return static_cast<float>(RoundTo(rating, -2));
}

float PointsScored(const StatTotals& t, int kickerSwitch) {
  float points = (t[4] + t[10]) * 6.0f;
  // With 3 touchdowns, 1 field goal and 2 extra points the result is 18 + 2 + 3 = 23, or 18 when
  // the switch is 0.
  if (kickerSwitch != 0) points += t[12] + t[11] * 3.0f;
  return points;
}

}  // namespace

const Category& CategoryInfo(int c) {
  if (c < 1 || c > kCategoryCount || c == kKickerSwitch)
    throw FatalError(err::kSubscriptOutOfRange, "no leader category " + std::to_string(c));
  return kCategories[static_cast<std::size_t>(c)];
}

bool IsComputed(int c, const LeaderFlagTable& flags) {
  // Tested before the flags are read, so the flag entry of the standings has no effect.
  if (c == kLeagueStandingsCategory) return true;
  if (c < 1 || c > kCategoryCount || c == kKickerSwitch) return false;
  return flags[static_cast<std::size_t>(c)] == 1;
}

float CategoryValue(int c, const StatTotals& t, const CategoryContext& context) {
  switch (c) {
    case 1: return Rating(t, context.yardsTerm);
    case 2: return t[7];
    case 3: return PerAttempt(Whole(t[7]), Whole(t[6]));
    case 4: return t[8];
    case 5: return t[3] + t[9];
    case 6: return PerAttempt(Whole(t[3] + t[9]), Whole(t[1] + t[8]));
    case 7: return t[3] + t[7] + t[9];
    // Receptions count as plays here because receiving yards are in the sum being divided.
    case 8: return PerAttempt(Whole(t[3] + t[7] + t[9]), Whole(t[1] + t[6] + t[8]));
    case 9: return PointsScored(t, context.kickerSwitch);
    case 11: return t[13];
    case 12: return t[14];
    case 13: return context.standingsTotal;
    default: throw FatalError(err::kSubscriptOutOfRange, "no leader category " + std::to_string(c));
  }
}

}  // namespace gv

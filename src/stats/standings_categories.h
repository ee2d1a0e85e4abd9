// SPDX-License-Identifier: MIT
#pragma once
// The leader categories the league is ranked in, numbered 1 to 13 as the leader-flag entries
// are (10 is the kicker switch, never a category), and the value of a category for one team's
// totals of one pass.
#include <array>
#include <string_view>

#include "stats/passer_rating.h"
#include "store/leader_flags.h"
#include "store/stat_set.h"

namespace gv {

inline constexpr int kCategoryCount = 13;
inline constexpr int kQuarterbackRatingCategory = 1;

// One team's totals of statistics 1..14 for one pass (index 0 unused).
using StatTotals = std::array<float, kStatCount + 1>;

struct Category {
  int number = 0;
  std::string_view title;
  int leagueRecord = 0;   // the league record it keeps (1..9), 0 for none
  bool aligned = false;   // shown with two decimals on the point rather than as number text
  bool footnote = false;  // counts receiving yards together with passing
};

inline constexpr std::string_view kReceivingFootnote =
    "* stat includes both passing & receiving yardage";

// Category c (1..13, not 10); any other number is a subscript error (9).
const Category& CategoryInfo(int c);

// True when category c is computed: its flag is exactly 1, and the standings (13) always are.
bool IsComputed(int c, const LeaderFlagTable& flags);

// The inputs of a category value beyond the team's totals.
struct CategoryContext {
  int kickerSwitch = 0;       // leader-flag entry 10: nonzero adds field goals and extra points
  float standingsTotal = 0;   // the team's standings total, the value of category 13
  YardsTermLookup yardsTerm;  // the rating table, read by category 1
};

// The value of category c (1..12 or 13) for totals `t`.
float CategoryValue(int c, const StatTotals& t, const CategoryContext& context);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Ranking the teams in one category: the order by value and the shares of tied teams.
#include <functional>
#include <vector>

#include "store/standing_record.h"

namespace gv {

// The teams in descending order of value; teams with equal values stay in the order given
// (team-number order), as the bubble sort of the work file leaves them.
std::vector<StandingRecord> RankDescending(std::vector<StandingRecord> teams);

// For positions 1..N of a ranking (index 0 unused): every run of consecutive positions with equal
// values (a single position is a run of one) shares the sum of worth(k) over the positions k it
// occupies equally.
std::vector<float> ShareAmongTies(const std::vector<StandingRecord>& ranked,
                                  const std::function<float(int position)>& worth);

// The rank points of positions 1..N (index 0 unused): position k is worth 16 - k (15 for first
// whatever the number of teams), tied teams share, each share rounded to two decimals.
std::vector<float> RankPoints(const std::vector<StandingRecord>& ranked);

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "stats/standings_ranking.h"

#include <algorithm>

#include "ui/numtext.h"

namespace gv {

// Orders teams by value and splits the worth of their places among ties. RankDescending has to run
// first, because ShareAmongTies compares only neighbouring entries and would miss equal values
// that stand apart.
std::vector<StandingRecord> RankDescending(std::vector<StandingRecord> teams) {
  std::stable_sort(
      teams.begin(), teams.end(),
      [](const StandingRecord& a, const StandingRecord& b) { return a.value > b.value; });
  return teams;
}

std::vector<float> ShareAmongTies(const std::vector<StandingRecord>& ranked,
                                  const std::function<float(int position)>& worth) {
  const int n = static_cast<int>(ranked.size());
  std::vector<float> shares(static_cast<std::size_t>(n) + 1, 0.0f);
  for (int first = 1; first <= n;) {
    int last = first;
    // Places count from 1 and the vector from 0, so ranked[last] is the team one place below
    // `last`.
    while (last < n && ranked[static_cast<std::size_t>(last)].value ==
                           ranked[static_cast<std::size_t>(first - 1)].value)
      ++last;
    float sum = 0;
    for (int k = first; k <= last; ++k) sum += worth(k);
    // If places 2 and 3 tie in RankPoints, they are worth 14 + 13 = 27, so each gets 13.5 and the
    // next run starts at place 4.
    const float share = sum / static_cast<float>(last - first + 1);
    for (int k = first; k <= last; ++k) shares[static_cast<std::size_t>(k)] = share;
    first = last + 1;
  }
  return shares;
}

std::vector<float> RankPoints(const std::vector<StandingRecord>& ranked) {
  auto points = ShareAmongTies(ranked, [](int k) { return static_cast<float>(16 - k); });
  for (auto& p : points) p = static_cast<float>(RoundTo(p, -2));
  return points;
}

}  // namespace gv

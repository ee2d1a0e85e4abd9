// SPDX-License-Identifier: MIT
#pragma once
// Where a held draft stands: the round, the picks made in it and whether the season had
// started, kept as the 8-character text of the league record's resume marker.
#include <string>
#include <string_view>

namespace gv {

// The season-started answer of a draft: YES, statistics to date are asked for every pick.
inline constexpr int kSeasonStarted = 1;
inline constexpr int kSeasonNotStarted = 2;

struct DraftPosition {
  int round = 1;
  int picksMade = 0;  // in the current round
  int seasonStarted = kSeasonNotStarted;
};

// Characters 1-2 the round, 4-5 the picks made (each right-aligned in two places), 7 the digit
// 0 and 8 the answer: round 3, two picks, season not started is " 3  2 02".
std::string HeldPositionText(const DraftPosition& position);

// The three numbers read back from characters 1-2, 4-5 and 7-8 of a held position.
DraftPosition ParseHeldPosition(std::string_view text);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Emptying a roster place without losing what its player earned for the team.
#include <vector>

namespace gv {

struct Session;

// Place `place` of the roster file in use: its player's fourteen active statistics (SEASON minus
// BENCH; passing yards and sacks to the nearest whole, a half to the even neighbour) are added
// to the SEASON set of the released-players record (32), which is named "released players",
// and the place becomes an open place. Both records are written at once, record 32 first.
void ReleasePlayer(Session& s, int place);

// Whether the released-players record of the roster file in use can take the active statistics
// of the players of `places`: every whole-number statistic of its SEASON set within the 16 bits
// of its field. Checked before an operation that releases them writes anything.
bool ReleasedRecordHolds(Session& s, const std::vector<int>& places);

}  // namespace gv

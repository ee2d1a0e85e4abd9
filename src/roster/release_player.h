// SPDX-License-Identifier: MIT
#pragma once
// Emptying a roster place without losing what its player earned for the team.
namespace gv {

struct Session;

// Place `place` of the roster file in use: its player's fourteen active statistics (SEASON minus
// BENCH; passing yards and sacks to the nearest whole, a half to the even neighbour) are added
// to the SEASON set of the released-players record (32), which is named "released players",
// and the place becomes an open place. Both records are written at once, record 32 first.
void ReleasePlayer(Session& s, int place);

}  // namespace gv

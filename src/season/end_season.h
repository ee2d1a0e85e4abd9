// SPDX-License-Identifier: MIT
#pragma once
// Closing out a season: the season-end prize shares are shown, the teams' money and the prize
// fund go back to zero, every statistic is cleared, players whose contracts have run out are
// released, and each owner cuts his roster to the players he keeps for the next season. The
// released players are listed in FreeAgnt.tmp, which can be printed with the fees now owed.
#include "platform/files.h"
#include "session/session.h"

namespace gv {

// The most players a team keeps into the off-season.
inline constexpr int kKeeperLimit = 12;

// True while a close-out that was stopped is not finished: running EndSeason again finishes it,
// and its list of released players (FreeAgnt.tmp) is kept until then.
bool CloseOutUnfinished(const FileSystem& files);

// The whole close-out for the season `year` (the league's current year). Ends with no team
// selected and every roster, printer and list file closed.
void EndSeason(Session& s, int year);

}  // namespace gv

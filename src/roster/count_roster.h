// SPDX-License-Identifier: MIT
#pragma once
// How many players a team has.
namespace gv {

struct Session;

// The number of places 1 to the roster size of team `team`'s roster file that are not open. The
// file is opened for the count and closed again; the roster file in use stays as it is. A
// missing roster file ends in the fatal-error window (file not found) rather than being created.
int CountRosterPlayers(Session& s, int team);

}  // namespace gv

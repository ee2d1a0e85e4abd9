// SPDX-License-Identifier: MIT
#pragma once
// Finds a player by a part of his name: walks every roster, team by team and place by place,
// showing each match until the commissioner stops at the one he wants.
#include <string>

namespace gv {

struct Session;

// Where the search stopped: roster place 1..the roster size and the team whose roster holds
// it; place 0 (and team 0) when no player was chosen.
struct PlayerFound {
  int place = 0;
  int team = 0;
};

// Asks for a part of a name under the heading "PLAYER TO " + `prompt` and walks the rosters.
// When a player is chosen, his team's roster file stays open as the roster file in use.
// SelectedTeam is not changed.
PlayerFound PlayerSearch(Session& s, const std::string& prompt);

}  // namespace gv

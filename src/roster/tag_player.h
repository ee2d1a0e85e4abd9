// SPDX-License-Identifier: MIT
#pragma once
// Marking any number of the selected team's players (the players of a trade, the players a
// team keeps at the end of a season).
#include <string>

namespace gv {

struct Session;

// Reopens the selected team's roster file, shows its thirty places in two menus under
// `caption` and lets the user mark and unmark players with Enter (open places cannot be
// marked) until Esc. Fills s.roster.markByPlace[1..30] with 1 for a marked place and 0 for any
// other, and leaves the items shown in s.roster.rosterLines. The caller sets the help topic.
void TagPlayer(Session& s, const std::string& caption);

}  // namespace gv

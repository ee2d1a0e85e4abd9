// SPDX-License-Identifier: MIT
#pragma once
// The lineup position chooser used when a player gets a new position.
#include <string>

namespace gv {

struct Session;

// Shows the selected team's lineup with a two-column position menu over it (offense, and
// defense when the league uses it) and returns the code chosen: 1 to 13, or 14 for "RES". Only
// Enter on an item ends the choice. The player who held a chosen starting code (the first one
// found in places 1 to the roster size) is moved to the reserve and written back at once; the
// chosen code itself is stored by the caller. A `heading` is shown centred on row 3, above the
// lineup, in white on blue.
int AssignPosition(Session& s, const std::string& heading = {});

}  // namespace gv

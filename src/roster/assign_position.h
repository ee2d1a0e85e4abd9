#pragma once
// The lineup position chooser used when a player gets a new position.
namespace gv {

struct Session;

// Shows the selected team's lineup with a two-column position menu over it (offense, and
// defense when the league uses it) and returns the code chosen: 1 to 13, or 14 for "RES". Only
// Enter on an item ends the choice. The player who held a chosen starting code (the first one
// found in places 1 to the roster size) is moved to the reserve and written back at once; the
// chosen code itself is stored by the caller.
int AssignPosition(Session& s);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// "Individual Player Options": one player of the selected team is chosen from the roster and
// then worked on through his own menu: his statistics and contract, a new lineup position, a
// contract extension, his release, a new real-life team.
namespace gv {

struct Session;

// Runs until Esc in either menu, "Return to Main Menu", the release of the player (or a
// declined release fee), an extension of fewer than 1 year, or a chosen place that is open.
// Position changes, extensions and releases are logged; activating a reserve costs the
// activation fee in leagues with fees.
void PlayerOptions(Session& s);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The chooser of a player's real-life team.
#include <string>

namespace gv {

struct Session;

// Shows the real-team names of the league (28, or 32 in a league of more than 28 real teams) in
// two menus and returns the number of the team chosen with Enter. An open real-team place is
// refused with the error signal and Esc does not leave. Clears the screen before it returns. A
// `heading` is shown centred on row 3, above the chooser, in white on blue.
int ChooseRealTeam(Session& s, const std::string& heading = {});

}  // namespace gv

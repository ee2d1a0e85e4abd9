#pragma once
// The chooser of a player's real-life team.
namespace gv {

struct Session;

// Shows the 28 real-team names of the league in two menus and returns the number (1 to 28) of
// the team chosen with Enter. An open real-team place is refused with the error signal and Esc
// does not leave. Clears the screen before it returns.
int ChooseRealTeam(Session& s);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Exchanging players between the selected team and one other team of the league.
namespace gv {

struct Session;

// The selected team proposes, the user picks the partner; each side marks the players it gives
// and confirms the list. A trade that would bring either roster over the league's size is
// refused with a message before anything is written. In leagues with fees the trade fee of
// every player moved is split between the two teams as the user enters it. Then the players
// leave their rosters (their active statistics stay with the released players), join the other
// roster as reserves whose earlier figures no longer count as active, and each move is logged.
// On return the proposing team is selected again and its roster file is in use.
void PlayerTrades(Session& s);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The player draft, or in an auction league the player auction, that fills the rosters before
// a season: started anew (after its preparation), held for another evening, resumed where it
// was held, and closed out for good.
namespace gv {

struct Session;

// Entered from the main menu. A new draft is prepared first; a held one resumes at its turn.
// In a draft the teams pick in the order of the draft order file, round after round; in an
// auction any team may buy a player within its funds. Every pick is written into the first open
// place of its team's roster file once confirmed.
void PlayerDraft(Session& s);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// "View Starting Lineup": who holds each starting position of the selected team.
namespace gv {

struct Session;

// Draws the lineup screen (the defensive labels in every league) and fills the starter names
// (s.roster.starterNames by position code, in capitals; when two places hold one code the later
// place wins) and the position of every place 1 to 30 (s.roster.positionByPlace). Does not wait
// for a key.
void ViewStarters(Session& s);

}  // namespace gv

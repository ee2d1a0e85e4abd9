// SPDX-License-Identifier: MIT
#pragma once
// "View Entire Roster": the thirty roster places of the selected team in two columns.
namespace gv {

struct Session;

// Draws the roster screen and fills the roster lines table (s.roster.rosterLines[1..30]): an open
// place is a bar of 24 light shades, any other place the trimmed name, two hard blanks and the
// label of its position. Does not wait for a key.
void ViewRoster(Session& s);

}  // namespace gv

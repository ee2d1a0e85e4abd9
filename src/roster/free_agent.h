// SPDX-License-Identifier: MIT
#pragma once
// "Sign Free Agent": a player who belongs to no team of the league joins the selected team.
namespace gv {

struct Session;

// Puts a new player into the first open place of the selected team's roster: his name (marked
// with " *"), in an auction league his purchase price (his salary), his real team, his lineup
// position (a starter he displaces goes to the reserve) and his statistics to date, which are
// stored as both SEASON and BENCH so that none of them counts for his new team. His contract
// runs through the league year. The team is charged the price and, in leagues with fees, the
// signing fee; the signing is logged. A full roster gets the "Roster Full" note, and a NO to
// "Is Data Correct" leaves every file as it was.
void SignFreeAgent(Session& s);

}  // namespace gv

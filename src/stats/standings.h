// SPDX-License-Identifier: MIT
#pragma once
// "Calculate League Standings": ranks the teams in every leader category switched on, for the
// season and for the last week, shows each category, writes the standings text News.dat,
// stores every team's place, keeps the league records and, when the league pays them, pays the
// weekly payoffs.
namespace gv {

struct Session;

// Clears the selected team. Afterwards News.dat holds this week's standings, every team's
// standingPlace its place in the season standings (ties in team-number order), sort.tmp the
// week's standings totals in descending order, and lgrecord.dat every record the week broke.
void CalculateStandings(Session& s);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The weekly stat update: once every lineup is checked, the commissioner enters the statistics of
// every rostered player, real team by real team in number order, as the box scores come. He may
// stop between two real teams; the resume marker of the league record (record 16 of Mgmt.dat)
// then names the real team to go on with.
#include <string>

namespace gv {

struct Session;
struct TeamRecord;

// Runs the update from real team `start` (1 to RealTeamCount). Refuses while a draft is held.
void StatUpdate(Session& s, int start);

// The real team the next update starts from: the one named by a held update's resume marker
// ("03" in characters 1-2, the team in characters 4-5), else 1.
int UpdateStartTeam(const TeamRecord& leagueRecord);

// The resume marker of an update held before real team `realTeam`: "03 nn 00".
std::string UpdateHeldMarker(int realTeam);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The weekly stat update: once every lineup is checked, the commissioner enters the statistics of
// every rostered player, real team by real team in number order, as the box scores come. He may
// stop between two real teams; the resume marker of the league record (record 16 of Mgmt.dat)
// then names the real team to go on with.
#include <optional>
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

// A weekly update stopped between two real teams: the real team it goes on with and the league
// date it was stopped on, kept in the teamName field of Mgmt.dat record 17 ("" when the league
// does not say, as in one written by another program).
struct HeldUpdate {
  int realTeam = 0;
  std::string date;
};
std::optional<HeldUpdate> HeldWeeklyUpdate(Session& s);

// Before a run that counts the week's figures (the standings, the newsletter): true when no
// update is held, else the answer to "League Update Held At <team> Since <date>" and `goOn`, a
// question opening on NO (the teams not yet updated still hold an earlier week's figures).
bool CountWeekDespiteHeldUpdate(Session& s, const std::string& goOn);

}  // namespace gv

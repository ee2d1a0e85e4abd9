// SPDX-License-Identifier: MIT
#pragma once
// Writes a league to disk: gvn.cfg, stats.cfg, talent.dat, qbag.dta and gvn.hlp in the league
// directory, and Mgmt.dat, the roster files and (when the plan has transactions) transact.dat
// in the data directory that the configuration names, relative to the league directory; a
// plan with a week sample also gets week-sample.csv in the league directory.
//
// Every file is written whole to a temporary file and renamed into place, and gvn.cfg, which
// makes the directory a league, comes last: a run that fails half-way leaves no file cut short
// and nothing that the league program would take for a complete league.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/league_home.h"
#include "setup/league_plan.h"

namespace gv {

// Writes the league. An existing league is refused with SetupError unless `replace`; replacing
// deletes the old gvn.cfg first and the old league's files in the new data directory (team
// records, rosters, league records, transaction log, standings, print and work files), so
// nothing of the old league mixes with the new one. A failing write throws SetupError naming
// the file. Returns the files written, in the order written (gvn.cfg last).
std::vector<std::filesystem::path> WriteLeague(const std::filesystem::path& directory,
                                               const LeaguePlan& plan, bool replace);

}  // namespace gv

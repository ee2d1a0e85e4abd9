// SPDX-License-Identifier: MIT
#pragma once
// The demo league: a league to try every command on, six weeks into the season.
//
// An auction league of ten invented teams on sixteen invented real-life teams. Every team has a
// full starting lineup with defence (codes 1 to 13, each held once) and three to five reserves;
// four rosters are full (18 places), the others have room for a free agent. Contracts run out
// from this season to three seasons on, a few are guaranteed, and the players in their option
// year are marked "!". The season so far (six weeks of statistics, a trade, free-agent signings,
// releases and lineup changes, with their fees, payments and weekly payoffs) is in the rosters,
// the team records and the transaction log, so that the standings, the newsletter and the prize
// fund have something to work on. Everything is derived from fixed seeds: the same season gives
// the same league.
#include "setup/league_plan.h"
#include "setup/league_settings.h"

namespace gv {

inline constexpr int kDemoWeeks = 6;

// The league settings of the demo league.
LeagueSettings DemoSettings();

// The demo league for the season year `season` (contracts and dates are set around it). With
// `nflClubs` its real teams are the 32 clubs of today, and the sample week beside it is
// stats_player_week_sample.csv, in the columns of the nflverse combined weekly statistics
// (figures of the demo's own making, for players of the league and of no roster, with rows of
// the week before and of the postseason), instead of week-sample.csv.
LeaguePlan DemoLeaguePlan(int season, bool nflClubs = false);

}  // namespace gv

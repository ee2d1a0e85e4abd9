// SPDX-License-Identifier: MIT
#pragma once
// The statistics and contract views of one player of the selected team, reached from his menu in
// Player Options. The views read the record they are given and change nothing.
#include <string>

#include "store/player_record.h"

namespace gv {

struct Session;

// The views menu: the contract and the passing, rushing / receiving, kicking and defensive
// statistics, each statistic in four columns (ACTIVE, BENCH, TOTAL, LAST WEEK). Returns on Esc or
// "Return to Player Options".
void ViewStatsMenu(Session& s, const PlayerRecord& player, const std::string& name);

}  // namespace gv

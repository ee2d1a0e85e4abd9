// SPDX-License-Identifier: MIT
#pragma once
// The league list: gridvane started without a league directory, in a directory that holds no
// league, lets the commissioner choose one of his leagues (store/league_summary.h) from a menu
// window over the program's frame. Enter opens the league under the bar, F1 shows the list's
// help, Esc ends.
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "store/league_summary.h"
#include "ui/ui.h"

namespace gv {

// At most this many leagues fit the window; the list shows the latest used.
inline constexpr int kListedLeagues = 17;

// The start directory of the league chosen, or none for Esc.
std::optional<std::filesystem::path> ChooseLeague(Ui& ui, Clock& clock,
                                                  const std::vector<LeagueSummary>& leagues);

}  // namespace gv

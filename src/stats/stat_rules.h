// SPDX-License-Identifier: MIT
#pragma once
// The update rules of a player's statistics entry, without the screens: how a week's figures
// or the season-to-date totals typed for a player change his record, and which values his
// record cannot hold. The statistics entry of League Update and gridvane-tool's import of a
// week both go through them, so a week typed and a week imported write the same bytes.
#include <array>
#include <string>
#include <vector>

#include "store/player_record.h"

namespace gv {

// Entries 1 to 14 are the fourteen statistics in their numbering, 15 the defensive touchdowns
// typed on the defensive screen, 16 a value the caller passes in (0, or the season touchdowns
// before a season-to-date entry); entry 0 is not used.
using StatEntries = std::array<double, 17>;

inline constexpr int kEntryTouchdowns = 10;
inline constexpr int kEntryDefensiveTouchdowns = 15;
inline constexpr int kEntryExtra = 16;

// The statistic sets of a player record, for the limit check below.
enum class StatSetKind { kSeason, kBench, kLastWeek };

// The refusal lines when `value` cannot be stored as statistic `statistic` of a set of `kind`:
// a whole-number field holds -32768 to 32767 (the nearest whole of the value is what is
// stored), a real field a single-precision value. Empty when it fits.
std::vector<std::string> StatLimitAlert(StatSetKind kind, int statistic, double value);

// Weekly entry. `entries` are the week's figures as the entry returns them (statistic 10
// holding every touchdown, the defensive ones included): they are added to SEASON (and to
// BENCH for a reserve), and LAST WEEK becomes them (all zero for a reserve).
PlayerRecord WithWeeklyStats(PlayerRecord record, StatEntries entries);
// Why the week's `value` of statistic `statistic` cannot be entered for the player; empty when
// it fits.
std::vector<std::string> WeeklyStatsRefusal(const PlayerRecord& record, int statistic,
                                            double value);

// Season-to-date entry. The entries it starts from: the SEASON set, 0 defensive touchdowns and
// the season touchdowns as entry 16.
StatEntries SeasonTotalsEntries(const PlayerRecord& record);
// SEASON becomes the totals typed (`entries`); LAST WEEK the change from `old` (a starter) or
// zero (a reserve); a reserve's BENCH grows by the change.
PlayerRecord WithSeasonTotals(PlayerRecord record, const StatEntries& entries,
                              const StatEntries& old);
// Why the total `value` of statistic `statistic` cannot be entered; empty when it fits.
std::vector<std::string> SeasonTotalsRefusal(const PlayerRecord& record, const StatEntries& old,
                                             int statistic, double value);

}  // namespace gv

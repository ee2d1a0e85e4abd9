// SPDX-License-Identifier: MIT
#pragma once
// A team's statistics totals for the standings: its active statistics (SEASON minus BENCH) for
// the season and its LAST WEEK figures, summed over roster records 1 to 32, that is the roster
// places, the reserved record 31 and the released-players record 32, so a team keeps what its
// departed players earned for it.
#include <functional>
#include <span>

#include "stats/standings_categories.h"
#include "store/player_record.h"
#include "store/record_file.h"

namespace gv {

inline constexpr int kSeasonPass = 1;
inline constexpr int kLastWeekPass = 2;
inline constexpr int kLastTotalledRecord = 32;

struct TeamTotals {
  StatTotals season{};
  StatTotals lastWeek{};

  const StatTotals& Pass(int pass) const { return pass == kSeasonPass ? season : lastWeek; }
};

// Adds one roster record into the totals (in single precision, as the totals are kept).
void AddToTotals(const PlayerRecord& record, TeamTotals& totals);

// The totals of roster records 1 to 32 held in memory (`records[0]` is record 1).
TeamTotals TotalRoster(std::span<const PlayerRecord> records);

// The totals of an open roster file, records 1 to 32; `beforeEachRecord` runs before every
// read (the progress tick).
TeamTotals TotalRoster(const RecordFile& roster, const std::function<void()>& beforeEachRecord);

}  // namespace gv

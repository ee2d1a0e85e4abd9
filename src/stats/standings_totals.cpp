// SPDX-License-Identifier: MIT
#include "stats/standings_totals.h"

namespace gv {

// Sums season and last-week figures over a roster, with both TotalRoster forms passing each record
// through AddToTotals so memory and file are counted alike. AddToTotals only adds, so totals must
// start at zero.
void AddToTotals(const PlayerRecord& record, TeamTotals& totals) {
  for (int s = 1; s <= kStatCount; ++s) {
    const auto i = static_cast<std::size_t>(s);
    totals.season[i] += static_cast<float>(ActiveStat(record, s));
    totals.lastWeek[i] += static_cast<float>(record.lastWeek.Get(s));
  }
}

TeamTotals TotalRoster(std::span<const PlayerRecord> records) {
  TeamTotals totals;
  // A span shorter than 32 records is summed as far as it goes.
  for (std::size_t r = 0; r < kLastTotalledRecord && r < records.size(); ++r)
    AddToTotals(records[r], totals);
  return totals;
}

TeamTotals TotalRoster(const RecordFile& roster, const std::function<void()>& beforeEachRecord) {
  TeamTotals totals;
  for (int r = 1; r <= kLastTotalledRecord; ++r) {
    beforeEachRecord();
    AddToTotals(ReadRecord<PlayerRecord>(roster, r), totals);
  }
  return totals;
}

}  // namespace gv

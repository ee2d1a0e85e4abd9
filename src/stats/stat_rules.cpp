// SPDX-License-Identifier: MIT
#include "stats/stat_rules.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

// Works out, on copies of a player record, what a week's figures or typed season totals make of
// his statistic sets, and tests beforehand whether the results fit. Each update rule has a refusal
// that repeats its arithmetic for one statistic and passes the sums or changes to be stored
// through StatLimitAlert. Rule and refusal must be changed together, or a value could pass the
// test and then not fit. The update rules make no limit check themselves and touch no file: the
// new record is their return value.
std::size_t Slot(int k) { return static_cast<std::size_t>(k); }

// The first of the alerts that is not empty.
std::vector<std::string> FirstAlert(std::initializer_list<std::vector<std::string>> alerts) {
  // The whole list is built before the call, so its order decides only which alert is shown; both
  // refusals put the season first.
  for (const auto& alert : alerts)
    if (!alert.empty()) return alert;
  return {};
}

// The empty name at index 0 lets statistics 1 to 14 index the table directly. The index is not
// checked, so a number outside the table must not be passed.
std::string_view StatisticName(int statistic) {
  static constexpr std::array<std::string_view, 15> kNames{"",
                                                           "Pass Attempts",
                                                           "Completions",
                                                           "Passing Yards",
                                                           "Touchdown Passes",
                                                           "Interceptions Thrown",
                                                           "Rushing Attempts",
                                                           "Rushing Yards",
                                                           "Receptions",
                                                           "Receiving Yards",
                                                           "Touchdowns",
                                                           "Field Goals",
                                                           "Extra Points",
                                                           "Sacks",
                                                           "Interceptions Made"};
  return kNames[static_cast<std::size_t>(statistic)];
}

std::string_view SetName(StatSetKind kind) {
  switch (kind) {
    case StatSetKind::kSeason: return "Season";
    case StatSetKind::kBench: return "Bench";
    case StatSetKind::kLastWeek: return "Last Week";
  }
  return "";
}

}  // namespace

std::vector<std::string> StatLimitAlert(StatSetKind kind, int statistic, double value) {
  const std::string what = std::string(SetName(kind)) + " " + std::string(StatisticName(statistic));
  // Passing yards are held to the whole-number range in LAST WEEK, whatever limit they have in the
  // other two sets.
  const bool real =
      IsRealStat(statistic) && !(kind == StatSetKind::kLastWeek && statistic == kStatPassYards);
  if (real) {
    if (std::fabs(value) <= std::numeric_limits<float>::max()) return {};
    return {what + " Would Be Too Large", "For the Player Record to Hold",
            "Press Any Key and Correct the Entry"};
  }
  // The rounded value is what must fit: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768
  // and is refused, while -32768.5 goes to the even -32768 and passes.
  const double whole = RoundHalfEven(value);
  if (whole >= std::numeric_limits<std::int16_t>::min() &&
      whole <= std::numeric_limits<std::int16_t>::max())
    return {};
  return {what + " Would Be " + LTrim(NumberText(whole)),
          "Statistics Are Kept From -32768 To 32767", "Press Any Key and Correct the Entry"};
}

PlayerRecord WithWeeklyStats(PlayerRecord record, StatEntries entries) {
  // SEASON and BENCH must take the figures before a reserve's entries are zeroed below, or his
  // week would be lost. The entries are a copy, so the zeroing does not reach the caller.
  for (int st = 1; st <= kStatCount; ++st) record.season.Add(st, entries[Slot(st)]);
  if (record.position == kPositionReserve) {
    for (int st = 1; st <= kStatCount; ++st) record.bench.Add(st, entries[Slot(st)]);
    for (int k = 1; k <= kEntryDefensiveTouchdowns; ++k) entries[Slot(k)] = 0;
  }
  // Sacks keep their fraction (1.5 is passed on as 1.5); the others are rounded half to even
  // first, so 2.5 becomes 2.
  for (int st = 1; st <= kStatCount; ++st)
    record.lastWeek.Set(st,
                        st == kStatSacks ? entries[Slot(st)] : RoundHalfEven(entries[Slot(st)]));
  return record;
}

std::vector<std::string> WeeklyStatsRefusal(const PlayerRecord& record, int st, double week) {
  const bool reserve = record.position == kPositionReserve;
  return FirstAlert({StatLimitAlert(StatSetKind::kSeason, st, record.season.Get(st) + week),
                     reserve ? StatLimitAlert(StatSetKind::kBench, st, record.bench.Get(st) + week)
                             : StatLimitAlert(StatSetKind::kLastWeek, st, week)});
}

StatEntries SeasonTotalsEntries(const PlayerRecord& record) {
  StatEntries entries{};
  for (int st = 1; st <= kStatCount; ++st) entries[Slot(st)] = record.season.Get(st);
  entries[kEntryDefensiveTouchdowns] = 0;
  entries[kEntryExtra] = record.season.touchdowns;
  return entries;
}

// The change is measured from `old`, so that must hold the entries as they stood before typing.
// With 300 in `old` and 280 typed it is -20: a starter's LAST WEEK becomes -20, a reserve's BENCH
// of 50 drops to 30. A position above the reserve's gets only the new SEASON and a cleared LAST
// WEEK.
PlayerRecord WithSeasonTotals(PlayerRecord record, const StatEntries& entries,
                              const StatEntries& old) {
  const bool starter = record.position < kPositionReserve;
  const bool reserve = record.position == kPositionReserve;
  for (int st = 1; st <= kStatCount; ++st) record.season.Set(st, entries[Slot(st)]);
  record.lastWeek = StatSet{};
  if (starter)
    for (int st = 1; st <= kStatCount; ++st) {
      const double change = entries[Slot(st)] - old[Slot(st)];
      record.lastWeek.Set(st, st == kStatSacks ? change : RoundHalfEven(change));
    }
  if (reserve)
    for (int st = 1; st <= kStatCount; ++st)
      record.bench.Add(st, entries[Slot(st)] - old[Slot(st)]);
  return record;
}

std::vector<std::string> SeasonTotalsRefusal(const PlayerRecord& record, const StatEntries& old,
                                             int st, double total) {
  const bool starter = record.position < kPositionReserve;
  const bool reserve = record.position == kPositionReserve;
  const double change = total - old[Slot(st)];
  return FirstAlert(
      {StatLimitAlert(StatSetKind::kSeason, st, total),
       starter ? StatLimitAlert(StatSetKind::kLastWeek, st, change) : std::vector<std::string>{},
       reserve ? StatLimitAlert(StatSetKind::kBench, st, record.bench.Get(st) + change)
               : std::vector<std::string>{}});
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The 176-byte record of one roster place in a team's roster file.
//
//   0 char[20] name             20 SEASON set (32 bytes)   52 BENCH set (32 bytes)
//  84 LAST WEEK set (30 bytes) 114 i16 contractExpires     116 i16 contractExtended
// 118 f32 salary               122 i16 position            124 i16 realTeam
// 126 char[50] acquired
//
// A SEASON or BENCH set: passes attempted i16, completed i16, passing yards f32, touchdown passes,
// interceptions, rushing attempts, rushing yards, receptions, receiving yards, touchdowns, field
// goals, extra points (all i16), sacks f32, interceptions made i16. The LAST WEEK set is the same
// except that its passing yards are an i16: Encode stores lastWeek.passYards as the nearest whole
// number, so keep it whole.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/stat_set.h"

namespace gv {

inline constexpr int kNameWidth = 20;
inline constexpr int kAcquiredWidth = 50;

// Lineup position codes: 0 an open place, 1..13 the starting positions, 14 a reserve.
inline constexpr int kPositionOpen = 0;
inline constexpr int kPositionReserve = 14;

struct PlayerRecord {
  static constexpr int kSize = 176;

  std::string name;  // "open" marks an empty roster place
  StatSet season;
  StatSet bench;             // the part of SEASON that does not count for the team
  StatSet lastWeek;          // the most recent week while in a starting position
  int contractExpires = 0;   // last season covered, e.g. 1992
  int contractExtended = 0;  // 1 = extended and guaranteed
  float salary = 0;
  int position = 0;  // lineup position code 0..14
  int realTeam = 0;  // talent.dat record 1..28; 0 in an open place
  std::string acquired;

  static PlayerRecord Decode(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> Encode() const;

  bool operator==(const PlayerRecord&) const = default;
};

// SEASON minus BENCH of statistic s (1..14): what counts for the team. For the reals (3 and 13)
// the difference is taken in single precision.
double ActiveStat(const PlayerRecord& record, int s);

// True when the record is an open place: its name is "open".
bool IsOpenPlace(const PlayerRecord& record);

// Name "open"; contract, salary, position and real team 0; acquired blank. Statistics unchanged.
void EmptyPlayerRecord(PlayerRecord& record);

// All 42 statistics 0.
void ZeroPlayerStats(PlayerRecord& record);

}  // namespace gv

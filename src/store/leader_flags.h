// SPDX-License-Identifier: MIT
#pragma once
// stats.cfg: the leader-category switches, records 1 to 12 of one i16 each. Record n switches
// category n of the standings on with the value 1 (any other value is off); record 10 is the
// kicker switch instead (-1 the league uses kickers, 0 it does not).
#include <array>
#include <string_view>

#include "platform/files.h"

namespace gv {

inline constexpr int kStatsCfgRecords = 12;
inline constexpr int kLeaderFlagSize = 2;  // bytes of one record
inline constexpr int kKickerSwitch = 10;
inline constexpr int kLeagueStandingsCategory = 13;

// Entries 1 to 13 (entry 0 unused): 1..12 as stored, 13 ("LEAGUE STANDINGS") always 1.
using LeaderFlagTable = std::array<int, 14>;

// Reads stats.cfg. A missing file gives entries 1 to 12 all 0 (and creates nothing); records
// missing from a short file read as 0.
LeaderFlagTable ReadLeaderFlags(const FileSystem& files, std::string_view name);

// Writes entries 1 to 12 as stats.cfg, replacing the file all at once.
void WriteLeaderFlags(FileSystem& files, std::string_view name, const LeaderFlagTable& flags);

}  // namespace gv

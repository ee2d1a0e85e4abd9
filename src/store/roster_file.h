// SPDX-License-Identifier: MIT
#pragma once
// A team's roster file: "team" + team number + ".dat", PlayerRecord records 1 to 33.
//   1..30  roster places (1 to the league's roster size are in use)
//   31     reserved: all statistics zero, never written after creation
//   32     the released-players record: its SEASON set keeps the active statistics of every
//          player who left the team
//   33     end record, not read
#include <string>
#include <string_view>

#include "platform/files.h"
#include "store/player_record.h"

namespace gv {

inline constexpr int kRosterPlaces = 30;
inline constexpr int kReservedRosterRecord = 31;
inline constexpr int kReleasedPlayersRecord = 32;
inline constexpr int kRosterEndRecord = 33;
inline constexpr int kRosterFileRecords = 33;

// "team" + n + ".dat": team1.dat .. team15.dat.
std::string TeamFileName(int team);

// Record k (1..33) of a new roster file: places 1 to 30 open; 31 an open place named "Released
// Pitchers" with position 11; 32 one named "Released Batters"; 33 one named by the single
// character 175. All statistics zero.
PlayerRecord NewRosterRecord(int k);

// Writes a new roster file of 33 records, replacing any file of that name all at once.
void CreateRosterFile(FileSystem& files, std::string_view name);

}  // namespace gv

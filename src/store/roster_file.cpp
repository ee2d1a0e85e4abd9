// SPDX-License-Identifier: MIT
#include "store/roster_file.h"

#include <vector>

#include "platform/files.h"

namespace gv {

// Builds a new roster file in memory and writes it in one step. CreateRosterFile encodes
// NewRosterRecord(k) for k = 1 to 33 in ascending order, so the place of a record in the file is
// its number.
std::string TeamFileName(int team) { return "team" + std::to_string(team) + ".dat"; }

PlayerRecord NewRosterRecord(int k) {
  PlayerRecord record;
  EmptyPlayerRecord(record);
  ZeroPlayerStats(record);
  // Places 1 to 30 match none of these branches and stay plain empty records.
  if (k == kReservedRosterRecord) {
    record.name = "Released Pitchers";
    record.position = 11;
  } else if (k == kReleasedPlayersRecord) {
    record.name = "Released Batters";
  } else if (k == kRosterEndRecord) {
    record.name = std::string(1, static_cast<char>(175));
  }
  return record;
}

void CreateRosterFile(FileSystem& files, std::string_view name) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(kRosterFileRecords) * PlayerRecord::kSize);
  for (int k = 1; k <= kRosterFileRecords; ++k) {
    std::vector<std::uint8_t> record = NewRosterRecord(k).Encode();
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  // The whole buffer is ready before the name is touched, so an exception while encoding leaves an
  // older file as it was.
  files.WriteBinaryFileAtomic(name, bytes);
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "store/leader_flags.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "store/field_codec.h"
#include "store/record_file.h"

namespace gv {

namespace {
constexpr int kRecordSize = kLeaderFlagSize;
}

LeaderFlagTable ReadLeaderFlags(const FileSystem& files, std::string_view name) {
  LeaderFlagTable flags{};
  if (files.FileExists(name)) {
    RecordFile file(files, name, kRecordSize, RecordFile::IfMissing::kFail);
    for (int n = 1; n <= kStatsCfgRecords; ++n) flags[n] = field::GetI16(file.Read(n), 0);
  }
  // Set outside the branch, so entry 13 is 1 even when the file is missing; the loop stops at 12
  // and cannot overwrite it.
  flags[kLeagueStandingsCategory] = 1;
  return flags;
}

void WriteLeaderFlags(FileSystem& files, std::string_view name, const LeaderFlagTable& flags) {
  std::vector<std::uint8_t> bytes(kStatsCfgRecords * kRecordSize, 0);
  for (int n = 1; n <= kStatsCfgRecords; ++n) {
    // Record n starts at byte (n - 1) * 2: record 10 lies at byte 18 of the 24. Entries 0 and 13
    // are not stored.
    field::PutI16(bytes, static_cast<std::size_t>(n - 1) * kRecordSize, flags[n]);
  }
  files.WriteBinaryFileAtomic(name, bytes);
}

}  // namespace gv

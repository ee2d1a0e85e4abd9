// SPDX-License-Identifier: MIT
#include "store/league_record.h"

#include <algorithm>

#include "store/field_codec.h"

namespace gv {

LeagueRecord LeagueRecord::Decode(std::span<const std::uint8_t> bytes) {
  LeagueRecord r;
  r.title = field::GetText(bytes, 0, kLeagueRecordTitleWidth);
  for (std::size_t i = 0; i < r.reserved30.size(); ++i) {
    // A byte past the end of a short record reads as zero instead of being fetched out of range.
    r.reserved30[i] = 30 + i < bytes.size() ? bytes[30 + i] : std::uint8_t{0};
  }
  r.value = field::GetF32(bytes, 60);
  r.teamName = field::GetText(bytes, 64, kLeagueRecordTitleWidth);
  r.date = field::GetText(bytes, 94, kLeagueRecordDateWidth);
  return r;
}

std::vector<std::uint8_t> LeagueRecord::Encode() const {
  std::vector<std::uint8_t> bytes(kSize, 0);
  field::PutText(bytes, 0, kLeagueRecordTitleWidth, title);
  // Copied raw and not as text, so that bytes 30 to 59 come through a read and rewrite unchanged.
  std::copy(reserved30.begin(), reserved30.end(), bytes.begin() + 30);
  field::PutF32(bytes, 60, value);
  field::PutText(bytes, 64, kLeagueRecordTitleWidth, teamName);
  field::PutText(bytes, 94, kLeagueRecordDateWidth, date);
  return bytes;
}

// Only the name decides: a record with value 0 and a team name counts as held.
bool HasHolder(const LeagueRecord& record) { return !field::TrimText(record.teamName).empty(); }

// Encode is not used here because it would pad the empty team name and date with blanks instead of
// leaving zeros.
std::vector<std::uint8_t> NewLeagueRecordBytes(std::string_view title) {
  std::vector<std::uint8_t> bytes(LeagueRecord::kSize, 0);
  field::PutText(bytes, 0, kLeagueRecordTitleWidth, title);
  return bytes;
}

}  // namespace gv

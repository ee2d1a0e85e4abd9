// SPDX-License-Identifier: MIT
#include "store/real_team_record.h"

#include "store/field_codec.h"

namespace gv {

// Converts 30-byte team records to and from two 15-byte text fields, and maps real-team numbers to
// record numbers around the league code.
RealTeamRecord RealTeamRecord::Decode(std::span<const std::uint8_t> bytes) {
  return {field::GetText(bytes, 0, kRealTeamFieldWidth),
          field::GetText(bytes, 15, kRealTeamFieldWidth)};
}

std::vector<std::uint8_t> RealTeamRecord::Encode() const {
  std::vector<std::uint8_t> bytes(kSize, 0);
  field::PutText(bytes, 0, kRealTeamFieldWidth, city);
  field::PutText(bytes, 15, kRealTeamFieldWidth, nickname);
  return bytes;
}

bool IsOpenRealTeam(const RealTeamRecord& record) { return field::TrimText(record.city) == "open"; }

int RealTeamLimit(int talentRecords) {
  return talentRecords > kTalentRecords ? kMaxRealTeams : kRealTeamsBeforeCode;
}

int TalentRecordOf(int realTeam) {
  // Team 28 stays at record 28, while 29 becomes 30 and 32 becomes 33, so no team lands on record
  // 29.
  return realTeam > kRealTeamsBeforeCode ? realTeam + 1 : realTeam;
}

}  // namespace gv

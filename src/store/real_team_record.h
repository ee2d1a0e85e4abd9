// SPDX-License-Identifier: MIT
#pragma once
// talent.dat: the real-life teams, 30-byte records.
//   0 char[15] city ("open" = unused number; in record 29 the league code)
//  15 char[15] nickname
// Records 1 to 28 are real teams 1 to 28, without gaps from 1, and record 29 holds the league
// code. A league of more than 28 real teams has records 30 to 33 as well, for real teams 29 to
// 32; a league of at most 28 has 29 records, as the files have always had.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gv {

inline constexpr int kMaxRealTeams = 32;
inline constexpr int kRealTeamsBeforeCode = 28;  // the real teams of records 1 to 28
inline constexpr int kLeagueCodeRecord = 29;
inline constexpr int kTalentRecords = 29;      // a league of up to 28 real teams
inline constexpr int kLongTalentRecords = 33;  // a league of 29 to 32 real teams
inline constexpr int kRealTeamFieldWidth = 15;

struct RealTeamRecord {
  static constexpr int kSize = 30;

  std::string city;
  std::string nickname;

  static RealTeamRecord Decode(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> Encode() const;

  bool operator==(const RealTeamRecord&) const = default;
};

// True when the record marks an unused real-team number: its city is "open".
bool IsOpenRealTeam(const RealTeamRecord& record);

// The real-team numbers of a league whose talent.dat holds `talentRecords` records: 28, or 32
// when the file goes on past the league code.
int RealTeamLimit(int talentRecords);

// The talent.dat record of real team 1 to 32: records 1 to 28, then 30 to 33 past the code.
int TalentRecordOf(int realTeam);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// talent.dat: the real-life teams, records 1 to 29 of 30 bytes.
//   0 char[15] city ("open" = unused number; in record 29 the league code)
//  15 char[15] nickname
// Records 1 to 28 are the teams, without gaps from 1; record 29 holds the league code.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gv {

inline constexpr int kMaxRealTeams = 28;
inline constexpr int kLeagueCodeRecord = 29;
inline constexpr int kTalentRecords = 29;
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

}  // namespace gv

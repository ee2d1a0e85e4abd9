// SPDX-License-Identifier: MIT
#pragma once
// lgrecord.dat: the nine single-game league records, records 1 to 9 of 104 bytes.
//   0 char[30] title      30 char[30] reserved30 (not used)   60 f32 value
//  64 char[30] teamName (the holder)                          94 char[10] date "MM-DD-YYYY"
// A holder of only blanks or zero bytes means that the record has not been set yet.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

inline constexpr int kLeagueRecordCount = 9;
inline constexpr int kLeagueRecordTitleWidth = 30;
inline constexpr int kLeagueRecordDateWidth = 10;

struct LeagueRecord {
  static constexpr int kSize = 104;

  std::string title;
  std::array<std::uint8_t, 30> reserved30{};  // kept byte for byte: a fresh file holds zeros
  float value = 0;
  std::string teamName;
  std::string date;

  static LeagueRecord Decode(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> Encode() const;

  bool operator==(const LeagueRecord&) const = default;
};

// True when a team holds the record.
bool HasHolder(const LeagueRecord& record);

// The bytes of a record in a newly created lgrecord.dat: the title blank-padded, value 0.0 and
// zero bytes everywhere else.
std::vector<std::uint8_t> NewLeagueRecordBytes(std::string_view title);

}  // namespace gv

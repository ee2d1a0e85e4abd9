// SPDX-License-Identifier: MIT
#pragma once
// The 6-byte work record of sort.tmp (standings) and standing.dat (draft order).
//   0 i16 team   2 f32 value
#include <cstdint>
#include <span>
#include <vector>

namespace gv {

struct StandingRecord {
  static constexpr int kSize = 6;

  int team = 0;     // team number 1..15
  float value = 0;  // what the teams are ordered by

  static StandingRecord Decode(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> Encode() const;

  bool operator==(const StandingRecord&) const = default;
};

}  // namespace gv

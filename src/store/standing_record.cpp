// SPDX-License-Identifier: MIT
#include "store/standing_record.h"

#include "store/field_codec.h"

namespace gv {

// Converts the work record from and to its bytes; Decode and Encode use the same offsets, 0 and 2,
// and must change together.
StandingRecord StandingRecord::Decode(std::span<const std::uint8_t> bytes) {
  return {field::GetI16(bytes, 0), field::GetF32(bytes, 2)};
}

std::vector<std::uint8_t> StandingRecord::Encode() const {
  std::vector<std::uint8_t> bytes(kSize, 0);
  field::PutI16(bytes, 0, team);
  field::PutF32(bytes, 2, value);
  return bytes;
}

}  // namespace gv

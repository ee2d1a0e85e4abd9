// SPDX-License-Identifier: MIT
#include "store/league_config.h"

#include <algorithm>
#include <cmath>

#include "store/field_codec.h"

namespace gv {

// Offsets, widths and types must stay in step with Encode, or settings would change on a read and
// rewrite.
LeagueConfig LeagueConfig::Decode(std::span<const std::uint8_t> bytes) {
  LeagueConfig c;
  c.leagueType = field::GetI16(bytes, 0);
  c.dataPath = field::GetText(bytes, 2, kDataPathWidth);
  c.draftFunds = field::GetF32(bytes, 32);
  c.extensionRaise = field::GetF32(bytes, 36);
  c.rosterSize = field::GetF32(bytes, 40);
  c.tradeFee = field::GetF32(bytes, 44);
  c.signingFee = field::GetF32(bytes, 48);
  c.activationFee = field::GetF32(bytes, 52);
  c.contractYears = field::GetI16(bytes, 56);
  // The reserved fields are carried along so that a file read and written again keeps their
  // values.
  c.reserved58 = field::GetI16(bytes, 58);
  c.defenseUsed = field::GetI16(bytes, 60);
  c.statEntryMode = field::GetI16(bytes, 62);
  c.weeklyPay1 = field::GetF32(bytes, 64);
  c.weeklyPay2 = field::GetF32(bytes, 68);
  c.weeklyPay3 = field::GetF32(bytes, 72);
  c.seasonWeeks = field::GetF32(bytes, 76);
  c.reserved80 = field::GetI16(bytes, 80);
  return c;
}

std::vector<std::uint8_t> LeagueConfig::Encode() const {
  // The fields below cover bytes 0 to 81 without a gap, so a new field needs a larger kSize and
  // not a free spot in between.
  std::vector<std::uint8_t> bytes(kSize, 0);
  field::PutI16(bytes, 0, leagueType);
  field::PutText(bytes, 2, kDataPathWidth, dataPath);
  field::PutF32(bytes, 32, draftFunds);
  field::PutF32(bytes, 36, extensionRaise);
  field::PutF32(bytes, 40, rosterSize);
  field::PutF32(bytes, 44, tradeFee);
  field::PutF32(bytes, 48, signingFee);
  field::PutF32(bytes, 52, activationFee);
  field::PutI16(bytes, 56, contractYears);
  field::PutI16(bytes, 58, reserved58);
  field::PutI16(bytes, 60, defenseUsed);
  field::PutI16(bytes, 62, statEntryMode);
  field::PutF32(bytes, 64, weeklyPay1);
  field::PutF32(bytes, 68, weeklyPay2);
  field::PutF32(bytes, 72, weeklyPay3);
  field::PutF32(bytes, 76, seasonWeeks);
  field::PutI16(bytes, 80, reserved80);
  return bytes;
}

int RosterPlaceCount(const LeagueConfig& config) {
  // In the default rounding mode a half goes to the even number: 22.5 gives 22 and 23.5 gives 24.
  double places = std::nearbyint(static_cast<double>(config.rosterSize));
  if (!(places > 0)) return 0;  // also a NaN
  // The limit is applied while the value is still a double, since converting a huge or infinite
  // one to int would be undefined.
  return static_cast<int>(std::min(places, 30.0));
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "store/team_record.h"

#include <cmath>

#include "store/field_codec.h"

namespace gv {

// Turns the fixed 84-byte records of Mgmt.dat into TeamRecord and back, and reads the special
// meanings that records 16 and 17 give to the same fields. Decode and Encode address each field by
// its position, so an offset or width changed in one must change in the other. The other functions
// work on decoded records in memory and touch no file.
TeamRecord TeamRecord::Decode(std::span<const std::uint8_t> bytes) {
  TeamRecord r;
  r.teamName = field::GetText(bytes, 0, kTeamNameWidth);
  r.ownerName = field::GetText(bytes, 30, kTeamNameWidth);
  r.expenditures = field::GetF64(bytes, 60);
  r.standingPlace = field::GetF32(bytes, 68);
  r.amountDue = field::GetText(bytes, 72, kAmountDueWidth);
  r.weeklyWinnings = field::GetF32(bytes, 80);
  return r;
}

std::vector<std::uint8_t> TeamRecord::Encode() const {
  std::vector<std::uint8_t> bytes(kSize, 0);
  field::PutText(bytes, 0, kTeamNameWidth, teamName);
  field::PutText(bytes, 30, kTeamNameWidth, ownerName);
  field::PutF64(bytes, 60, expenditures);
  field::PutF32(bytes, 68, standingPlace);
  field::PutText(bytes, 72, kAmountDueWidth, amountDue);
  field::PutF32(bytes, 80, weeklyWinnings);
  return bytes;
}

bool IsDraftHeldFlag(float flag) { return flag == 0.0f || flag == 1.0f; }

bool IsWeeksPaidCount(float count) {
  // Infinity equals its own floor and is not below 0, so only the isfinite test turns it down.
  return std::isfinite(count) && count >= 0 && count == std::floor(count);
}

int YearClosedOut(const TeamRecord& counters) {
  const float year = counters.weeklyWinnings;
  // Anything but a whole year (a stray value left by another program) is no close-out at all.
  if (!std::isfinite(year) || year != std::floor(year) || year < 1 || year > 9999) return 0;
  // 2026.0 gives 2026; 2026.5, 0 and 10000 have already given 0.
  return static_cast<int>(year);
}

void SetYearClosedOut(TeamRecord& counters, int year) {
  counters.weeklyWinnings = static_cast<float>(year);
}

bool IsOpenTeam(const TeamRecord& record) { return field::TrimText(record.teamName) == "open"; }

TeamRecord FreeTeamRecord(float draftFunds) {
  TeamRecord r;
  r.teamName = "open";
  r.ownerName = "none";
  r.expenditures = draftFunds;
  r.amountDue = kNothingHeld;
  return r;
}

}  // namespace gv

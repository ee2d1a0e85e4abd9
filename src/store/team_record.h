// SPDX-License-Identifier: MIT
#pragma once
// Mgmt.dat: records 1 to 17 of 84 bytes. Records 1 to 15 are the teams (the first "open" one
// ends the list), record 16 the league record, record 17 the league counters.
//   0 char[30] teamName      team name | league name            | -
//  30 char[30] ownerName     owner     | commissioner           | -
//  60 f64 expenditures       charged   | prize fund             | -
//  68 f32 standingPlace      place     | draft-held flag 1.0/0.0 | weeks whose payoffs were paid
//  72 char[8] amountDue      owed, as number text | resume marker "00 00 00" | -
//  80 f32 weeklyWinnings     won       | -                      | the year last closed out
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gv {

inline constexpr int kMaxTeams = 15;
inline constexpr int kLeagueInfoRecord = 16;
inline constexpr int kLeagueCountersRecord = 17;
inline constexpr int kMgmtRecords = 17;
inline constexpr int kTeamNameWidth = 30;
inline constexpr int kAmountDueWidth = 8;

// The resume marker of record 16 when nothing is held.
inline constexpr const char* kNothingHeld = "00 00 00";

struct TeamRecord {
  static constexpr int kSize = 84;

  std::string teamName;  // "open" in an unused team record
  std::string ownerName;
  double expenditures = 0;
  float standingPlace = 0;
  std::string amountDue;  // a decimal number kept as text
  float weeklyWinnings = 0;

  static TeamRecord Decode(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> Encode() const;

  bool operator==(const TeamRecord&) const = default;
};

// True when the record is an unused team record: its team name is "open".
bool IsOpenTeam(const TeamRecord& record);

// Record 16's draft-held flag is 1 while a draft or auction is held and 0 otherwise.
bool IsDraftHeldFlag(float flag);
// Record 17 counts the weeks whose payoffs were paid: a whole number, 0 or more.
bool IsWeeksPaidCount(float count);

// The season year the last close-out closed, kept in record 17's weeklyWinnings (a field no
// other part of the league uses: 0 in a league that was never closed out, as a new league and
// one written by another program have it).
int YearClosedOut(const TeamRecord& counters);
void SetYearClosedOut(TeamRecord& counters, int year);

// An unused team record: "open", owner "none", expenditures = the league's draft funds, place 0,
// amount due "00 00 00".
TeamRecord FreeTeamRecord(float draftFunds);

}  // namespace gv

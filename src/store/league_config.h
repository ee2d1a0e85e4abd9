// SPDX-License-Identifier: MIT
#pragma once
// gvn.cfg: the league's settings, record 1, 82 bytes.
//   0 i16 leagueType       2 char[30] dataPath   32 f32 draftFunds      36 f32 extensionRaise
//  40 f32 rosterSize      44 f32 tradeFee       48 f32 signingFee      52 f32 activationFee
//  56 i16 contractYears   58 i16 reserved58     60 i16 defenseUsed     62 i16 statEntryMode
//  64 f32 weeklyPay1      68 f32 weeklyPay2     72 f32 weeklyPay3      76 f32 seasonWeeks
//  80 i16 reserved80
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gv {

inline constexpr int kDataPathWidth = 30;

// leagueType values.
inline constexpr int kDraftLeague = 1;
inline constexpr int kDraftFeeLeague = 2;
inline constexpr int kAuctionLeague = 3;

// statEntryMode values.
inline constexpr int kEnterSeasonTotals = 1;
inline constexpr int kEnterWeeklyStats = 2;

struct LeagueConfig {
  static constexpr int kSize = 82;

  int leagueType = kDraftLeague;  // 1 draft, 2 draft with fee, 3 auction
  std::string dataPath;           // drive and directory of the league data files
  float draftFunds = 0;           // auction funds (type 3) or draft fee (type 2)
  float extensionRaise = 0;       // salary added per year of a contract extension
  float rosterSize = 0;           // roster places in use, 1..30 (see RosterPlaceCount)
  float tradeFee = 0;
  float signingFee = 0;
  float activationFee = 0;
  int contractYears = 0;
  int reserved58 = 0;
  int defenseUsed = 0;  // 1 = the six defensive positions are used
  int statEntryMode = kEnterWeeklyStats;
  float weeklyPay1 = 0;  // 0 = no weekly payoffs
  float weeklyPay2 = 0;
  float weeklyPay3 = 0;
  float seasonWeeks = 0;
  int reserved80 = 0;

  static LeagueConfig Decode(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> Encode() const;

  bool operator==(const LeagueConfig&) const = default;
};

// The number of roster places in use: rosterSize rounded to the nearest whole number, held to
// 0..30 so that no reader walks into the reserved records 31 to 33.
int RosterPlaceCount(const LeagueConfig& config);

}  // namespace gv

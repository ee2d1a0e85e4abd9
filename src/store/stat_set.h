// SPDX-License-Identifier: MIT
#pragma once
// One set of a player's fourteen statistics, numbered 1 to 14:
//   1 passes attempted       2 passes completed   3 passing yards       4 touchdown passes
//   5 interceptions thrown   6 rushing attempts   7 rushing yards       8 pass receptions
//   9 receiving yards       10 touchdowns scored 11 field goals        12 extra points
//  13 sacks (halves allowed) 14 interceptions made (defence)
// Passing yards and sacks are single-precision reals; the others are whole numbers. (In the LAST
// WEEK set of a player record the passing yards are stored whole; see PlayerRecord.)
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gv {

inline constexpr int kStatCount = 14;
inline constexpr int kStatPassYards = 3;
inline constexpr int kStatSacks = 13;

// True for the statistics held as reals (3 and 13).
constexpr bool IsRealStat(int s) { return s == kStatPassYards || s == kStatSacks; }

struct StatSet {
  int passAttempts = 0;
  int passCompletions = 0;
  float passYards = 0;
  int passTouchdowns = 0;
  int passInterceptions = 0;
  int rushAttempts = 0;
  int rushYards = 0;
  int receptions = 0;
  int receivingYards = 0;
  int touchdowns = 0;
  int fieldGoals = 0;
  int extraPoints = 0;
  float sacks = 0;
  int defInterceptions = 0;

  // Statistic s (1..14). The reals come back exactly as stored in single precision, so show them
  // as single-precision numbers (static_cast<float>) to get their seven-digit text.
  double Get(int s) const;
  // Sets statistic s (1..14): a real is stored in single precision, a whole-number statistic
  // takes the nearest whole number (a half goes to the even neighbour).
  void Set(int s, double value);
  // Adds to statistic s with the same rules.
  void Add(int s, double amount) { Set(s, Get(s) + amount); }

  bool operator==(const StatSet&) const = default;
};

}  // namespace gv

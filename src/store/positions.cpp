// SPDX-License-Identifier: MIT
#include "store/positions.h"

#include <string_view>

namespace gv {
namespace {

// The index is the position code, so the order is fixed. Codes 2 and 3 share a name, as do 4 and
// 5, so a name cannot be turned back into one code.
constexpr std::string_view kNames[] = {"",
                                       "Quarterback",
                                       "Running Back",
                                       "Running Back",
                                       "Wide Receiver",
                                       "Wide Receiver",
                                       "Tight End",
                                       "Kicker",
                                       "Defensive Line",
                                       "Defensive Line",
                                       "Linebacker",
                                       "Linebacker",
                                       "Defensive Back",
                                       "Defensive Back",
                                       "Reserve"};
// Runs in step with kNames, entry for entry.
constexpr std::string_view kLabels[] = {"",   "QB", "RB", "RB", "WR", "WR", "TE", "K",
                                        "DL", "DL", "LB", "LB", "DB", "DB", "RES"};

// Both lookups index their table only after this test, so its upper bound must stay the last
// index, 14 of 15 entries.
bool Known(int code) { return code >= 1 && code <= 14; }

}  // namespace

std::string PositionLabel(int code) {
  return Known(code) ? std::string(kLabels[code]) : std::string();
}

std::string PositionName(int code) {
  return Known(code) ? std::string(kNames[code]) : std::string();
}

}  // namespace gv

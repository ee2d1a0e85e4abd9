// SPDX-License-Identifier: MIT
#pragma once
// The lineup position codes of a roster place: 0 an open place, 1 to 7 the offense (QB, RB, RB,
// WR, WR, TE, K), 8 to 13 the defense (DL, DL, LB, LB, DB, DB), 14 a reserve. Each starting code
// 1 to 13 is held by at most one player of a roster.
#include <string>

#include "store/player_record.h"

namespace gv {

struct Session;

inline constexpr int kLastOffenseCode = 7;
inline constexpr int kFirstDefenseCode = 8;
inline constexpr int kLastStartingCode = 13;

inline bool IsStartingCode(int code) { return code >= 1 && code <= kLastStartingCode; }
// True for the codes 0 to 14; a damaged record may hold anything else.
inline bool IsPositionCode(int code) { return code >= kPositionOpen && code <= kPositionReserve; }

// The label of `code` ("QB", "RES"); empty for 0 and for a code outside 0 to 14.
std::string PositionLabelOf(const Session& s, int code);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The commissioner's correction of one player: found with the player search, his name and
// contract and any of his SEASON, BENCH and LAST WEEK statistics changed by hand, without the
// bookkeeping of the weekly update. The record is written back once, when the edit ends.
#include <string>

namespace gv {

struct Session;

// Searches under the heading "PLAYER TO " + `prompt` and edits the player chosen; nothing is
// written when none is. A value that the record cannot hold (a statistic or contract year
// beyond -32768..32767 where the record keeps 16 bits, a salary or real statistic beyond single
// precision) is refused with a message, and the field is edited again.
void PlayerEdit(Session& s, const std::string& prompt);

}  // namespace gv

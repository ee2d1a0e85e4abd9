// SPDX-License-Identifier: MIT
#pragma once
// The text of one copy of the league newsletter: the standings report of News.dat, the
// transaction log, the fees still owed, the commissioner's notes, the weekly winnings and the
// league records, broken into pages of 55 counted lines.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"

namespace gv {

inline constexpr int kNoteLines = 15;
inline constexpr int kNoteWidth = 60;
using CommissionerNotes = std::array<std::string, kNoteLines>;

struct NewsLetterCopy {
  std::vector<std::string> lines;  // a form feed is the line "\f"
  // The indices of the form-feed lines: where a printout that pauses between pages waits.
  std::vector<std::size_t> pageEnds;
};

// Reads News.dat, transact.dat, the team records of s.Mgmt() and lgrecord.dat (all from the
// current directory, which is the data directory) and lays out one copy. `fees` adds the list
// of the amounts due; `notes`, when given, the commissioner's section.
NewsLetterCopy BuildNewsLetterCopy(Session& s, bool fees,
                                   const std::optional<CommissionerNotes>& notes);

}  // namespace gv

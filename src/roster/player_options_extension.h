// SPDX-License-Identifier: MIT
#pragma once
// "Extend Contract" of a player's menu in Player Options: in an auction league a player whose
// contract is not yet guaranteed may be signed for 1 to 5 more years at a raise per year.
#include <string>

namespace gv {

struct Session;

// The answers of the last extension in one run of Player Options, offered again at the next.
struct ExtensionMemory {
  std::string years;  // the text typed at the years prompt
  int answer = 1;     // the answer to "Sign This Contract?": 1 YES, 2 NO
};

enum class ExtensionOutcome {
  kDone,    // refused, declined or signed: the player's menu is shown again
  kEndRun,  // fewer than 1 year asked for: Player Options ends, nothing changed
};

// Refuses (with its message) a draft league, a guaranteed contract and a player playing out his
// option year ("!" in his name); otherwise asks the years and the signing, and on YES writes the
// new salary, expiry and guarantee of the player at `place` and logs the extension.
ExtensionOutcome ExtendContract(Session& s, int place, ExtensionMemory& memory);

}  // namespace gv

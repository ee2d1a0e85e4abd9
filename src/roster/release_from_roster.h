// SPDX-License-Identifier: MIT
#pragma once
// "Release Player" of a player's menu in Player Options: the commissioner confirms, pays the
// fee a guaranteed contract costs, and the player leaves the selected team.
namespace gv {

struct Session;

enum class ReleaseOutcome {
  kKept,         // the release was not confirmed: the player's menu is shown again
  kFeeDeclined,  // the guaranteed contract's fee was not accepted: Player Options ends
  kReleased,     // the player is gone: Player Options ends
};

// Asks "Release This Player?" for the player at `place` of the selected team's roster. For a
// guaranteed contract it then shows the fee ((contractExpires - CurrentYear) x salary) and asks
// again; the fee is charged to the selected team on YES. A release appends its line to the
// transaction log and empties the place (ReleasePlayer). A NO changes no file.
ReleaseOutcome ReleaseFromRoster(Session& s, int place);

}  // namespace gv

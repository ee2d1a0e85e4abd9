// SPDX-License-Identifier: MIT
#pragma once
// "Prize Fund Options": the commissioner's view of the league's money (what each team has spent
// and won, how the fund will be shared at the season's end) and the recording of payments.
namespace gv {

struct Session;

// The prize fund menu; each view returns to the main menu after a key, the accounts receivable
// when its list is left.
void PrizeMoney(Session& s);

}  // namespace gv

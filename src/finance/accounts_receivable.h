// SPDX-License-Identifier: MIT
#pragma once
// Accounts receivable: what every team still owes, and the recording of a team's payment.
namespace gv {

struct Session;

// Lists the teams with their amounts due until Esc; a chosen team becomes the selected team and
// its payment is asked for, confirmed and written to its record. Esc in the payment field ends
// the whole list at once without writing.
void AccountsReceivable(Session& s);

}  // namespace gv

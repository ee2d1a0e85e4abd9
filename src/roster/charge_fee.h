#pragma once
// Booking a fee or a price against a team: what it owes and has spent grow by the amount, and so
// does the league's prize fund. Every fee of a roster transaction goes through here.
#include <string>

namespace gv {

struct Session;

// The amount-due text of a value: its number text (a blank for the sign of a value that is not
// negative) cut to the 8 characters of the field. The value is taken in single precision, so a
// sum such as 12.3 + .1 reads 12.4 and not a tail of binary digits.
std::string AmountDueText(double value);

// Team `team`'s record: amountDue (its text read as a number, blanks inside passed over, so
// "00 00 00" and a text that is no number are 0) and expenditures grow by `amount`; then
// record 16: the prize fund (its expenditures) grows by `amount`. Each record is written at
// once. Any amount is booked as it is, 0 and negative ones too.
void ChargeTeamFee(Session& s, int team, double amount);

}  // namespace gv

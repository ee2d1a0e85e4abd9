// SPDX-License-Identifier: MIT
#pragma once
// Booking a fee or a price against a team: what it owes and has spent grow by the amount, and so
// does the league's prize fund. Every fee of a roster transaction goes through here.
//
// What a team owes is kept as 8 characters of text, and every write of it follows one rule: the
// exact value, rounded to cents, in at most 8 characters. An amount that cannot be written so is
// never cut: the operation that would write it is refused before it writes anything, so an
// operation that charges a fee asks FeeFits (or AmountDueAfterCharge) first.
#include <optional>
#include <string>

namespace gv {

struct Session;

// How an amount due is written: in number text (" 25", " 12.5", "-3", as fees leave it) or in
// money text without its "$" (" 15.00", " -3.00", as payments leave it).
enum class DueStyle { kNumber, kMoney };

// The amount-due text of a value rounded to cents: its text in `style`; when that is longer
// than the field, the same text without its leading blank ("12345.67"), then the number text,
// with and without its blank ("123456.7"). Nothing when none of them fits the 8 characters (or
// the value is no finite number): the value cannot be written exactly.
std::optional<std::string> AmountDueText(double value, DueStyle style = DueStyle::kNumber);

// The amount-due text team `team` would have after a charge of `amount` (its present text read as
// a number, blanks inside passed over, so "00 00 00" and a text that is no number are 0);
// nothing when it would not fit.
std::optional<std::string> AmountDueAfterCharge(Session& s, int team, double amount);

// True when `amount` can be charged to `team`. Otherwise beeps, says that the team's amount due
// would not fit and that nothing was recorded, waits for a key and returns false.
bool FeeFits(Session& s, int team, double amount);

// Team `team`'s record: amountDue becomes AmountDueAfterCharge and expenditures grow by
// `amount`; then record 16: the prize fund (its expenditures) grows by `amount`. Each record is
// written at once. Any amount is booked as it is, 0 and negative ones too. A charge that does not
// fit writes nothing and ends in the fatal-error window (error 6, overflow): callers check first.
void ChargeTeamFee(Session& s, int team, double amount);

}  // namespace gv

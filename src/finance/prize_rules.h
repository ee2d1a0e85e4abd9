// SPDX-License-Identifier: MIT
#pragma once
// The money rules of the prize fund that several screens share: what a payment leaves owing,
// what the weekly payoffs still take from the fund, and how the fund left at the season's end is
// shared among the four best teams.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "store/league_config.h"

namespace gv {

// The amount a commissioner typed as paid: its "$" and blanks dropped, an optional sign, digits
// and at most one decimal point ("25", "$12.50", ".5"). An empty entry pays 0. Anything else
// (a letter, a second point) is no amount, so a slip such as "1O" is not taken as 1.
std::optional<double> PaymentAmount(std::string_view typed);

// The amount-due text after a payment: the money text of (amount due - payment) without its
// "$" (" 15.00" for 25 - 10), the amount due read with the blanks inside ignored, written by the
// one rule of every amount due (AmountDueText: "12345.67" without its blank). Nothing when the
// amount left cannot be written exactly in the 8 characters of the field, so none is ever cut.
std::optional<std::string> AmountDueAfterPayment(std::string_view amountDue, double payment);

// What the weekly payoffs of the weeks not yet paid will take from the fund:
// (seasonWeeks - weeksPaid) x (weeklyPay1 + weeklyPay2 + weeklyPay3), in single precision.
// More weeks paid than the season has gives a negative amount.
float WeeklyPayoffsRemaining(const LeagueConfig& config, float weeksPaid);

// The season-end shares of a fund, places 1 to 4: 40, 30 and 20 percent (the single-precision
// factors), and the fourth place the remainder, so the four always add up to the fund.
std::array<double, 4> SeasonPrizeShares(double fund);

}  // namespace gv

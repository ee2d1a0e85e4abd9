// SPDX-License-Identifier: MIT
#pragma once
// What a commissioner types into a money field or a count field, read one way in every screen.
//
// Money: blanks anywhere and one "$" in front are passed over; then digits, "," only between
// groups of three ("1,500"), and at most one point with at most two places after it ("25.50").
// An empty field reads 0. No sign: a price or a fee is never negative; a payment may be
// (a correction), and only where the caller says so ("-5", "$-5", "-$5").
// Counts (copies, years): blanks passed over, then whole digits only.
// Anything else is refused: nothing, with the rule to show the commissioner.
#include <optional>
#include <string>
#include <string_view>

namespace gv {

enum class MoneySign { kNotNegative, kMayBeNegative };

std::optional<double> ReadMoney(std::string_view typed, MoneySign sign = MoneySign::kNotNegative);
std::optional<int> ReadCount(std::string_view typed);

// The refusal lines of a money field: `typed` in quotes "Is Not An Amount", then what is allowed.
std::string NotAnAmountLine(std::string_view typed);
inline constexpr const char* kMoneyRule = "Type Dollars And Cents, Like 25.50";
inline constexpr const char* kCountRule = "Type A Whole Number, Like 3";

}  // namespace gv

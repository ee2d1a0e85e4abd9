// SPDX-License-Identifier: MIT
#pragma once
// How the standings write a value with decimals: two decimals with the decimal point in a fixed
// column, so a column of ratings or averages lines up on the point.
#include <string>

namespace gv {

// Rounds `x` itself to two decimals, then writes its number text with exactly two decimals,
// blanks in front so that the point stands in position `width` (width 0 adds none):
// 12.5 with width 4 gives " 12.50", 5 gives "  5.00", .5 gives "   .50".
std::string AlignDecimal(float& x, int width);

}  // namespace gv

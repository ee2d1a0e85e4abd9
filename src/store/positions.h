// SPDX-License-Identifier: MIT
#pragma once
// The lineup position codes by name: the short labels of the roster screens ("QB", "RES") and
// the long names of the statistics screens ("Quarterback", "Reserve").
#include <string>

namespace gv {

// The label of code 1..14; empty for 0 (an open place) and any other number.
std::string PositionLabel(int code);
// The long name of code 1..14; empty for 0 and any other number.
std::string PositionName(int code);

}  // namespace gv

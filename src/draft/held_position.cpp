// SPDX-License-Identifier: MIT
#include "draft/held_position.h"

#include <string>

#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

// A number right-aligned in two places: 3 is " 3", 12 is "12".
std::string TwoPlaces(int value) {
  // NumberText can put a blank before the digits, so it is trimmed before padding. A value of
  // three digits is not cut and would shift the fields after it.
  std::string digits = LTrim(NumberText(value));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), ' ');
  return digits;
}

int NumberAt(std::string_view text, std::size_t from, std::size_t length) {
  // A text too short to reach this field reads as 0; substr would throw if `from` lay past the
  // end.
  if (text.size() <= from) return 0;
  return NearestWhole(ParseNumber(text.substr(from, length)));
}

}  // namespace

std::string HeldPositionText(const DraftPosition& position) {
  return TwoPlaces(position.round) + " " + TwoPlaces(position.picksMade) + " 0" +
         LTrim(NumberText(position.seasonStarted));
}

DraftPosition ParseHeldPosition(std::string_view text) {
  // Offsets count from 0.
  return DraftPosition{NumberAt(text, 0, 2), NumberAt(text, 3, 2), NumberAt(text, 6, 2)};
}

}  // namespace gv

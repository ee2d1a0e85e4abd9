// SPDX-License-Identifier: MIT
#include "stats/standings_format.h"

#include "ui/numtext.h"

namespace gv {

// Rounds first, then only adds characters: zeros behind the point and blanks in front, so a number
// too long for the width moves the point right, uncut.
std::string AlignDecimal(float& x, int width) {
  x = static_cast<float>(RoundTo(x, -2));
  std::string text = NumberText(x);
  auto point = text.find('.');
  if (point == std::string::npos) {
    text += ".00";
    point = text.size() - 3;
  }
  while (text.size() - point - 1 < 2) text += '0';
  const auto head = static_cast<int>(point) + 1;
  if (head < width) text.insert(0, static_cast<std::size_t>(width - head), ' ');
  return text;
}

}  // namespace gv

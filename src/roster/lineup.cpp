// SPDX-License-Identifier: MIT
#include "roster/lineup.h"

#include "session/session.h"

namespace gv {

// Checks the code's range before indexing the labels, so -1 or 15 gives empty text.
std::string PositionLabelOf(const Session& s, int code) {
  if (!IsPositionCode(code)) return {};
  return s.positionLabels[static_cast<std::size_t>(code)];
}

}  // namespace gv

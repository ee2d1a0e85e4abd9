// SPDX-License-Identifier: MIT
#include "support/flush_point_terminal.h"

namespace gv::test {

// Reads scripted keys, but lets one read that does not wait come up empty where the count of taken
// keys reaches a marked point.
int FlushPointTerminal::ReadKey(int timeoutMs) {
  if (!points_.empty() && points_.front() == consumed_) {
    points_.pop_front();
    if (timeoutMs >= 0) return 0;
  }
  const std::size_t pending = PendingKeys();
  const int code = ScriptedTerminal::ReadKey(timeoutMs);
  if (PendingKeys() < pending) ++consumed_;
  return code;
}

}  // namespace gv::test

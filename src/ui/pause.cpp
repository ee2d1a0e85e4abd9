// SPDX-License-Identifier: MIT
#include "ui/pause.h"

#include <algorithm>
#include <chrono>

#include "ui/keyboard.h"

namespace gv {

bool TimedPause(Ui& ui, const Clock& clock, int seconds) {
  if (clock.InstantPauses()) return false;
  using std::chrono::steady_clock;
  // The steady clock keeps the deadline independent of changes to the system time.
  const auto deadline = steady_clock::now() + std::chrono::seconds(std::max(seconds, 0));
  bool keyed = false;
  do {
    // The remaining time is worked out anew each round. Zero or negative seconds still poll the
    // keyboard once.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
    keyed = WaitKeyFor(ui.screen, static_cast<int>(std::max<long long>(left.count(), 0))) != 0;
  } while (!keyed && steady_clock::now() < deadline);
  FlushKeyboard(ui.screen);
  return keyed;
}

}  // namespace gv

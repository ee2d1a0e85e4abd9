// SPDX-License-Identifier: MIT
#include "ui/pause.h"

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/scripted_terminal.h"

namespace gv {
namespace {

// A clock whose pauses really wait.
class WaitingClock : public FakeClock {
 public:
  // The pause tests that wait use this clock; with the instant one, queued keys would stay unread.
  bool InstantPauses() const override { return false; }
};

TEST(TimedPause, InstantClockReturnsAtOnceAndLeavesTheKeys) {
  ScriptedTerminal term;
  Ui ui{term};
  FakeClock clock;
  term.PushKeys({'a', 'b'});
  EXPECT_FALSE(TimedPause(ui, clock, 8));
  EXPECT_EQ(term.PendingKeys(), 2u);
}

// Three keys wait but one is enough to end the pause. The other two go with it, so keys typed
// ahead cannot answer the next screen.
TEST(TimedPause, AKeyEndsThePauseAndWaitingKeysAreDiscarded) {
  ScriptedTerminal term;
  Ui ui{term};
  WaitingClock clock;
  term.PushKeys({'a', 'b', 'c'});
  EXPECT_TRUE(TimedPause(ui, clock, 8));
  EXPECT_EQ(term.PendingKeys(), 0u);
}

TEST(TimedPause, WithoutAKeyItEndsWhenTheTimeIsUp) {
  ScriptedTerminal term;
  Ui ui{term};
  WaitingClock clock;
  // A length of zero is up at once, so the test takes no real time.
  EXPECT_FALSE(TimedPause(ui, clock, 0));
}

}  // namespace
}  // namespace gv

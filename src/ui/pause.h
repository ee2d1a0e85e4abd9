// SPDX-License-Identifier: MIT
#pragma once
// A pause of some seconds that a key cuts short.
#include "platform/clock.h"
#include "ui/ui.h"

namespace gv {

// Waits `seconds` or until a key is pressed, then discards every waiting key. Returns true when
// a key ended it. A clock with instant pauses returns false at once and leaves the keys waiting.
bool TimedPause(Ui& ui, const Clock& clock, int seconds);

}  // namespace gv

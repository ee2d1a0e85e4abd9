// SPDX-License-Identifier: MIT
#pragma once
// Keyboard and sound: every key read first brings the terminal up to date with the shown page.
#include "ui/screen.h"

namespace gv {

// Waits for a key and returns its code.
int WaitKey(Screen& screen);
// Returns the code of a waiting key, or 0 at once when none is waiting.
int PollKey(Screen& screen);
// Waits up to ms milliseconds for a key; 0 when none came.
int WaitKeyFor(Screen& screen, int ms);
// Discards every waiting key.
void FlushKeyboard(Screen& screen);
// Tune 1 (the error signal) or 2; other numbers play nothing. Both sound as the terminal bell.
void PlayTune(Screen& screen, int tune);

}  // namespace gv

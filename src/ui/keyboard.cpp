// SPDX-License-Identifier: MIT
#include "ui/keyboard.h"

namespace gv {

int WaitKey(Screen& screen) {
  screen.Flush();
  return screen.terminal().ReadKey(-1);
}

int PollKey(Screen& screen) {
  screen.Flush();
  return screen.terminal().ReadKey(0);
}

// A negative ms becomes 0, because passing -1 on would wait without limit, as WaitKey does.
int WaitKeyFor(Screen& screen, int ms) {
  screen.Flush();
  return screen.terminal().ReadKey(ms < 0 ? 0 : ms);
}

// Reads without Flush, so discarding keys does not present the page.
void FlushKeyboard(Screen& screen) {
  while (screen.terminal().ReadKey(0) != 0) {
  }
}

void PlayTune(Screen& screen, int tune) {
  if (tune == 1 || tune == 2) screen.terminal().Beep();
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The end of a screen's misuse of the window engine: its message on the base page.
#include "platform/errors.h"
#include "ui/ui.h"

namespace gv {

// Makes page 0 shown and written and prints the message at the cursor; for a window off the
// screen, the top row and left column that were asked for follow in print zones and a key is
// awaited. The caller then ends the program.
void ShowProgrammingError(Ui& ui, const ProgrammingError& error);

}  // namespace gv

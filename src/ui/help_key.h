// SPDX-License-Identifier: MIT
#pragma once
// F1 at a screen of the toolkit.
#include "ui/ui.h"

namespace gv {

// Shows the help of ui.helpTopic through the installed help viewer; without one, sounds the
// error signal.
void HelpKey(Ui& ui);

}  // namespace gv

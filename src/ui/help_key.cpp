// SPDX-License-Identifier: MIT
#include "ui/help_key.h"

#include "ui/keyboard.h"

namespace gv {

void HelpKey(Ui& ui) {
  if (ui.showHelp)
    ui.showHelp();
  else
    PlayTune(ui.screen, 1);
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The highlight-bar menu run inside a window that the window engine has just shown.
#include <string>
#include <vector>

#include "ui/ui.h"

namespace gv {

// Runs the menu over `lines` (already given their two blanks on each side, all `width` wide
// once padded) until Enter, Esc or, in menu-bar mode, Left or Right sets `style.result`.
void RunMenu(Ui& ui, WindowSpec& style, const std::vector<std::string>& lines, int width);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The highlight-bar menu run inside a window that the window engine has just shown.
#include <string>
#include <vector>

#include "ui/ui.h"

namespace gv {

// The result of a main-menu drop-down (menu-bar mode, menu context 1 to 4) when Alt+U asks to
// undo the last change.
inline constexpr int kMenuUndoRequest = -4;

// Runs the menu over `lines` (already given their two blanks on each side, all `width` wide
// once padded) until Enter, Esc or, in menu-bar mode, Left or Right sets `style.result` (-1
// Esc, -2 Left, -3 Right, kMenuUndoRequest Alt+U at the main menu).
void RunMenu(Ui& ui, WindowSpec& style, const std::vector<std::string>& lines, int width);

}  // namespace gv

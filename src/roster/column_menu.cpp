// SPDX-License-Identifier: MIT
#include "roster/column_menu.h"

#include <cstdint>

#include "ui/windows.h"

namespace gv {

// Runs a menu through the shared menu style, inside a mode object that sets three Ui fields and
// resets or gives them back when it is destroyed.
ColumnMenuMode::ColumnMenuMode(Ui& ui, bool keepSelection)
    : ui_(ui),
      restoredKeepSelection_(keepSelection ? 0 : ui.keepSelection),
      savedMenuContext_(ui.menuContext) {
  ui_.menuBarMode = 1;
  ui_.keepSelection = keepSelection ? 1 : 0;
  ui_.menuContext = 0;
}

ColumnMenuMode::~ColumnMenuMode() {
  ui_.menuBarMode = 0;
  ui_.keepSelection = restoredKeepSelection_;
  ui_.menuContext = savedMenuContext_;
}

int ColumnMenu(Ui& ui, int top, int left, std::vector<std::string> items) {
  // A reference: the new row and column stay in the shared style afterwards, and only the edge is
  // put back.
  WindowSpec& menu = ui.styles.menu;
  const std::int16_t savedEdge = menu.edge;
  menu.edge = 0;
  menu.top = static_cast<std::int16_t>(top);
  menu.left = static_cast<std::int16_t>(left);
  Windows(ui, menu, items);
  menu.edge = savedEdge;
  CloseWindow(ui);
  return menu.result;
}

}  // namespace gv

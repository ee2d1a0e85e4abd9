// SPDX-License-Identifier: MIT
#pragma once
// The two-column choosers of the roster screens: a blank-edged menu per column, where Left and
// Right end the menu (-2, -3) so that the caller can open the other column.
#include <string>
#include <vector>

#include "ui/ui.h"

namespace gv {

// Menu outcomes besides an entry number.
inline constexpr int kMenuEsc = -1;
inline constexpr int kMenuLeft = -2;
inline constexpr int kMenuRight = -3;

// Switches menu-bar mode on for the lifetime of the object and off again at the end. With
// `keepSelection` the menus reopen on the entry last highlighted (starting on the first) and
// keep-selection is off at the end; without it every menu starts on its first entry and a
// caller's own kept entry is given back untouched at the end. The menu context is cleared
// meanwhile, so that F1 shows the help topic the chooser set rather than one derived from the
// caller's menu.
class ColumnMenuMode {
 public:
  ColumnMenuMode(Ui& ui, bool keepSelection);
  ~ColumnMenuMode();
  ColumnMenuMode(const ColumnMenuMode&) = delete;
  ColumnMenuMode& operator=(const ColumnMenuMode&) = delete;

 private:
  Ui& ui_;
  int restoredKeepSelection_;
  int savedMenuContext_;
};

// Runs a menu of `items` in the menu style with blank edges, its top edge on row `top` and its
// left edge on column `left` (so the item texts start at column left + 4), closes it again and
// returns its outcome: the entry chosen, kMenuEsc, kMenuLeft or kMenuRight.
int ColumnMenu(Ui& ui, int top, int left, std::vector<std::string> items);

}  // namespace gv

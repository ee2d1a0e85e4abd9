// SPDX-License-Identifier: MIT
#pragma once
// The frame every full screen starts from, and the double-line box drawn inside it.
#include <string_view>

#include "ui/ui.h"

namespace gv {

// Back to the base page (closing every window), light shade over the whole screen in black on
// light grey, the league banner on row 1 and the date with "F1=Help" on row 2, both centred in
// white on blue. Leaves the cursor at row 3, column 1, and the colours white on blue.
void ClearScreen(Ui& ui, std::string_view leagueBanner, std::string_view longDate);

// A double-line box with a blank interior, in the current colours; hides the cursor.
void DrawBox(Screen& screen, int top, int left, int bottom, int right);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The window engine: every popup is a framed box of text lines drawn on a new display page above
// the current screen, so closing it gives back the screen exactly as it was. A window shows and
// returns, waits for one key, or runs a menu with a highlight bar (the style's `action`).
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui.h"

namespace gv {

inline constexpr int kMaxWindows = 7;

inline constexpr std::string_view kWindowsNoPages = "Error: Windows - not enough video pages";
inline constexpr std::string_view kWindowsBadLines =
    "Error: Windows - text array dimensioned incorrectly";
inline constexpr std::string_view kWindowsOffScreen =
    "Error: Windows - part of window is off screen";
inline constexpr std::string_view kWindowsBadEdge = "Error: Windows - Edge line type incorrect";

// Gives the four shared styles their standard colours, frames and actions; `top`, `left` and
// `shadow` are left as they are.
void ResetWindowStyles(Ui& ui);

// Opens one window of `style` holding `lines` (entry k of a menu is lines[k - 1]) with an
// optional title on the top edge and caption on the bottom edge. A menu gives every line two
// blanks on each side, in the caller's vector. Writes `style.result` (the key for action 1, the
// menu outcome for action 2: the entry, -1 Esc, -2 Left, -3 Right; 0 otherwise) and sets
// `style.shadow` back to 0. The window stays open; output printed afterwards lands on it.
// Misuse (no lines, a window off the screen, an unknown frame, an eighth window) throws
// ProgrammingError.
void Windows(Ui& ui, WindowSpec& style, std::vector<std::string>& lines,
             std::string_view title = {}, std::string_view caption = {});

// Closes the top window and returns the number of windows that were open (0: nothing done).
int CloseWindow(Ui& ui);
void CloseAllWindows(Ui& ui);
// The number of open windows, which is the page shown.
int WindowDepth(const Ui& ui);

}  // namespace gv

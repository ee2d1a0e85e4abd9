// SPDX-License-Identifier: MIT
#pragma once
// The one-line field editor behind every typed entry: names, numbers, amounts, search texts.
#include <string>
#include <vector>

#include "ui/ui.h"

namespace gv {

// How an edit ended (the `direction` of EditField).
namespace edit {
inline constexpr int kPrevious = -1;  // Up: back to the previous field
inline constexpr int kNext = 1;       // Enter or Down: on to the next field, or accept
inline constexpr int kCancel = -27;   // Esc: the text is the starting text again
}  // namespace edit

// Edits `text` in a field of `width` places at (row, column); empty places show as light shade.
// Starts in overwrite mode with the cursor on the first place. On return `text` holds the edited
// text padded with blanks to `width` (a longer text is kept whole), `direction` says how the edit
// ended, and the result is the text without trailing blanks. F1 shows the help of ui.helpTopic.
std::string EditField(Ui& ui, std::string& text, int row, int column, int width, int& direction);

// Draws a field in the look an edit leaves it in: `text` (trailing blanks removed) followed by
// empty places up to `width`, light grey on blue. For a screen drawn again with the values its
// fields already hold.
void ShowField(Screen& screen, const std::string& text, int row, int column, int width);

// The nine lines that list the editing keys in the help window.
std::vector<std::string> EditingKeyLines();

}  // namespace gv

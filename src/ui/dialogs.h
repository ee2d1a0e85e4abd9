// SPDX-License-Identifier: MIT
#pragma once
// The small dialogs that recur all over the system: the YES/NO question, the request for the
// right disk and the pause in the middle of a printout.
#include <string>
#include <vector>

#include "platform/files.h"
#include "ui/ui.h"

namespace gv {

// Asks a YES/NO question in a green window at (row, column) with two lines of text. `answer`
// is where the choice starts: 2 on NO, anything else on YES. Left and Right move between the
// two, Enter takes the choice: 1 YES, 2 NO. Closes every window, also those the caller had
// open, and restores the window styles.
int Verify(Ui& ui, int row, int column, const std::string& line1, const std::string& line2,
           int answer);

// The same question with any number of lines, in a window as wide as its longest line (at least
// as wide as Verify's).
int VerifyText(Ui& ui, int row, int column, const std::vector<std::string>& text, int answer);

// Asks for the disk that holds a missing league file. Returns on any key, so the caller can
// look again; Esc makes `drive` current and ends the program (ProgramExit{1}).
void InsertDiskPrompt(Ui& ui, FileSystem& files, const std::string& message,
                      const std::string& drive);

// Waits for a key, so the printer can be fixed, before a printout goes on.
void ResumePrintoutPrompt(Ui& ui);

// Beeps and says why an entry was refused: `lines`, each centred in 42 columns, in the alert
// window at (top, left), until a key is pressed; then the window closes.
void RefusalAlert(Ui& ui, std::vector<std::string> lines, int top, int left);

}  // namespace gv

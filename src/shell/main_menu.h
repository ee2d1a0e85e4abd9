// SPDX-License-Identifier: MIT
#pragma once
// The main menu: a bar of four drop-downs, the dispatch of every command, and the exit.
#include <string>
#include <vector>

namespace gv {

struct Session;

// The drop-down lines of bar item 1..4 as they read at this moment.
std::vector<std::string> DropDownEntries(Session& s, int barItem);

// The text of the draft entry (command 15) for this league and its draft-held flag.
std::string DraftEntryText(int leagueType, float draftHeldFlag);

// Runs command 1..19 (the drop-down entry plus its drop-down's offset). Returns false when the
// program is to end (the exit ran).
bool RunCommand(Session& s, int command);

// The exit: closes the files, deletes the work files, offers the backup, restores the start
// directory. The caller ends the program.
void ExitProgram(Session& s);

// The menu loop; returns when the exit has run.
void MainMenu(Session& s);

}  // namespace gv

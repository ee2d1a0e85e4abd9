// SPDX-License-Identifier: MIT
#pragma once
// Alt+U at the main menu: the last change to the league undone, by the snapshot taken before it.
//
// The change to undo is the newest operation whose snapshot no undo has gone back to yet (an
// undo counts once it is complete: its snapshot records what it left); so a second undo goes
// back one operation further. It is offered only while the league is exactly as that operation
// left it: a change made since that no snapshot holds (one that could not be written, or
// another program's) would be lost by it. Before the snapshot is put back, the league as it is
// is kept as a snapshot of its own ("before Undo: ..."), so nothing is lost even then;
// gridvane-tool restore can bring it back.
#include <optional>
#include <string>
#include <vector>

#include "store/league_snapshots.h"

namespace gv {

struct Session;

// What an undo would do now: the snapshot to go back to, or why there is none.
struct UndoChoice {
  std::optional<Snapshot> snapshot;
  bool changedSince = false;  // the league no longer matches what that operation left
};
UndoChoice ChooseUndo(const LeagueFolders& folders);

// The question's text: "Undo: Trade Players, Amber Aces <-> Blue Bisons, 10-14-2026 21:05?",
// in lines of at most `width` characters.
std::vector<std::string> UndoQuestion(const Snapshot& snapshot, std::size_t width);

// Asks (opening on NO) and undoes the last change, then reloads the league; says so, or says
// that there is nothing to undo.
void UndoLastChange(Session& s, const LeagueFolders& folders, int keep);

}  // namespace gv

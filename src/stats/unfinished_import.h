// SPDX-License-Identifier: MIT
#pragma once
// A week's import (gridvane-tool import-week --apply) that was stopped half-way leaves its
// journal import.jnl in the data directory: some rosters hold the week, others not. The commands
// that would read the week whole (the standings run, the newsletter, the close-out) refuse
// until it is finished.

namespace gv {

struct Session;

// True, after an alert that names the week's file and how to finish it, while an import is
// unfinished; false otherwise, with nothing shown.
bool RefuseWhileImportUnfinished(Session& s);

}  // namespace gv

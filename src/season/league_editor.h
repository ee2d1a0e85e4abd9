// SPDX-License-Identifier: MIT
#pragma once
// The league editor: renames a team or its owner, adds an expansion team, deletes a team. The
// teams stay numbered 1 to TeamCount without gaps, in the team records of Mgmt.dat and in their
// roster files, so start-up and every roster operation find them where they expect them.
#include "session/session.h"

namespace gv {

// The editor's menu and the one action chosen from it; back to the main menu afterwards. The
// selected team stays selected unless it was the team deleted (a deletion clears the selection).
void LeagueEditor(Session& s);

// Edits the name and owner of team `team` until the commissioner confirms them, then writes them
// to its team record.
void TeamNameEntry(Session& s, int team);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The dialogs that read or change the league's state: choosing a team, the note that one must
// be chosen, the printer check and the choice between a disk file and the printer.
#include <string>

#include "session/session.h"

namespace gv {

// Lists the teams with their owners until one is chosen (Esc shows the list again), makes it
// the selected team, opens its roster file in place of the one open before, clears the screen.
// A league without teams has no list: an alert says so, and no team is selected.
void SelectTeam(Session& s);

// The same list once, for a choice that Esc may cancel: true when a team was chosen (it is then
// selected as by SelectTeam); false on Esc, with the selected team and its roster file unchanged.
bool SelectTeamOrCancel(Session& s);

// With no team selected: the "Must Choose Team First" note, left open until the next clear
// screen. With a team selected it does nothing.
void MustChooseTeam(Session& s);

// Before a printout: a printer that is not ready (or none at all) gets the "Turn On Printer"
// message once; the printout goes ahead after the key whatever the printer says.
void PrinterCheck(Session& s);

// Asks whether a printout goes to a disk file or to the printer: 1 disk file, 2 printer, -1 Esc.
// For the disk file the two notes naming `fileName` are left open while the caller writes it.
int ChoosePrintDestination(Session& s, const std::string& fileName);

}  // namespace gv

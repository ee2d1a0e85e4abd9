// SPDX-License-Identifier: MIT
#pragma once
// "Print Out Roster": the contract status or the active statistics of the selected team, on
// the printer or into the print file Team<n>.prn in the data directory.
#include <string>

namespace gv {

struct Session;

// "Team" + the team number + ".prn": Team3.prn.
std::string RosterPrintFileName(int team);

// Asks for the report and where it goes, then prints it. Esc at either question prints nothing.
// The print file is replaced whole; the printer gets the same lines and is closed at the end,
// so a printer command receives the job then.
void PrintRoster(Session& s);

}  // namespace gv

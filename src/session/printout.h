// SPDX-License-Identifier: MIT
#pragma once
// The end of a printout on the printer: a printout that did not go out (a print command that
// failed, a device that could not be written) is the commissioner's to decide about, not an
// error that ends the program.
#include <span>
#include <string>

#include "session/session.h"

namespace gv {

enum class PrintoutEnd { kPrinted, kSaved, kCancelled };

// Ends the printout under way on the session's printer. When it does not go out, an alert shows
// what the print command said (its first line of standard error) and its exit status, and
// offers Retry (the printout is sent again), Save to File (`fileName` in the data directory
// gets `fileLines`, as choosing "Disk File" would have written it) and Cancel (Esc too). Nothing
// of the league is changed here; a caller that changes something once a printout is out does
// so only for kPrinted. Without a printer at all nothing went out: kCancelled.
PrintoutEnd EndPrintout(Session& s, const std::string& fileName,
                        std::span<const std::string> fileLines);

}  // namespace gv

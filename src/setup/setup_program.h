// SPDX-License-Identifier: MIT
#pragma once
// gridvane-setup as a function: the program's main calls it, and tests run it in-process.
#include <ostream>

#include "platform/clock.h"

namespace gv {

// Parses the command line, writes the league and reports what was written to `out`. Returns the
// exit status: 0 when the league was written (or the help shown), non-zero with a message on
// `err` for a bad option, a league that is there already, or a file that cannot be written.
// `clock` gives this year, the demo's default season.
int RunSetup(int argc, const char* const* argv, std::ostream& out, std::ostream& err, Clock& clock);

}  // namespace gv

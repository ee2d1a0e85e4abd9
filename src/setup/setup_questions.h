// SPDX-License-Identifier: MIT
#pragma once
// gridvane-setup without arguments on a terminal: asks, one line at a time and with the
// default in brackets, for what the options set (where the league goes, its teams and owners,
// its type, roster size, categories and real teams), shows the command line that does the
// same, and writes the league once the commissioner agrees.
#include <istream>
#include <ostream>

#include "platform/clock.h"

namespace gv {

// Exit status as RunSetup's; 1 also when the answers end (end of input) before the last
// question or the commissioner declines: nothing is written then.
int AskForLeague(std::istream& in, std::ostream& out, std::ostream& err, Clock& clock);

}  // namespace gv

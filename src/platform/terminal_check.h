// SPDX-License-Identifier: MIT
#pragma once
// Whether this process can draw the full screen at all, asked before the screen is set up so
// that a program started in a pipe, a cron job or a dumb terminal says why and ends instead of
// writing escape sequences into the void.
#include <string>

namespace gv {

// Empty when `inFd` and `outFd` are a terminal whose type `term` (the value of TERM, null when
// unset) can address the cursor; otherwise one sentence saying what is wrong and how to fix it.
std::string TerminalProblem(int inFd, int outFd, const char* term);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The whole run on a Session: start-up, the main menu, and every way the program ends (the
// exit command, a fatal start-up message, the fatal-error window, a programming error of a
// screen). Returns the process exit status; `consoleMessage`, when given, receives what the
// program must still say on the console after the terminal is restored (empty for nothing).
#include <string>

namespace gv {

struct Session;

int RunProgram(Session& s, std::string* consoleMessage = nullptr);

}  // namespace gv

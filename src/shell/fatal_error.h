// SPDX-License-Identifier: MIT
#pragma once
// The one handler for failures that no screen handles itself: a window naming the error number
// and the operation entered last, an explanation by category, a key, and the end.
#include <string>
#include <vector>

namespace gv {

struct Session;
class Settings;

enum class ErrorCategory { Equipment, Handles, Report };

ErrorCategory CategoryOf(int number);

// The lines of the fatal-error window for this number and operation name.
std::vector<std::string> FatalErrorLines(int number, const std::string& contextName,
                                         const Settings& settings);

// Clears the screen, shows the window and waits for a key. The caller ends the program.
void ShowFatalError(Session& s, int number);

}  // namespace gv

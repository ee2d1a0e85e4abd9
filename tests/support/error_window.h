// SPDX-License-Identifier: MIT
#pragma once
// The fatal-error window of an operation that fails, as the program shows it before it ends.
#include <functional>

#include "session/session.h"
#include "support/scripted_terminal.h"

namespace gv::test {

// Runs `operation`; when it ends in a fatal error, shows that error's window as the program does
// (a key closes it) and returns the error's number, or -1 when the window does not name it. 0
// when the operation ends without an error.
int ErrorWindowOf(Session& s, ScriptedTerminal& term, const std::function<void()>& operation);

}  // namespace gv::test

// SPDX-License-Identifier: MIT
#include "support/error_window.h"

#include <string>

#include "platform/errors.h"
#include "shell/fatal_error.h"

namespace gv::test {

int ErrorWindowOf(Session& s, ScriptedTerminal& term, const std::function<void()>& operation) {
  int number = 0;
  try {
    operation();
  } catch (const FatalError& e) {
    number = e.number;
  }
  if (number == 0) return 0;
  // Keys the operation left unread are dropped and one blank is queued before the window opens,
  // since it closes on a key and must not take a stale one.
  term.ClearKeys();
  term.PushKey(' ');
  ShowFatalError(s, number);
  const std::string named = "ERROR " + std::to_string(number) + " IN MODULE";
  return term.ScreenText().find(named) != std::string::npos ? number : -1;
}

}  // namespace gv::test

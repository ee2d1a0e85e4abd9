// SPDX-License-Identifier: MIT
#include "shell/program.h"

#include <new>
#include <string>

#include "help/help_viewer.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "session/session.h"
#include "shell/fatal_error.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "ui/fatal_programming.h"

namespace gv {
namespace {

// Shows the fatal-error window; a failure while showing it only ends the program.
int EndWithError(Session& s, int number) {
  try {
    ShowFatalError(s, number);
  } catch (const ProgrammingError& e) {
    try {
      ShowProgrammingError(s.ui, e);
    } catch (...) {
    }
  } catch (...) {
  }
  return 1;
}

// What the failure names beyond its number (the file and the system's reason), for the console
// line: " (/home/pat/league/DATA/Mgmt.dat: Permission denied)", or nothing.
std::string FailureDetail(const FatalError& e) {
  std::string detail = e.what();
  const std::string number = "error " + std::to_string(e.number);
  if (detail == number) return {};
  if (detail.rfind(number + ": ", 0) == 0) detail.erase(0, number.size() + 2);
  return " (" + detail + ")";
}

}  // namespace

int RunProgram(Session& s, std::string* consoleMessage) {
  try {
    InstallHelp(s);
    StartUp(s);
    s.printer = MakePrinter(s.settings, s.files.ResolvePath(".").string());
    MainMenu(s);
    return 0;
  } catch (const ProgramExit& e) {
    if (consoleMessage) *consoleMessage = e.consoleMessage;
    return e.status;
  } catch (const FatalError& e) {
    // The window is gone with the screen once the terminal is given back: say it once more.
    if (consoleMessage)
      *consoleMessage = "ERROR " + std::to_string(e.number) + " IN MODULE " +
                        s.ui.errorContextName + FailureDetail(e);
    return EndWithError(s, e.number);
  } catch (const ProgrammingError& e) {
    if (consoleMessage) {
      *consoleMessage = e.what();
      if (e.waitForKey)
        *consoleMessage += " " + std::to_string(e.top) + " " + std::to_string(e.left);
    }
    try {
      ShowProgrammingError(s.ui, e);
    } catch (...) {
    }
    return 1;
  } catch (const std::bad_alloc&) {
    return EndWithError(s, err::kOutOfMemory);
  } catch (const std::exception&) {
    return EndWithError(s, err::kIllegalFunctionCall);
  }
}

}  // namespace gv

#pragma once
// The whole run on a Session: start-up, the main menu, and every way the program ends (the
// exit command, a fatal start-up message, the fatal-error window, a programming error of a
// screen). Returns the process exit status.
namespace gv {

struct Session;

int RunProgram(Session& s);

}  // namespace gv

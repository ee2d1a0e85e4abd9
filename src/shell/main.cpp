// The league manager, started in the directory that holds the league's gvn.cfg.
#include <clocale>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "session/session.h"
#include "shell/program.h"

int main() {
  std::setlocale(LC_CTYPE, "");
  gv::SystemClock clock;
  gv::Settings settings = gv::Settings::Load("gridvane.ini");
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root = settings.Get(std::string("drive.") + letter);
    if (!root.empty()) gv::MapDrive(letter, root);
  }
  int status = 0;
  std::string farewell;
  try {
    gv::CursesTerminal terminal;
    gv::Session session(terminal, clock, std::move(settings));
    status = gv::RunProgram(session, &farewell);
  } catch (const std::exception& e) {
    // The terminal could not be set up (or was already given back): say why on the console.
    std::fprintf(stderr, "gridvane: %s\n", e.what());
    return 1;
  }
  if (!farewell.empty()) std::fprintf(stderr, "gridvane: %s\n", farewell.c_str());
  return status;
}

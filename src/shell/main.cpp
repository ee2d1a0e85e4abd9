// SPDX-License-Identifier: MIT
// The league manager, started in the league's start directory (the one that holds gvn.cfg) or
// given it on the command line.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/terminal_check.h"
#include "session/session.h"
#include "shell/command_line.h"
#include "shell/program.h"

namespace {

// A refusal before the screen is set up: usage errors and a missing terminal end with status 2.
int Refuse(const std::string& why, int status = 2) {
  std::fprintf(stderr, "gridvane: %s\n", why.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  const gv::ParsedCommandLine parsed = gv::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  const std::string problem = gv::TerminalProblem(STDIN_FILENO, STDOUT_FILENO, std::getenv("TERM"));
  if (!problem.empty()) return Refuse(problem);
  const std::string directory = parsed.options->directory.string();
  if (!directory.empty() && ::chdir(directory.c_str()) != 0)
    return Refuse("cannot enter the league directory " + directory + ": " + std::strerror(errno));

  gv::SystemClock clock;
  gv::Settings settings = gv::Settings::Load("gridvane.ini");
  int status = 0;
  std::string farewell;
  try {
    gv::CursesTerminal terminal;
    // The session's file system starts in the working directory; nothing after this reads it.
    gv::Session session(terminal, clock, std::move(settings));
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string root = session.settings.Get(std::string("drive.") + letter);
      if (!root.empty()) session.files.MapDrive(letter, root);
    }
    status = gv::RunProgram(session, &farewell);
  } catch (const std::exception& e) {
    // The terminal could not be set up (or was already given back): say why on the console.
    return Refuse(e.what(), 1);
  }
  if (!farewell.empty()) std::fprintf(stderr, "gridvane: %s\n", farewell.c_str());
  return status;
}

// SPDX-License-Identifier: MIT
// gridvane-setup: writes a new league or the demo league (see --help); without arguments on a
// terminal it asks for the league line by line.
#include <unistd.h>

#include <iostream>

#include "platform/clock.h"
#include "setup/setup_program.h"
#include "setup/setup_questions.h"

int main(int argc, char** argv) {
  gv::SystemClock clock;
  if (argc == 1 && ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1)
    return gv::AskForLeague(std::cin, std::cout, std::cerr, clock);
  return gv::RunSetup(argc, argv, std::cout, std::cerr, clock);
}

// SPDX-License-Identifier: MIT
// gridvane-setup: writes a new league or the demo league (see --help).
#include <iostream>

#include "platform/clock.h"
#include "setup/setup_program.h"

int main(int argc, char** argv) {
  gv::SystemClock clock;
  return gv::RunSetup(argc, argv, std::cout, std::cerr, clock);
}

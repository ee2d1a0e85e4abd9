// SPDX-License-Identifier: MIT
// gridvane-tool: check, export and import-week on a league's files.
#include <iostream>

#include "platform/clock.h"
#include "tool/tool_program.h"

int main(int argc, char** argv) {
  gv::SystemClock clock;
  return gv::RunTool(argc, argv, std::cout, std::cerr, clock);
}

// SPDX-License-Identifier: MIT
#pragma once
// Runs gridvane-tool in-process on a list of arguments and gives back its exit status and what
// it wrote.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "support/temp_dir.h"
#include "tool/tool_program.h"

namespace gv::test {

struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline ToolRun RunToolWith(std::vector<std::string> args, const std::string& today = "10-15-1991") {
  args.insert(args.begin(), "gridvane-tool");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out;
  std::ostringstream err;
  FakeClock clock(today);
  ToolRun run;
  run.status = RunTool(static_cast<int>(argv.size()), argv.data(), out, err, clock);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace gv::test

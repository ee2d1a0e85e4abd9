// SPDX-License-Identifier: MIT
#pragma once
// The command line of gridvane: the league's start directory or name, --settings, --help and
// --version.
#include <filesystem>
#include <optional>
#include <ostream>

namespace gv {

struct CommandLine {
  // The start directory (a league's NAME already turned into its directory in the league
  // home); empty: the current directory.
  std::filesystem::path directory;
  bool settings = false;  // print the settings and end
};

struct ParsedCommandLine {
  std::optional<CommandLine> options;  // none: nothing to run, exit with exitCode
  int exitCode = 0;
};

// --help and --version write to `out` (exit code 0); a usage error writes what is wrong to
// `err` and gives exit code 2.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace gv

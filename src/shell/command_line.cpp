// SPDX-License-Identifier: MIT
#include "shell/command_line.h"

#include <CLI/CLI.hpp>
#include <string>

#include "platform/program_usage.h"

namespace gv {
namespace {

constexpr const char* kDescription =
    "Gridvane, the league manager of a fantasy-football league, in an 80x25 terminal.\n"
    "DIR is the league's start directory, the one that holds gvn.cfg (default: the\n"
    "current directory); gridvane-setup writes a new league or the demo league there.";

constexpr const char* kFooter =
    "Local settings (the printer, drive letters) are read from gridvane.ini in DIR;\n"
    "see gridvane.ini(5). Keys and error numbers: gridvane(1).\n"
    "Example: gridvane-setup --demo ~/lakeshore && gridvane ~/lakeshore";

// A directory that is there; the refusal names it as a commissioner typed it.
CLI::Validator LeagueDirectory() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        return CLI::ExistingDirectory(value).empty() ? std::string()
                                                     : "no such directory: " + value;
      },
      "");
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  CLI::App app{kDescription, "gridvane"};
  UseProgramUsage(app, kFooter);
  std::string directory;
  app.add_option("DIR", directory, "the league's start directory")
      ->check(LeagueDirectory())
      ->type_name("");
  const int status = ParseProgramCommandLine(app, argc, argv, out, err);
  if (status >= 0) return {std::nullopt, status};
  return {CommandLine{directory}, 0};
}

}  // namespace gv

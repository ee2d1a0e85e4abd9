// SPDX-License-Identifier: MIT
#include "shell/command_line.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

#include "platform/league_home.h"
#include "platform/program_usage.h"

namespace gv {
namespace {

// Turns the arguments of gridvane into a start directory and the settings flag, or into an exit
// code when there is nothing to run. ParseCommandLine attaches LeagueDirectory to DIR as a check,
// so CLI11 refuses a bad value while it parses. The check and the final result both go through
// LeagueDirectoryOf, so a NAME is tested as the same directory that the caller receives.
constexpr const char* kDescription =
    "Gridvane, the league manager of a fantasy-football league, in an 80x25 terminal.\n"
    "DIR is the league's start directory, the one that holds gvn.cfg (default: the\n"
    "current directory); gridvane-setup writes a new league or the demo league there.\n"
    "NAME is a league of ~/.local/share/gridvane/leagues (gridvane-setup NAME makes\n"
    "one there). Without DIR, in a directory that holds no league: the league list.";

constexpr const char* kFooter =
    "Local settings (the printer, drive letters) are read from /etc/gridvane.ini,\n"
    "~/.config/gridvane/gridvane.ini and gridvane.ini in DIR, a later file winning\n"
    "key by key; see gridvane.ini(5). Keys and error numbers: gridvane(1).\n"
    "Example: gridvane-setup --demo ~/lakeshore && gridvane ~/lakeshore";

// A directory that is there, or the name of a league of the league home; the refusal names
// it as a commissioner typed it.
CLI::Validator LeagueDirectory() {
  // CLI11 takes an empty string from the check as acceptance and any other text as the refusal.
  // The value itself stays as typed.
  return CLI::Validator(
      [](std::string& value) -> std::string {
        // With an error code, a path that cannot be examined counts as no directory instead of
        // throwing out of the parser.
        std::error_code ec;
        if (std::filesystem::is_directory(LeagueDirectoryOf(value), ec)) return {};
        if (IsLeagueName(value))
          return "no directory " + value + " here and no league " + value + " in " +
                 ShownPath(LeagueHome()) + " (gridvane-tool leagues lists them)";
        return "no such directory: " + value;
      },
      "");
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  CLI::App app{kDescription, "gridvane"};
  UseProgramUsage(app, kFooter);
  std::string directory;
  bool settings = false;
  app.add_option("DIR", directory, "the league's start directory, or the NAME of a league")
      ->check(LeagueDirectory())
      ->type_name("");
  app.add_flag("--settings", settings,
               "print every setting and the file that set it, then end (no terminal needed)");
  // A status of 0 or more ends the run with that exit code; only a negative one goes on to the
  // options.
  const int status = ParseProgramCommandLine(app, argc, argv, out, err);
  if (status >= 0) return {std::nullopt, status};
  return {CommandLine{LeagueDirectoryOf(directory), settings}, 0};
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "shell/command_line.h"

#include <CLI/CLI.hpp>
#include <string>

#include "platform/version.h"

namespace gv {
namespace {

// Reads the league manager's command line with CLI11 and returns either the start directory or an
// exit code. Nothing is opened or changed here; a directory that is given must already exist.
constexpr const char* kDescription =
    "Gridvane, the league manager of a fantasy-football league, in an 80x25 terminal.\n"
    "DIR is the league's start directory, the one that holds gvn.cfg (default: the current\n"
    "directory); gridvane-setup writes a new league or the demo league there.";

constexpr const char* kFooter =
    "\nLocal settings (the printer, drive letters) are read from gridvane.ini in DIR; see\n"
    "gridvane.ini(5). Example: gridvane-setup --demo ~/lakeshore && gridvane ~/lakeshore";

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  CLI::App app{kDescription, "gridvane"};
  app.footer(kFooter);
  app.set_version_flag("--version", "gridvane " + std::string(ProgramVersion()));
  std::string directory;
  // The empty description and type name keep the validator's own wording out of the help text; the
  // check itself still runs.
  app.add_option("DIR", directory, "the league's start directory")
      ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
      ->type_name("");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive as exceptions too, with code 0; other codes become 2.
    return {std::nullopt, app.exit(e, out, err) == 0 ? 0 : 2};
  }
  // Without DIR the path stays empty.
  return {CommandLine{directory}, 0};
}

}  // namespace gv

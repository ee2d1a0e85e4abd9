// SPDX-License-Identifier: MIT
#pragma once
// The command line of gridvane-setup.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "setup/league_settings.h"

namespace gv {

struct SetupOptions {
  std::filesystem::path directory;  // the league directory (the one gridvane is started in)
  std::string name;  // the league's name when DIR was a bare name (a league of the league home)
  bool demo = false;
  bool force = false;         // replace a league that is there already
  std::optional<int> season;  // the demo's season year; none: this year
  LeagueSettings league;      // the new league (not used by the demo, except dataPath)
};

struct ParsedOptions {
  std::optional<SetupOptions> options;  // none: nothing to do, exit with exitCode
  int exitCode = 0;
};

// Parses the command line. --help and --version print to `out` (exit code 0); a bad option
// prints what is wrong to `err` and gives exit code 2.
ParsedOptions ParseSetupOptions(int argc, const char* const* argv, std::ostream& out,
                                std::ostream& err);

}  // namespace gv

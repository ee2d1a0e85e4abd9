// SPDX-License-Identifier: MIT
#pragma once
// The leagues of this machine and the settings of one, on the command line:
//   leagues        the leagues of the league home (platform/league_home.h): name, title, league
//                  date, teams and last change, the latest used first
//   settings DIR   every setting the league is run with and the file that set it
#include <filesystem>
#include <ostream>

namespace gv {

int ListLeaguesCommand(std::ostream& out);
int SettingsCommand(const std::filesystem::path& dir, std::ostream& out);

}  // namespace gv

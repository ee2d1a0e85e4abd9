// SPDX-License-Identifier: MIT
#pragma once
// The leagues a commissioner has on this machine, as a list shows them: those of the league
// home (platform/league_home.h) and those the program opened before, each with its name, the
// league's title, its date, its teams and when it last changed. A league is read, never
// written, and one that cannot be read is left out of the list.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gv {

struct LeagueSummary {
  std::filesystem::path directory;  // the start directory, absolute
  std::string name;                 // the home's name of the league; empty for one elsewhere
  std::string title;                // the league's name (team record 16), code page 437
  std::string date;                 // MM-DD-YYYY: the league date of its last run
  int teams = 0;
  std::time_t lastChange = 0;  // the newest of its files' modification times
  std::time_t lastUsed = 0;    // the later of lastChange and when the program last opened it

  // How the list names the league: its name in the home, else its directory ("~/...").
  std::string Where() const;
};

// The summary of the league in `directory`; none when it holds no league that can be read.
// Never throws.
std::optional<LeagueSummary> SummarizeLeague(const std::filesystem::path& directory);

// The leagues of the league home and those opened before (each once), the latest used first.
std::vector<LeagueSummary> KnownLeagues();

// The leagues of the league home only, by name.
std::vector<LeagueSummary> HomeLeagues();

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Where a commissioner's leagues and settings live on this machine, after the XDG base
// directories:
//   the league home   $XDG_DATA_HOME/gridvane/leagues (~/.local/share/gridvane/leagues), one
//                     directory per league, named by the league's bare name
//   user settings     $XDG_CONFIG_HOME/gridvane/gridvane.ini (~/.config/gridvane/gridvane.ini)
//   system settings   /etc/gridvane.ini, or the file GRIDVANE_SYSTEM_INI names
//   opened leagues    $XDG_STATE_HOME/gridvane/opened (~/.local/state/gridvane/opened): the
//                     leagues the program opened, so that they can be listed again
// An XDG variable that is unset, empty or not an absolute path stands for its default, as the
// XDG base directory rules ask.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

// The user's home directory ($HOME, else the password database); empty when there is none.
std::filesystem::path HomeDirectory();

std::filesystem::path LeagueHome();
std::filesystem::path UserSettingsPath();
std::filesystem::path SystemSettingsPath();
std::filesystem::path OpenedLeaguesPath();

// A path as the commissioner reads it: the home directory shown as "~".
std::string ShownPath(const std::filesystem::path& path);

// What makes `text` no bare league name, or empty when it is one: a name is 1 to 64 of the
// characters A-Z a-z 0-9 . _ - +, and does not start with "." or "-" (so no "..", no hidden
// directory, no option), and has no "/".
std::string LeagueNameProblem(std::string_view text);
inline bool IsLeagueName(std::string_view text) { return LeagueNameProblem(text).empty(); }

// True when `directory` holds a league: a gvn.cfg (spelt in any case) that is a regular file.
bool HoldsLeague(const std::filesystem::path& directory);

// The directory that a league argument stands for: a directory that holds a league is itself
// (a path works as it always did); otherwise a bare name whose league is in the league home is
// that league; otherwise the argument as it is.
std::filesystem::path LeagueDirectoryOf(const std::string& argument);

// One league the program opened before.
struct OpenedLeague {
  std::filesystem::path directory;  // absolute
  std::time_t openedAt = 0;
};

// The leagues opened before, the latest first. The file is the program's own but may have been
// damaged: a line that is not "<seconds> <absolute path>" is passed over, and a missing or
// unreadable file is an empty list.
std::vector<OpenedLeague> ReadOpenedLeagues();

// Adds `directory` (absolute) as opened at `when`, keeping the 50 latest. The list is replaced
// whole (a new file renamed over the old one); a failure to write it is not an error, the list
// is only a convenience.
void RecordOpenedLeague(const std::filesystem::path& directory, std::time_t when);

}  // namespace gv

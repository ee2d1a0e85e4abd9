// SPDX-License-Identifier: MIT
#include "tool/league_list.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/league_home.h"
#include "platform/settings.h"
#include "store/league_summary.h"
#include "tool/league_files.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Prints the table of the home's leagues and the settings of one league directory. Both commands
// return 0 after printing, an empty home included, and throw LeagueError when there is no
// directory to work on. The table is padded by bytes, so titles with characters outside ASCII need
// a correction, and a change time of zero, or one that cannot be converted, shows as "-".
std::string TimeOf(std::time_t when) {
  std::tm local{};
  if (when == 0 || localtime_r(&when, &local) == nullptr) return "-";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

int ListLeaguesCommand(std::ostream& out) {
  const fs::path home = LeagueHome();
  if (home.empty()) throw LeagueError("there is no home directory to keep leagues in (set HOME)");
  std::vector<LeagueSummary> leagues = HomeLeagues();
  if (leagues.empty()) {
    out << "No leagues in " << ShownPath(home) << " (gridvane-setup NAME makes one)\n";
    return 0;
  }
  // Leagues with equal times keep the order in which HomeLeagues gave them.
  std::stable_sort(
      leagues.begin(), leagues.end(),
      [](const LeagueSummary& a, const LeagueSummary& b) { return a.lastUsed > b.lastUsed; });
  // Never narrower than the heading "NAME".
  std::size_t nameWidth = 4;
  for (const LeagueSummary& l : leagues) nameWidth = std::max(nameWidth, l.name.size());
  out << "Leagues in " << ShownPath(home) << ", the latest used first:\n"
      << Padded("NAME", nameWidth) << "  " << Padded("TITLE", 30) << "  DATE        TEAMS  "
      << "LAST CHANGE\n";
  for (const LeagueSummary& l : leagues) {
    // The title is code page 437 text of at most 30 characters.
    const std::string title = Cp437ToUtf8(l.title);
    // Padded counts bytes, and a UTF-8 character may take several where code page 437 takes one.
    // The difference is added to the width: a title with one "é" has one byte extra, so it is
    // padded to 31 bytes and still fills 30 columns.
    const std::size_t shown = title.size() - Utf8ToCp437(title).size();
    // Four blanks before one digit or three before two make the team count end under the last
    // letter of "TEAMS".
    out << Padded(l.name, nameWidth) << "  " << Padded(title, 30 + shown) << "  "
        << Padded(l.date, 10) << "  " << std::string(l.teams < 10 ? 4 : 3, ' ') << l.teams << "  "
        << TimeOf(l.lastChange) << "\n";
  }
  return 0;
}

int SettingsCommand(const fs::path& dir, std::ostream& out) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw LeagueError(dir.string() + ": no such directory");
  PrintSettings(Settings::LoadLayers(fs::canonical(dir, ec) / "gridvane.ini"), out);
  return 0;
}

}  // namespace gv

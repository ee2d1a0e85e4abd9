// SPDX-License-Identifier: MIT
#include "shell/league_list.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "calendar/dates.h"
#include "help/help_viewer.h"
#include "platform/league_home.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr const char* kProgramTitle = "Gridvane Fantasy Football";

// The list's help is the program's own: there is no league yet, so no help file either.
std::string ListHelp() {
  return "Your leagues: those in " + ShownPath(LeagueHome()) +
         " and those opened before from their directory, the one used last at the top, each with "
         "its title, the league date of its last run and its number of teams.#Up and Down move "
         "the bar, Enter opens the league under it, Esc ends the program.#gridvane-setup NAME "
         "makes a new league; gridvane NAME opens one without this list.";
}

// A field of a menu line: padded with hard blanks, since the bar's "«" goes into the first
// pair of ordinary blanks after the text.
std::string Field(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  text.append(width - text.size(), static_cast<char>(glyph::kHardBlank));
  return text;
}

std::string LineOf(const LeagueSummary& league) {
  const char hard = static_cast<char>(glyph::kHardBlank);
  std::string teams = std::to_string(league.teams) + (league.teams == 1 ? " team" : " teams");
  std::string where = league.Where();
  if (where.size() > 19) where = "..." + where.substr(where.size() - 16);
  for (char& c : where)
    if (c == ' ') c = hard;
  return Field(league.title, 30) + hard + Field(league.date, 10) + hard + Field(teams, 8) + hard +
         where;
}

}  // namespace

std::optional<std::filesystem::path> ChooseLeague(Ui& ui, Clock& clock,
                                                  const std::vector<LeagueSummary>& leagues) {
  const std::size_t listed = std::min<std::size_t>(leagues.size(), kListedLeagues);
  ResetWindowStyles(ui);
  ClearScreen(ui, kProgramTitle, LongDateOf(clock.Today()));
  std::vector<std::string> lines;
  lines.reserve(listed);
  std::size_t width = 0;
  for (std::size_t k = 0; k < listed; ++k) {
    lines.push_back(LineOf(leagues[k]));
    width = std::max(width, lines.back().size());
  }
  // Every line as wide as the widest, so the bar covers the same columns on each.
  for (std::string& line : lines) line = Field(line, width);
  std::function<void()> help = std::exchange(ui.showHelp, [&ui] { ShowHelpText(ui, ListHelp()); });
  ui.menuContext = 0;
  ui.helpTopic = 1;
  WindowSpec& menu = ui.styles.menu;
  menu.top = static_cast<std::int16_t>(std::max<int>(3, 13 - static_cast<int>(listed) / 2 - 1));
  menu.left = static_cast<std::int16_t>((80 - static_cast<int>(width) - 8) / 2 + 1);
  menu.shadow = 1;
  Windows(ui, menu, lines, " Choose A League ", " Enter=Open  F1=Help  Esc=End ");
  const int chosen = menu.result;
  ui.showHelp = std::move(help);
  ui.helpTopic = 0;
  CloseAllWindows(ui);
  if (chosen < 1) return std::nullopt;
  return leagues[static_cast<std::size_t>(chosen - 1)].directory;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "roster/choose_real_team.h"

#include <string>
#include <vector>

#include "roster/column_menu.h"
#include "session/session.h"
#include "store/real_team_record.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/text.h"

namespace gv {
namespace {

// Where the chooser is drawn: 14 teams a column for the 28 real-team numbers of a league; for 32
// numbers the box starts a row higher and holds 16 a column, its bottom edge on row 24.
struct ChooserLayout {
  int perColumn;
  int boxTop;
  int boxBottom;
};

// Both layouts leave one blank row above the bottom edge: the last names stand on row 22 of 24, or
// row 21 of 23.
ChooserLayout LayoutOf(const Session& s) {
  if (s.realTeamLimit > kRealTeamsBeforeCode) return {kMaxRealTeams / 2, 4, 24};
  return {kRealTeamsBeforeCode / 2, 5, 23};
}

void DrawChooser(Session& s, const ChooserLayout& layout) {
  Screen& screen = s.ui.screen;
  screen.SetColor(color::kLightGrey, color::kBlue);
  DrawBox(screen, layout.boxTop, 5, layout.boxBottom, 75);
  using namespace glyph;
  // Makes a one-character string of a glyph code, so that + joins text instead of adding numbers.
  const auto g = [](std::uint8_t c) { return std::string(1, static_cast<char>(c)); };
  std::string title = g(kLightShade) + g(kMediumShade) + g(kDarkShade) + " " + s.leagueTitle + " " +
                      g(kDarkShade) + g(kMediumShade) + g(kDarkShade);
  screen.PrintAt(layout.boxTop + 1, 11, CenterText(title, 59));
  // Numbers run down the left column, then the right: with 14 a column, team 17 is third on the
  // right, on row 5 + 2 + 3 = 10.
  for (int team = 1; team <= 2 * layout.perColumn; ++team) {
    const bool left = team <= layout.perColumn;
    screen.PrintAt(layout.boxTop + 2 + (left ? team : team - layout.perColumn), left ? 15 : 43,
                   s.realTeamNames[static_cast<std::size_t>(team)]);
  }
}

// An open real-team place is shown as a bar of light shades.
bool IsOpenName(const std::string& name) {
  // The cast matters where char is signed: a code above 127 would otherwise compare as a negative
  // number. An empty name does not count as open.
  return !name.empty() && static_cast<std::uint8_t>(name.front()) == glyph::kLightShade;
}

int ChooseFromColumns(Session& s, const ChooserLayout& layout) {
  // Keeps the highlighted entry, so the menu reopens on it after Esc or a refused place.
  const ColumnMenuMode mode(s.ui, true);
  s.ui.helpTopic = topic::kRealTeam;
  bool rightColumn = false;
  for (;;) {
    const int first = rightColumn ? layout.perColumn + 1 : 1;
    // The names are indexed by team number, so the column starts at begin() + first with no shift
    // by one.
    const auto column = s.realTeamNames.begin() + first;
    // Item texts start four columns in, at 15 or 43, and so cover the names DrawChooser printed
    // there.
    const int result = ColumnMenu(s.ui, layout.boxTop + 2, rightColumn ? 39 : 11,
                                  std::vector<std::string>(column, column + layout.perColumn));
    if (result == kMenuLeft) rightColumn = false;
    if (result == kMenuRight) rightColumn = true;
    // Esc, Left and Right are negative outcomes and just open a menu again.
    if (result <= 0) continue;
    // In the right column of 14, entry 3 gives 15 + 3 - 1 = 17.
    const int team = first + result - 1;
    if (!IsOpenName(s.realTeamNames[static_cast<std::size_t>(team)])) return team;
    PlayTune(s.ui.screen, 1);
  }
}

}  // namespace

int ChooseRealTeam(Session& s, const std::string& heading) {
  s.Enter("ML TEAM");
  const ChooserLayout layout = LayoutOf(s);
  ClearScreen(s);
  DrawChooser(s, layout);
  // Drawn after the clearing above, which would wipe it.
  if (!heading.empty()) {
    std::string text = heading;
    s.ui.screen.SetColor(color::kWhite, color::kBlue);
    s.ui.screen.PrintAt(3, 1, CenterText(text, 80));
  }
  const int team = ChooseFromColumns(s, layout);
  ClearScreen(s);
  return team;
}

}  // namespace gv

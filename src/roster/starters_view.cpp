// SPDX-License-Identifier: MIT
#include "roster/starters_view.h"

#include <string>

#include "roster/lineup.h"
#include "roster/roster_places.h"
#include "session/session.h"
#include "store/roster_file.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/text.h"

namespace gv {
namespace {

std::string GroupHeading(const char* word) {
  using namespace glyph;
  const auto g = [](std::uint8_t c) { return std::string(1, static_cast<char>(c)); };
  return g(kLightShade) + g(kMediumShade) + g(kDarkShade) + word + g(kDarkShade) + g(kMediumShade) +
         g(kLightShade);
}

// The row and column where the label of a starting code goes; its name follows 7 columns on.
int RowOf(int code) { return code <= kLastOffenseCode ? 6 + code : code - 1; }
int LabelColumnOf(int code) { return code <= kLastOffenseCode ? 7 : 41; }

void DrawHeadings(Screen& screen) {
  std::string offense = GroupHeading(" OFFENSE  ");
  screen.PrintAt(5, 3, CenterText(offense, 32));
  std::string defense = GroupHeading(" DEFENSE  ");
  screen.PrintAt(5, 45, CenterText(defense, 30));
}

void ReadLineup(Session& s) {
  for (int place = 1; place <= kRosterPlaces; ++place) {
    const PlayerRecord player = ReadPlace(s, place);
    s.roster.positionByPlace[static_cast<std::size_t>(place)] = player.position;
    if (IsPositionCode(player.position))
      s.roster.starterNames[static_cast<std::size_t>(player.position)] =
          UpperCaseName(RTrim(player.name));
  }
}

}  // namespace

void ViewStarters(Session& s) {
  s.Enter("View Starters");
  for (int code = 1; code <= kPositionReserve; ++code)
    s.roster.starterNames[static_cast<std::size_t>(code)].clear();
  // The records are read before the drawing, whose helpers record their own names, so that a
  // failed read names this operation.
  ReadLineup(s);
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 4, 2, 23, 78);
  DrawHeadings(screen);
  for (int code = 1; code <= kLastStartingCode; ++code) {
    screen.PrintAt(RowOf(code), LabelColumnOf(code), PositionLabelOf(s, code) + ": ");
    screen.PrintAt(RowOf(code), LabelColumnOf(code) + 7,
                   s.roster.starterNames[static_cast<std::size_t>(code)]);
  }
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "roster/roster_view.h"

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

// Turns each roster record into one line of text, keeps the lines in s.roster.rosterLines and
// prints them from there in two columns. ViewRoster needs the roster file to be open already,
// since ReadPlace does not open it.
std::string RosterLine(const Session& s, const PlayerRecord& player) {
  if (IsOpenPlace(player)) return std::string(24, static_cast<char>(glyph::kLightShade));
  return Trim(player.name) + std::string(2, static_cast<char>(glyph::kHardBlank)) +
         PositionLabelOf(s, player.position);
}

// The divider comes after the box because its end cells in rows 3 and 23 replace pieces of the
// border.
void DrawFrame(Screen& screen) {
  DrawBox(screen, 3, 6, 23, 74);
  screen.PutCell(3, 40, 209, screen.Attr());
  for (int row = 4; row <= 22; ++row) screen.PutCell(row, 40, glyph::kSglV, screen.Attr());
  screen.PutCell(23, 40, 207, screen.Attr());
}

}  // namespace

void ViewRoster(Session& s) {
  s.Enter("View Roster");
  // The records are read before the drawing, whose helpers record their own names, so that a
  // failed read names this operation.
  for (int place = 1; place <= kRosterPlaces; ++place)
    s.roster.rosterLines[static_cast<std::size_t>(place)] = RosterLine(s, ReadPlace(s, place));
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawFrame(screen);
  for (int place = 1; place <= kRosterPlaces; ++place) {
    const bool left = place <= 15;
    // Place 15 goes to row 19 of the left column, place 16 to row 5 of the right one.
    screen.PrintAt(4 + (left ? place : place - 15), left ? 11 : 46,
                   s.roster.rosterLines[static_cast<std::size_t>(place)]);
  }
}

}  // namespace gv

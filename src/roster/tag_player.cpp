// SPDX-License-Identifier: MIT
#include "roster/tag_player.h"

#include <string>
#include <vector>

#include "roster/column_menu.h"
#include "roster/roster_places.h"
#include "session/session.h"
#include "store/roster_file.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

// Lets the user mark players in a two-column list where the mark lives in the text itself, as the
// first character of a line in s.roster.rosterLines. TagPlayer builds the lines from the roster
// file, RunMarking changes them while it moves between the two column menus, and after Esc the
// first characters become the 1 or 0 of markByPlace. No roster record is written, and the roster
// file is left open.
constexpr int kPlacesPerColumn = 15;
constexpr char kCheckMark = static_cast<char>(251);
constexpr char kHardBlank = static_cast<char>(glyph::kHardBlank);
constexpr char kLightShade = static_cast<char>(glyph::kLightShade);

// An item starts with a hard blank, which becomes a check mark while the player is marked; the
// light shades of an open place make it unmarkable.
std::string ItemOf(const PlayerRecord& player) {
  if (IsOpenPlace(player)) return kHardBlank + std::string(24, kLightShade);
  // The first blank is the place of the mark; the second stays and keeps the mark off the name.
  return std::string(2, kHardBlank) + Trim(player.name) + std::string(2, kHardBlank);
}

void DrawFrame(Session& s, const std::string& caption) {
  Screen& screen = s.ui.screen;
  DrawBox(screen, 3, 6, 21, 74);
  const std::string name = Trim(s.teamNames[static_cast<std::size_t>(s.selectedTeam)]);
  // A name of 10 letters becomes 12 characters with its blanks and starts at column 39 - 6 = 33.
  screen.PrintAt(3, 39 - static_cast<int>(name.size() + 2) / 2, " " + name + " ");
  for (int row = 4; row <= 21; ++row) screen.PutCell(row, 40, glyph::kSglV, screen.Attr());
  DrawBox(screen, 21, 3, 24, 77);
  // Both boxes share row 21, so the joints are put in last; the second box would draw over them.
  screen.PutCell(21, 40, 207, screen.Attr());
  screen.PutCell(21, 6, 202, screen.Attr());
  screen.PutCell(21, 74, 202, screen.Attr());
  std::string captionLine = caption;
  screen.PrintAt(22, 4, CenterText(captionLine, 73));
  std::string finished = "Press Escape When Finished";
  screen.PrintAt(23, 4, CenterText(finished, 73));
}

void PrintItems(Session& s) {
  Screen& screen = s.ui.screen;
  screen.SetColor(color::kLightGrey, color::kBlue);
  for (int place = 1; place <= kRosterPlaces; ++place) {
    const bool left = place <= kPlacesPerColumn;
    screen.PrintAt(4 + (left ? place : place - kPlacesPerColumn), left ? 11 : 45,
                   s.roster.rosterLines[static_cast<std::size_t>(place)]);
  }
}

// The count goes under the column that is not covered by the menu.
void PrintCount(Screen& screen, int count, bool rightColumn) {
  screen.PrintAt(20, rightColumn ? 8 : 61, "Marked:" + PrintNumber(count));
  // Wipes the count left under the other column before the last switch.
  screen.PrintAt(20, rightColumn ? 61 : 8, std::string(10, ' '));
}

void Toggle(std::string& item, int& count) {
  if (item.find(kLightShade) != std::string::npos) return;
  if (item.front() == kHardBlank) {
    item.front() = kCheckMark;
    ++count;
  } else {
    item.front() = kHardBlank;
    --count;
  }
}

void RunMarking(Session& s) {
  const ColumnMenuMode mode(s.ui, true);
  auto& items = s.roster.rosterLines;
  bool rightColumn = false;
  int count = 0;
  for (;;) {
    // Both columns are printed on every round, so a changed mark shows, also in the column the
    // menu has left.
    PrintItems(s);
    PrintCount(s.ui.screen, count, rightColumn);
    const int first = rightColumn ? kPlacesPerColumn + 1 : 1;
    // The table is used from index 1, so the right column takes items 16 to 30.
    const auto column = items.begin() + first;
    const int result = ColumnMenu(s.ui, 4, rightColumn ? 41 : 7,
                                  std::vector<std::string>(column, column + kPlacesPerColumn));
    if (result == kMenuEsc) return;
    if (result == kMenuLeft) rightColumn = false;
    if (result == kMenuRight) rightColumn = true;
    // Result 3 in the right column is item 16 + 3 - 1 = 18. The table is changed, not the copies
    // the menu was given.
    if (result > 0) Toggle(items[static_cast<std::size_t>(first + result - 1)], count);
  }
}

}  // namespace

void TagPlayer(Session& s, const std::string& caption) {
  s.Enter("Tag Player");
  s.OpenRoster(s.selectedTeam);
  // Read before the drawing, whose helpers record their own names, so that a failed read names
  // this operation.
  for (int place = 1; place <= kRosterPlaces; ++place)
    s.roster.rosterLines[static_cast<std::size_t>(place)] = ItemOf(ReadPlace(s, place));
  ClearScreen(s);
  DrawFrame(s, caption);
  RunMarking(s);
  for (int place = 1; place <= kRosterPlaces; ++place) {
    const auto k = static_cast<std::size_t>(place);
    // front() needs a line that is not empty, which ItemOf provides for every place.
    s.roster.markByPlace[k] = s.roster.rosterLines[k].front() == kCheckMark ? 1 : 0;
  }
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "roster/assign_position.h"

#include <string>
#include <vector>

#include "roster/column_menu.h"
#include "roster/lineup.h"
#include "roster/roster_places.h"
#include "roster/starters_view.h"
#include "session/session.h"
#include "ui/colors.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// The labels of the codes of one column, then "RES".
std::vector<std::string> ColumnItems(const Session& s, int firstCode, int lastCode) {
  std::vector<std::string> items;
  for (int code = firstCode; code <= lastCode; ++code) items.push_back(PositionLabelOf(s, code));
  items.push_back("RES");
  return items;
}

void ShowNoDefenseMessage(Session& s) {
  PlayTune(s.ui.screen, 1);
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 10;
  alert.left = 42;
  std::vector<std::string> lines{"You Elected Not To Use", "Defensive Statistics In",
                                 "The Set Up Procedure"};
  Windows(s.ui, alert, lines);
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

// The position code of the item chosen. Esc opens the column again, Left and Right move between
// the columns (the defense column only in a league that uses it); only Enter on an item ends.
int ChoosePosition(Session& s) {
  const ColumnMenuMode mode(s.ui, false);
  s.ui.helpTopic = topic::kLineupPosition;
  bool defense = false;
  for (;;) {
    if (defense) {
      // Item n is code n + 7, so the seventh item, "RES", is 14.
      const int result =
          ColumnMenu(s.ui, 6, 37, ColumnItems(s, kFirstDefenseCode, kLastStartingCode));
      if (result > 0) return result + kLastOffenseCode;
      if (result == kMenuLeft) defense = false;
    } else {
      const int result = ColumnMenu(s.ui, 6, 3, ColumnItems(s, 1, kLastOffenseCode));
      if (result > 0) return result > kLastOffenseCode ? kPositionReserve : result;
      if (result == kMenuRight && s.config.defenseUsed == 1) defense = true;
      if (result == kMenuRight && s.config.defenseUsed != 1) ShowNoDefenseMessage(s);
    }
  }
}

// Moves the present holder of a starting code to the reserve.
void FreePosition(Session& s, int code) {
  for (int place = 1; place <= s.RosterSize(); ++place) {
    if (s.roster.positionByPlace[static_cast<std::size_t>(place)] != code) continue;
    PlayerRecord holder = ReadPlace(s, place);
    holder.position = kPositionReserve;
    WriteRecord(RosterInUse(s), place, holder);
    return;
  }
}

void ShowHeading(Session& s, std::string heading) {
  if (heading.empty()) return;
  s.ui.screen.SetColor(color::kWhite, color::kBlue);
  s.ui.screen.PrintAt(3, 1, CenterText(heading, 80));
}

}  // namespace

int AssignPosition(Session& s, const std::string& heading) {
  s.Enter("AssignPosition");
  ViewStarters(s);
  ShowHeading(s, heading);
  const int code = ChoosePosition(s);
  // The lineup and the menus recorded their own names; a failed write must name this one.
  s.Enter("AssignPosition");
  if (IsStartingCode(code)) FreePosition(s, code);
  return code;
}

}  // namespace gv

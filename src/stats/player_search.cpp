// SPDX-License-Identifier: MIT
#include "stats/player_search.h"

#include <cstddef>

#include "session/session.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

// The search box's dividing line: 199, 55 times 196, 182.
std::string Separator() {
  // One corner piece, 55 dashes and one end piece make 57 characters, so printed at column 12 the
  // line reaches column 68 and meets both sides of the box.
  return static_cast<char>(199) + std::string(55, static_cast<char>(glyph::kSglH)) +
         static_cast<char>(182);
}

// The name of a lineup position; none for a code outside the table (a damaged record).
std::string PositionName(const Session& s, int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= s.positionNames.size()) return "";
  return s.positionNames[static_cast<std::size_t>(position)];
}

// Clears `width` columns from column 14 on rows `first` to `last`, both included; a width of 50
// ends at column 63, short of the frame at 68.
void BlankRows(Screen& screen, int first, int last, int width) {
  for (int row = first; row <= last; ++row) screen.PrintAt(row, 14, std::string(width, ' '));
}

// Only row 9 is cleared first, as it still holds the "Searching" line; rows 10 to 14 rely on
// ChooseMatch having blanked the match before.
void ShowMatch(Session& s, int team, const PlayerRecord& player) {
  Screen& screen = s.ui.screen;
  BlankRows(screen, 9, 9, 40);
  screen.PrintAt(9, 14, RTrim(player.name));
  screen.PrintAt(10, 14, "Current Team: " + s.teamNames[static_cast<std::size_t>(team)]);
  screen.PrintAt(11, 14, "Position: " + PositionName(s, player.position));
  screen.PrintAt(12, 14, "Signed Through: " + NumberText(player.contractExpires));
  std::string acquired = RTrim(player.acquired);
  std::string rest;
  // `acquired` keeps the part that fits on row 13 and `rest` takes what is left for row 14. The 12
  // characters of "Acquired in " put the text at column 26.
  WrapText(acquired, rest, 40);
  screen.PrintAt(13, 14, "Acquired in ");
  screen.PrintAt(13, 26, acquired);
  screen.PrintAt(14, 14, rest);
}

// Shows one match and asks whether to go on; true when the commissioner stops at him.
bool ChooseMatch(Session& s, int team, const PlayerRecord& player) {
  ShowMatch(s, team, player);
  s.ui.helpTopic = topic::kContinueSearch;
  // Answer 2 is NO, also the answer offered first: not continuing means this player is the one
  // wanted.
  const int answer = Verify(s.ui, 16, 27, "", "Continue Search?", 2);
  s.ui.screen.SetColor(color::kLightGrey, color::kBlue);
  if (answer == 2) return true;
  BlankRows(s.ui.screen, 9, 14, 50);
  return false;
}

// Walks team t's roster places in use; the place chosen, or 0.
int SearchRoster(Session& s, int team, const std::string& searchText) {
  Screen& screen = s.ui.screen;
  s.CloseRoster();
  BlankRows(screen, 9, 9, 40);
  screen.PrintAt(9, 14, "Searching " + s.teamNames[static_cast<std::size_t>(team)]);
  const RecordFile& roster = s.OpenRoster(team);
  for (int place = 1; place <= s.RosterSize(); ++place) {
    const PlayerRecord player = ReadRecord<PlayerRecord>(roster, place);
    // Both sides have been through UpperCaseName, so the case typed does not matter. An empty
    // search text is found in every name, so each place is then offered in turn.
    if (UpperCaseName(RTrim(player.name)).find(searchText) == std::string::npos) continue;
    if (ChooseMatch(s, team, player)) return place;
  }
  return 0;
}

void ShowNotFound(Session& s, const std::string& searchText) {
  Screen& screen = s.ui.screen;
  BlankRows(screen, 9, 9, 40);
  std::string notFound = searchText + " not found ";
  screen.PrintAt(9, 14, CenterText(notFound, 54));
  std::string pressKey = "PRESS ANY KEY TO RETURN TO MENU";
  screen.PrintAt(10, 14, CenterText(pressKey, 54));
  WaitKey(screen);
}

// The typed search text, or nothing after Esc.
bool AskSearchText(Session& s, const std::string& prompt, std::string& searchText) {
  Screen& screen = s.ui.screen;
  s.ui.helpTopic = topic::kPlayerToFind;
  ClearScreen(s);
  DrawBox(screen, 6, 12, 15, 68);
  // The field starts at column 36, which leaves 12 columns for `prompt` after the heading's 10
  // characters.
  screen.PrintAt(7, 14, "PLAYER TO " + prompt);
  screen.PrintAt(8, 12, Separator());
  std::string text;
  int direction = 0;
  EditField(s.ui, text, 7, 36, 22, direction);
  // Set even after Esc, so the caller must go by the result and not by the text.
  searchText = UpperCaseName(Trim(text));
  return direction != edit::kCancel;
}

}  // namespace

PlayerFound PlayerSearch(Session& s, const std::string& prompt) {
  s.Enter("Player Search");
  PlayerFound found;
  std::string searchText;
  if (AskSearchText(s, prompt, searchText)) {
    // Places start at 1, so place 0 can stand for "none chosen" and keeps the walk going to the
    // next team.
    for (int team = 1; team <= s.teamCount && found.place == 0; ++team) {
      found.place = SearchRoster(s, team, searchText);
      if (found.place != 0) found.team = team;
    }
    // Also reached when there were matches but the commissioner passed over them all.
    if (found.place == 0) ShowNotFound(s, searchText);
  }
  ClearScreen(s);
  return found;
}

}  // namespace gv

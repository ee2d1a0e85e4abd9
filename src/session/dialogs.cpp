// SPDX-License-Identifier: MIT
#include "session/dialogs.h"

#include <vector>

#include "platform/printer.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/help_key.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Asks the user to pick a team, get a printer ready or choose where a report goes, using boxes and
// windows drawn over the session's screen. Both team choosers turn away a league without teams,
// then show one menu line per team and pass the choice on to become the selected team with its
// roster open. The window styles are shared through the session, so settings made for one window
// last until ResetWindowStyles. The width is that of a box from column 20 to 60 inside its edges:
// columns 21 to 59.
constexpr int kBoxInner = 39;

// Pads with the blank that is not a space, so that a menu line holds no two spaces in a row.
std::string PadHard(const std::string& text, std::size_t width) {
  // Only short text is padded; text longer than the width comes back uncut.
  std::string out = text;
  if (out.size() < width) out.resize(width, static_cast<char>(glyph::kHardBlank));
  return out;
}

std::vector<std::string> TeamLines(const Session& s) {
  const std::string hard2(2, static_cast<char>(glyph::kHardBlank));
  std::vector<std::string> lines;
  // Teams go in by number without gaps, so the menu's result, which counts from 1, is the team
  // number itself.
  for (int t = 1; t <= s.teamCount; ++t)
    lines.push_back(PadHard(s.teamNames[t], 30) + hard2 + static_cast<char>(glyph::kDblV) + hard2 +
                    PadHard(s.ownerNames[t], 30));
  return lines;
}

// The team chosen from the list, or a number below 1 for Esc.
int TeamListChoice(Session& s) {
  // Clears what an earlier window left in the shared styles before this menu sets its own
  // position.
  ResetWindowStyles(s.ui);
  std::vector<std::string> lines = TeamLines(s);
  WindowSpec& menu = s.ui.styles.menu;
  menu.top = 6;
  menu.left = 5;
  Windows(s.ui, menu, lines);
  const int choice = menu.result;
  CloseWindow(s.ui);
  return choice;
}

void MakeSelected(Session& s, int team) {
  s.selectedTeam = team;
  s.OpenRoster(team);
  ClearScreen(s);
}

void ShowSavingNote(Session& s, const std::string& firstLine, const std::string& fileName,
                    std::string_view caption) {
  std::vector<std::string> lines{Centered(firstLine, 25), Centered(fileName, 25),
                                 Centered("In the data directory", 25)};
  WindowSpec& info = s.ui.styles.info;
  info.top = 14;
  info.left = 45;
  Windows(s.ui, info, lines, "", caption);
}

void ShowDiskFileNotes(Session& s, const std::string& fileName) {
  WindowSpec& info = s.ui.styles.info;
  // These colors stay in the shared style, so both notes get them; ChoosePrintDestination resets
  // them afterwards.
  info.edgeBg = info.textBg = info.titleBg = info.footBg = color::kMagenta;
  info.shadow = 1;
  ShowSavingNote(s, "File will be saved as", fileName, " Press Any Key ");
  WaitKey(s.ui.screen);
  // Drawn at the same place as the first note, with no wait for a key, so it is still showing when
  // control returns to the caller.
  ShowSavingNote(s, "SAVING", fileName, "");
}

}  // namespace

namespace {

// A league without teams (its first team record "open") has no list to choose from: the
// commissioner is told so, and where teams come from, and no team is selected.
bool RefusedForNoTeams(Session& s) {
  if (s.teamCount >= 1) return false;
  std::vector<std::string> lines{"The League Has No Teams", "Add One in the League Editor",
                                 "Press Any Key"};
  for (std::string& line : lines) line = CenterText(line, 30);
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 10;
  alert.left = 25;
  Windows(s.ui, alert, lines);
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
  return true;
}

}  // namespace

void SelectTeam(Session& s) {
  s.Enter("Select Team");
  s.ui.helpTopic = topic::kChooseTeam;
  // Must come before the loop below, which ends only on a team number of 1 or more. The earlier
  // selection is left as it was.
  if (RefusedForNoTeams(s)) return;
  // Esc only brings the list up again; SelectTeamOrCancel is the variant that accepts it.
  int team = TeamListChoice(s);
  while (team < 1) team = TeamListChoice(s);
  MakeSelected(s, team);
}

bool SelectTeamOrCancel(Session& s) {
  s.Enter("Select Team");
  s.ui.helpTopic = topic::kChooseTeam;
  if (RefusedForNoTeams(s)) return false;
  const int team = TeamListChoice(s);
  // On false, the selected team and its open roster are unchanged.
  if (team < 1) return false;
  MakeSelected(s, team);
  return true;
}

// Shows the alert but selects nothing, so selectedTeam is still 0 on return.
void MustChooseTeam(Session& s) {
  if (s.selectedTeam != 0) return;
  std::vector<std::string> lines{"    Must Choose Team First", "Press Any Key to Return to Menu"};
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 10;
  alert.left = 26;
  Windows(s.ui, alert, lines);
  if (WaitKey(s.ui.screen) == key::kF1) {
    s.ui.helpTopic = topic::kMustChooseTeam;
    HelpKey(s.ui);
  }
}

void PrinterCheck(Session& s) {
  s.Enter("Printer Check");
  // A session without a printer object counts as not ready; the pointer is tested before Ready()
  // is called.
  if (s.printer && s.printer->Ready()) return;
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  screen.SetColor(color::kWhite, color::kBlue);
  DrawBox(screen, 10, 20, 13, 60);
  screen.PrintAt(11, 21, Centered("Turn On Printer", kBoxInner));
  screen.PrintAt(12, 21, Centered("Press Any Key When Ready", kBoxInner));
  WaitKey(screen);
  ClearScreen(s);
}

// Returns the menu's result: 1 for the disk file, 2 for the printer.
int ChoosePrintDestination(Session& s, const std::string& fileName) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 10, 20, 12, 60);
  screen.PrintAt(11, 21, Centered("Print To Disk File or Printer?", kBoxInner));
  s.ui.helpTopic = topic::kPrintDestination;
  std::vector<std::string> lines{"Disk File", "Printer"};
  WindowSpec& menu = s.ui.styles.menu;
  menu.edge = 4;
  menu.top = 12;
  menu.left = 30;
  Windows(s.ui, menu, lines);
  const int choice = menu.result;
  if (choice == 1) ShowDiskFileNotes(s, fileName);
  // Undoes the menu edge and the note colors, which later windows would otherwise inherit.
  ResetWindowStyles(s.ui);
  return choice;
}

}  // namespace gv

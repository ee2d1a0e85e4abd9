// SPDX-License-Identifier: MIT
#include "season/league_editor.h"

#include <string>
#include <vector>

#include "platform/files.h"
#include "session/dialogs.h"
#include "store/rollback_journal.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr int kEditorMenuContext = 9;
constexpr int kAnswerYes = 1;
constexpr int kAnswerNo = 2;
constexpr int kNameWidth = 30;

enum EditorChoice { kChangeNames = 1, kAddTeam, kDeleteTeam };

// An alert with two lines, left until a key is pressed.
void Refuse(Session& s, std::string line1, std::string line2) {
  std::string any = "Press Any Key to Return to Menu";
  std::vector<std::string> lines{CenterText(line1, 40), CenterText(line2, 40), "",
                                 CenterText(any, 40)};
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 10;
  alert.left = 18;
  Windows(s.ui, alert, lines);
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

// A held draft goes on from its order file (standing.dat), one record per team of the league
// as it was prepared: a team added or deleted in between would leave a turn to a team that is
// not there, so both wait until the draft is closed out.
bool RefusedWhileDraftHeld(Session& s, const std::string& action) {
  if (ReadRecord<TeamRecord>(s.Mgmt(), kLeagueInfoRecord).standingPlace == 0.0f) return false;
  Refuse(s, "A player draft is being held:", "close it out before " + action + ".");
  return true;
}

int EditorMenu(Session& s) {
  Screen& screen = s.ui.screen;
  ClearScreen(s);
  s.ui.menuContext = kEditorMenuContext;
  DrawBox(screen, 8, 15, 10, 65);
  std::string title = "League Editor";
  screen.PrintAt(9, 16, CenterText(title, 49));
  WindowSpec& menu = s.ui.styles.menu;
  menu.top = 10;
  menu.left = 24;
  std::vector<std::string> lines{"Change a Team/Owner Name", "Add an Expansion Team",
                                 "Delete a Team", "Return To Main Menu"};
  Windows(s.ui, menu, lines);
  const int choice = menu.result;
  CloseWindow(s.ui);
  // The team list of an action shows the help of a team choice, not of this menu's entries.
  s.ui.menuContext = 0;
  ClearScreen(s);
  return choice;
}

void DrawNameEntry(Session& s, int team) {
  Screen& screen = s.ui.screen;
  screen.SetColor(color::kWhite, color::kMagenta);
  DrawBox(screen, 8, 17, 14, 63);
  DrawBox(screen, 13, 30, 15, 50);
  screen.PrintAt(14, 32, std::string(1, static_cast<char>(185)));
  screen.PrintAt(14, 48, std::string(1, static_cast<char>(204)));
  std::string caption = "Team" + NumberText(team) + " of" + NumberText(s.teamCount);
  screen.PrintAt(14, 31, CenterText(caption, 19));
  const std::string shade(kNameWidth, static_cast<char>(glyph::kLightShade));
  screen.PrintAt(9, 19, "Team Name    " + shade);
  screen.PrintAt(11, 19, "Owner's Name " + shade);
}

// A team named "open" would end the team list at start-up and hide it and every team after it.
bool NameAccepted(Session& s, const std::string& teamName) {
  if (Trim(teamName) != "open") return true;
  Refuse(s, "\"open\" marks an unused team record:", "please give the team another name.");
  return false;
}

// The field loop: the two names, then the confirmation; leaves the names in the Session.
void EditTeamNames(Session& s, int team) {
  DrawNameEntry(s, team);
  std::string name = s.teamNames[team], owner = s.ownerNames[team];
  for (int field = 1;;) {
    int direction = edit::kNext;
    s.ui.helpTopic = topic::kTeamNames;
    if (field == 1) {
      s.teamNames[team] = EditField(s.ui, name, 9, 32, kNameWidth, direction);
    } else if (field == 2) {
      s.ownerNames[team] = EditField(s.ui, owner, 11, 32, kNameWidth, direction);
    } else {
      s.ui.helpTopic = topic::kConfirmation;
      if (Verify(s.ui, 16, 28, "", "Is Data Correct?", kAnswerYes) == kAnswerYes &&
          NameAccepted(s, s.teamNames[team]))
        return;
      field = 1;
      continue;
    }
    field += direction;
    if (field < 1 || field > 3) field = 1;
  }
}

void WriteTeamNames(Session& s, int team) {
  RollbackJournal unit(s.files, "change of names", "League Editor: names of " + s.teamNames[team]);
  TeamRecord record = ReadRecord<TeamRecord>(s.Mgmt(), team);
  record.teamName = s.teamNames[team];
  record.ownerName = s.ownerNames[team];
  WriteRecord(s.Mgmt(), team, record);
  unit.Commit();
}

void ChangeNames(Session& s) {
  SelectTeam(s);
  if (s.selectedTeam == 0) return;  // a league without teams
  TeamNameEntry(s, s.selectedTeam);
}

// The new team starts with nothing charged, won or owed. Its roster file and the team record that
// makes it part of the league are one unit.
void AddExpansionTeam(Session& s) {
  if (s.teamCount >= kMaxTeams) {
    Refuse(s, "The league already has 15 teams:", "no expansion team can be added.");
    return;
  }
  if (RefusedWhileDraftHeld(s, "adding a team")) return;
  s.CloseRoster();
  const int team = ++s.teamCount;
  s.teamNames[team].clear();
  s.ownerNames[team].clear();
  EditTeamNames(s, team);
  RollbackJournal unit(s.files, "addition of a team", "League Editor: add " + s.teamNames[team]);
  CreateRosterFile(s.files, TeamFileName(team));
  TeamRecord record = ReadRecord<TeamRecord>(s.Mgmt(), team);
  record.teamName = s.teamNames[team];
  record.ownerName = s.ownerNames[team];
  record.expenditures = 0;
  record.standingPlace = 0;
  record.amountDue = kNothingHeld;
  record.weeklyWinnings = 0;
  WriteRecord(s.Mgmt(), team, record);
  unit.Commit();
}

// Team `team` takes number team - 1: its record, then its roster file, copied over the one of the
// number it takes (the deleted team's, or the team moved before it, which is still under its own
// number too).
void MoveTeamDown(Session& s, int team) {
  WriteRecord(s.Mgmt(), team - 1, ReadRecord<TeamRecord>(s.Mgmt(), team));
  s.teamNames[team - 1] = s.teamNames[team];
  s.ownerNames[team - 1] = s.ownerNames[team];
  if (s.files.FileExists(TeamFileName(team)))
    s.files.CopyFile(TeamFileName(team), TeamFileName(team - 1));
  else
    s.files.DeleteFile(TeamFileName(team - 1));
}

// Removes team `gone` and moves the teams after it down by one number, all in one unit: a stop on
// the way never leaves a team twice or a team without its roster file.
void RemoveTeam(Session& s, int gone) {
  const int last = s.teamCount;
  RollbackJournal unit(s.files, "deletion of a team", "League Editor: delete " + s.teamNames[gone]);
  for (int team = gone + 1; team <= last; ++team) MoveTeamDown(s, team);
  WriteRecord(s.Mgmt(), last, FreeTeamRecord(s.config.draftFunds));
  // The last number's roster file is now under the number below, or (the last team deleted)
  // its record named it until now.
  s.files.DeleteFile(TeamFileName(last));
  unit.Commit();
  s.teamNames[last].clear();
  s.ownerNames[last].clear();
  s.selectedTeam = 0;
  --s.teamCount;
}

void DeleteTeam(Session& s) {
  if (s.teamCount <= 1) {
    Refuse(s, "The league's only team", "cannot be deleted.");
    return;
  }
  if (RefusedWhileDraftHeld(s, "deleting a team")) return;
  SelectTeam(s);
  const int team = s.selectedTeam;
  s.CloseRoster();
  ClearScreen(s);
  s.ui.helpTopic = topic::kDeleteTeam;
  if (Verify(s.ui, 10, 27, s.teamNames[team], "Delete This Team?", kAnswerNo) == kAnswerNo) return;
  RemoveTeam(s, team);
}

}  // namespace

void TeamNameEntry(Session& s, int team) {
  EditTeamNames(s, team);
  WriteTeamNames(s, team);
}

void LeagueEditor(Session& s) {
  if (s.configFile) s.config = ReadRecord<LeagueConfig>(*s.configFile, 1);
  switch (EditorMenu(s)) {
    case kChangeNames: ChangeNames(s); break;
    case kAddTeam: AddExpansionTeam(s); break;
    case kDeleteTeam: DeleteTeam(s); break;
    default: break;
  }
  // The selected team's roster file is in use again for the manager's commands.
  if (s.selectedTeam != 0 && s.rosterFileTeam != s.selectedTeam) s.OpenRoster(s.selectedTeam);
}

}  // namespace gv

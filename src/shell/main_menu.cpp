// SPDX-License-Identifier: MIT
#include "shell/main_menu.h"

#include <array>
#include <cmath>

#include "calendar/date_entry.h"
#include "draft/player_draft.h"
#include "finance/prize_money.h"
#include "newsletter/news_letter.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "roster/free_agent.h"
#include "roster/player_options.h"
#include "roster/player_trades.h"
#include "roster/print_roster.h"
#include "roster/roster_view.h"
#include "roster/starters_view.h"
#include "season/end_season.h"
#include "season/league_editor.h"
#include "session/dialogs.h"
#include "session/session.h"
#include "shell/backup.h"
#include "shell/snapshot_keeper.h"
#include "shell/undo.h"
#include "stats/league_records.h"
#include "stats/player_edit.h"
#include "stats/player_search.h"
#include "stats/standings.h"
#include "stats/stat_update.h"
#include "store/team_record.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// First command number of each drop-down minus one.
constexpr std::array<int, 5> kOffsets{0, 0, 2, 9, 17};
// Screen column of each drop-down, chosen to fall under its label in DrawMenuBar. Bar items count
// from 1, so index 0 is unused here and in kOffsets.
constexpr std::array<int, 5> kMenuLeft{0, 7, 20, 34, 48};

// The values are the drop-down's offset plus the entry's place in it, so this order, kOffsets and
// the lists in DropDownEntries must change together. The sixth entry of bar item 3 is 9 + 6 = 15,
// kDraft.
enum Command {
  kLeagueUpdate = 1,
  kCorrectStats,
  kSelectTeam,
  kViewStarters,
  kViewRoster,
  kPlayerOptions,
  kPrintRoster,
  kSignFreeAgent,
  kTradePlayers,
  kStandings,
  kNewsLetter,
  kPlayerSearch,
  kLeagueRecords,
  kResetDate,
  kDraft,
  kPrizeFund,
  kCloseOut,
  kLeagueEditor,
  kExit
};

// What ChooseCommand gives for Alt+U.
constexpr int kUndoRequest = 0;

// Relies on these commands being consecutive, 4 to 9. kSelectTeam stays outside the range, or no
// team could ever be chosen.
bool NeedsTeam(int command) { return command >= kViewStarters && command <= kTradePlayers; }

// Record 16 of Mgmt.dat describes the league, not a team, and its standingPlace field serves as
// the flag: 1 while a draft is held.
float DraftHeldFlag(Session& s) { return ReadRecord<TeamRecord>(s.Mgmt(), 16).standingPlace; }

void DrawMenuBar(Session& s) {
  Screen& screen = s.ui.screen;
  ClearScreen(s);
  screen.SetColor(color::kWhite, color::kBlue);
  DrawBox(screen, 7, 6, 10, 74);
  screen.PrintAt(8, 8, " Update       Manager's     Commissioner's        End    ");
  screen.PrintAt(9, 8, " Stats        Options       Options               Program  ");
}

// The magenta "Selected Team : " note under the Manager's Options drop-down.
void ShowSelectedTeam(Session& s) {
  WindowSpec& info = s.ui.styles.info;
  // The info style is shared, so its colours and shadow are put back afterwards. The position is
  // not: top and left keep the values of this window. The window itself stays open for the caller
  // to close.
  const WindowSpec saved = info;
  info.top = 20;
  info.left = 20;
  info.shadow = 1;
  info.edgeBg = info.textBg = info.titleBg = info.footBg = color::kMagenta;
  std::vector<std::string> lines{"Selected Team : " + s.teamNames[s.selectedTeam]};
  Windows(s.ui, info, lines, "", "");
  const std::int16_t top = info.top, left = info.left;
  info = saved;
  info.top = top;
  info.left = left;
}

// The drop-down entry of a command, as a snapshot taken before it is named ("League Update").
std::string CommandName(Session& s, int command) {
  // Searching from the last drop-down down, the first offset below the command is the right one.
  // Command 15 is not above 17 but is above 9, so it is bar item 3, index 15 - 9 - 1 = 5.
  for (int bar = 4; bar >= 1; --bar)
    if (command > kOffsets[bar]) {
      const std::vector<std::string> entries = DropDownEntries(s, bar);
      const auto entry = static_cast<std::size_t>(command - kOffsets[bar] - 1);
      return entry < entries.size() ? Trim(entries[entry]) : std::string();
    }
  return {};
}

// Runs the drop-downs until a command is chosen; returns its number (kUndoRequest for Alt+U).
int ChooseCommand(Session& s, int& barItem) {
  // The mode and the context set in the loop stay on when a command is returned; MainMenu clears
  // both. barItem belongs to the caller, so the next round opens the drop-down used last.
  s.ui.menuBarMode = 1;
  WindowSpec& menu = s.ui.styles.menu;
  for (;;) {
    // Set again for every drop-down: the help window of F1 restores the window styles.
    menu.top = 10;
    menu.edge = 4;
    s.ui.menuContext = barItem;
    // The note opens before the menu and so lies beneath it, which is why two windows are closed
    // below when it is shown.
    const bool teamNote = barItem == 2 && s.selectedTeam != 0;
    if (teamNote) ShowSelectedTeam(s);
    std::vector<std::string> lines = DropDownEntries(s, barItem);
    menu.left = static_cast<std::int16_t>(kMenuLeft[barItem]);
    Windows(s.ui, menu, lines, "", "");
    const int result = menu.result;
    CloseWindow(s.ui);
    if (teamNote) CloseWindow(s.ui);
    if (result > 0) return result + kOffsets[barItem];
    if (result == kMenuUndoRequest) return kUndoRequest;
    // -2 steps to the drop-down on the left and -3 to the one on the right, wrapping between 1 and
    // 4. Any other result shows the same drop-down again.
    if (result == -2) barItem = barItem == 1 ? 4 : barItem - 1;
    if (result == -3) barItem = barItem == 4 ? 1 : barItem + 1;
  }
}

void ResetDate(Session& s) {
  ClearScreen(s);
  ResetLeagueDate(s.ui, s.currentDate, s.longDate, s.currentYear);
}

// League Update starts at the real team after the one a held update finished with.
void LeagueUpdate(Session& s) {
  const TeamRecord league = ReadRecord<TeamRecord>(s.Mgmt(), kLeagueInfoRecord);
  StatUpdate(s, UpdateStartTeam(league));
}

void SelectTeamCommand(Session& s) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  screen.SetColor(color::kWhite, color::kCyan);
  DrawBox(screen, 3, 20, 5, 60);
  std::string title = "Select Team";
  // 39 is the inside width of the box, columns 21 to 59.
  screen.PrintAt(4, 21, CenterText(title, 39));
  SelectTeam(s);
}

}  // namespace

std::string DraftEntryText(int leagueType, float draftHeldFlag) {
  // Only exactly 1 counts as held; any other value offers to start afresh.
  const bool held = draftHeldFlag == 1.0f;
  if (leagueType < 3) return held ? "Resume Player Draft" : "Hold Player Draft";
  return held ? "Resume Player Auction" : "Hold Player Auction";
}

std::vector<std::string> DropDownEntries(Session& s, int barItem) {
  switch (barItem) {
    case 1: return {"League Update", "Correct Player Stats"};
    case 2:
      return {"Select Team",        "View Starting Lineup",
              "View Entire Roster", "Individual Player Options",
              "Print Out Roster",   "Sign Free Agent",
              "Trade Players"};
    case 3: {
      // With Mgmt.dat not open the flag cannot be read, and the draft counts as not held.
      const float held = s.mgmtFile ? DraftHeldFlag(s) : 0.0f;
      return {"Calculate League Standings",
              "Print NewsLetter",
              "Player Search",
              "View League Records",
              "Reset Date",
              DraftEntryText(s.config.leagueType, held),
              "Prize Fund Options",
              "Close Out" + NumberText(static_cast<double>(s.currentYear)) + " Season"};
    }
    default: return {"League Editor", "Exit to DOS"};
  }
}

bool RunCommand(Session& s, int command) {
  // Refusing still returns true, because false would end the program.
  if (NeedsTeam(command) && s.selectedTeam == 0) {
    MustChooseTeam(s);
    return true;
  }
  switch (command) {
    case kLeagueUpdate: LeagueUpdate(s); break;
    case kCorrectStats: PlayerEdit(s, " EDIT:"); break;
    case kSelectTeam: SelectTeamCommand(s); break;
    case kViewStarters:
      // The view returns with its listing on the screen, and the menu clears the screen next, so
      // the key wait is what lets it be read.
      ViewStarters(s);
      WaitKey(s.ui.screen);
      break;
    case kViewRoster:
      ViewRoster(s);
      WaitKey(s.ui.screen);
      break;
    case kPlayerOptions: PlayerOptions(s); break;
    case kPrintRoster: PrintRoster(s); break;
    case kSignFreeAgent: SignFreeAgent(s); break;
    case kTradePlayers: PlayerTrades(s); break;
    case kStandings:
      // Cleared before the standings are calculated, unlike the commands in the second switch,
      // which drop the team only after they have run.
      s.selectedTeam = 0;
      CalculateStandings(s);
      break;
    case kNewsLetter: NewsLetter(s); break;
    case kPlayerSearch: PlayerSearch(s, "SEARCH FOR: "); break;
    case kLeagueRecords: ViewLeagueRecords(s); break;
    case kResetDate: ResetDate(s); break;
    case kDraft: PlayerDraft(s); break;
    case kPrizeFund: PrizeMoney(s); break;
    case kCloseOut: EndSeason(s, s.currentYear); break;
    case kLeagueEditor: LeagueEditor(s); break;
    case kExit: ExitProgram(s); return false;
    default: break;
  }
  // After these commands no team is selected, and MainMenu then closes the roster file. The others
  // keep the team, so several manager's options can be used on it in a row.
  switch (command) {
    case kLeagueUpdate:
    case kCorrectStats:
    case kNewsLetter:
    case kPlayerSearch:
    case kDraft:
    case kPrizeFund:
    case kCloseOut: s.selectedTeam = 0; break;
    default: break;
  }
  return true;
}

namespace {

// The work files (*.tmp) go, but for the list of released players of a close-out that is not
// finished: it is printed when the close-out is run again to its end.
void DeleteWorkFiles(Session& s) {
  if (!CloseOutUnfinished(s.files)) {
    s.files.DeletePattern(".", "*.tmp");
    return;
  }
  // The names are compared in lower case, so the list is kept however its file name is spelled.
  for (const std::string& name : s.files.MatchingFiles(".", "*.tmp"))
    if (LowerCase(name) != "freeagnt.tmp") s.files.DeleteFile(name);
}

}  // namespace

// The order matters: the files are closed before work files are deleted and the backup is offered,
// and the deletion works on the current directory, so it must come before the return to the start
// directory.
void ExitProgram(Session& s) {
  s.CloseRoster();
  s.mgmtFile.reset();
  s.configFile.reset();
  if (s.printer) s.printer->Close();
  DeleteWorkFiles(s);
  OfferBackup(s);
  s.files.SelectDrive(s.startDrive);
  if (s.files.CurrentDirectory(s.startDrive) != s.startDirectory)
    s.files.ChangeDirectory(s.startDirectory);
  Screen& screen = s.ui.screen;
  screen.SetPages(0, 0);
  screen.SetColor(color::kLightGrey, color::kBlack);
  screen.Clear();
  screen.Locate(1, 1);
  screen.Flush();
}

void MainMenu(Session& s) {
  // Built while the data directory is current, because the keeper resolves its folders once, here.
  // The exit snapshot needs them after ExitProgram has changed directory.
  SnapshotKeeper snapshots(s);
  int barItem = 2;
  for (;;) {
    // Keys typed ahead during the last command must not pick the next one.
    FlushKeyboard(s.ui.screen);
    if (s.selectedTeam == 0) s.CloseRoster();
    DrawMenuBar(s);
    const int command = ChooseCommand(s, barItem);
    s.ui.menuBarMode = 0;
    s.ui.menuContext = 0;
    // The undo runs outside BeginCommand and EndCommand, so the keeper takes no snapshot of its
    // own for it.
    if (command == kUndoRequest) {
      UndoLastChange(s, snapshots.Folders(), SnapshotsToKeep(s));
      continue;
    }
    ClearScreen(s);
    // The name is read before the command runs, since running it can change the entry's text, such
    // as Hold to Resume.
    snapshots.BeginCommand(CommandName(s, command));
    const bool goOn = RunCommand(s, command);
    // Also needed after the exit command, whose changes are recorded before the exit snapshot is
    // considered. If a command throws, this is skipped and the keeper's destructor only stops the
    // watching.
    snapshots.EndCommand();
    if (!goOn) {
      snapshots.AtExit();
      return;
    }
  }
}

}  // namespace gv

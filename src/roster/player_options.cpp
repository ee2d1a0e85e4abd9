// SPDX-License-Identifier: MIT
#include "roster/player_options.h"

#include <string>
#include <vector>

#include "roster/assign_position.h"
#include "roster/charge_fee.h"
#include "roster/choose_real_team.h"
#include "roster/column_menu.h"
#include "roster/lineup.h"
#include "roster/player_options_extension.h"
#include "roster/player_views.h"
#include "roster/release_from_roster.h"
#include "roster/roster_places.h"
#include "roster/roster_view.h"
#include "roster/transaction_log.h"
#include "session/session.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr const char* kContextName = "Player Options";
constexpr int kPlayerMenuContext = 8;
constexpr int kLinesPerColumn = 15;

enum PlayerMenuEntry {
  kViewStats = 1,
  kChangePosition,
  kExtendContract,
  kReleasePlayer,
  kChangeRealTeam,
};

const std::string& SelectedTeamName(const Session& s) {
  return s.teamNames[static_cast<std::size_t>(s.selectedTeam)];
}

// The roster place chosen from the roster lines, 0 on Esc. A line beyond the roster size
// sounds the signal and the list stays.
int ChoosePlace(Session& s) {
  const ColumnMenuMode mode(s.ui, true);
  s.ui.helpTopic = topic::kChoosingAPlayer;
  bool rightColumn = false;
  for (;;) {
    const int first = rightColumn ? kLinesPerColumn + 1 : 1;
    const auto lines = s.roster.rosterLines.begin() + first;
    const int result = ColumnMenu(s.ui, 4, rightColumn ? 42 : 7,
                                  std::vector<std::string>(lines, lines + kLinesPerColumn));
    if (result == kMenuEsc) return 0;
    if (result == kMenuLeft) rightColumn = false;
    if (result == kMenuRight) rightColumn = true;
    if (result <= 0) continue;
    const int place = first + result - 1;
    if (place <= s.RosterSize()) return place;
    PlayTune(s.ui.screen, 2);
  }
}

int PlayerMenu(Session& s, const std::string& name) {
  ResetWindowStyles(s.ui);
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 6, 20, 9, 60);
  std::string team = SelectedTeamName(s);
  std::string player = name;
  screen.PrintAt(7, 21, CenterText(team, 39));
  screen.PrintAt(8, 21, CenterText(player, 39));
  std::vector<std::string> lines{"View Stats",     "Change Position",       "Extend Contract",
                                 "Release Player", "Change Real Life Team", "Return to Main Menu"};
  WindowSpec& menu = s.ui.styles.menu;
  menu.edge = 4;
  menu.top = 9;
  menu.left = 25;
  s.ui.menuContext = kPlayerMenuContext;
  Windows(s.ui, menu, lines);
  s.ui.menuContext = 0;
  const int choice = menu.result;
  CloseWindow(s.ui);
  return choice;
}

// The new lineup position; a reserve who starts costs the activation fee in a league with fees.
// The previous holder of a starting code has been made a reserve by the chooser, unlogged.
void ChangePosition(Session& s, int place, int oldPosition) {
  const bool activation = s.config.leagueType > kDraftLeague && oldPosition == kPositionReserve;
  // The chooser moves a displaced starter to the reserve at once, so a fee that could not be
  // booked refuses the change before the chooser opens.
  if (activation && !FeeFits(s, s.selectedTeam, s.config.activationFee)) return;
  // The displaced starter, the fee, the log line and the player's new position are one unit.
  RollbackJournal unit(
      s.files, "change of position",
      "Change Position: " + RTrim(ReadPlace(s, place).name) + ", " + SelectedTeamName(s));
  const int code = AssignPosition(s);
  s.Enter(kContextName);
  if (activation && code < kPositionReserve)
    ChargeTeamFee(s, s.selectedTeam, s.config.activationFee);
  // Read again: a player who chose the code he held has just been moved to the reserve.
  PlayerRecord player = ReadPlace(s, place);
  if (player.position == code) {
    unit.Commit();
    return;
  }
  AppendTransaction(
      s.files, PositionChangeLine(player.name, PositionLabelOf(s, oldPosition),
                                  PositionLabelOf(s, code), SelectedTeamName(s), s.currentDate));
  player.position = code;
  WriteRecord(RosterInUse(s), place, player);
  unit.Commit();
}

// A unit of its own, so that the snapshot before it (and the undo question) names the player.
void ChangeRealTeam(Session& s, int place, PlayerRecord player) {
  player.realTeam = ChooseRealTeam(s);
  s.Enter(kContextName);
  RollbackJournal unit(s.files, "change of real team",
                       "Change Real Team: " + RTrim(player.name) + ", " + SelectedTeamName(s));
  WriteRecord(RosterInUse(s), place, player);
  unit.Commit();
}

// One action of the player's menu; false when Player Options ends.
bool RunEntry(Session& s, int entry, int place, const PlayerRecord& player, const std::string& name,
              ExtensionMemory& memory) {
  switch (entry) {
    case kViewStats: ViewStatsMenu(s, player, name); return true;
    case kChangePosition: ChangePosition(s, place, player.position); return true;
    case kExtendContract: return ExtendContract(s, place, memory) == ExtensionOutcome::kDone;
    case kReleasePlayer: return ReleaseFromRoster(s, place) == ReleaseOutcome::kKept;
    case kChangeRealTeam: ChangeRealTeam(s, place, player); return true;
    default: return false;  // Esc or "Return to Main Menu"
  }
}

void WorkOnPlayer(Session& s, int place) {
  ExtensionMemory memory;
  for (;;) {
    s.Enter(kContextName);
    const PlayerRecord player = ReadPlace(s, place);
    if (IsOpenPlace(player)) return;
    const std::string name = RTrim(player.name);
    if (!RunEntry(s, PlayerMenu(s, name), place, player, name, memory)) return;
  }
}

}  // namespace

void PlayerOptions(Session& s) {
  s.Enter(kContextName);
  s.ui.helpTopic = topic::kChoosingAPlayer;
  ViewRoster(s);
  s.Enter(kContextName);
  // Every line is appended on its own; the log need only exist, with its heading, from here on.
  CreateTransactionLog(s.files);
  const int place = ChoosePlace(s);
  if (place != 0) WorkOnPlayer(s, place);
}

}  // namespace gv

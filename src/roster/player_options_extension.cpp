// SPDX-License-Identifier: MIT
#include "roster/player_options_extension.h"

#include <vector>

#include "roster/roster_places.h"
#include "roster/transaction_log.h"
#include "session/session.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/typed_amount.h"

namespace gv {
namespace {

// Carries one contract extension from the refusal checks to the signed record. ExtendContract
// reads the player at the given place, stops at the first refusal, and otherwise asks for the
// years and a YES. Until that YES the new terms exist just in a copy in memory, so every earlier
// way out leaves the roster as it was. The typed years and the answer live in the caller's
// ExtensionMemory, which offers them again at the next extension of the same run.
constexpr int kMostYears = 5;
constexpr int kAnswerYes = 1;

const std::string& SelectedTeamName(const Session& s) {
  return s.teamNames[static_cast<std::size_t>(s.selectedTeam)];
}

// Columns 21 to 59 are the inside of the refusal box (20 to 60) and are also centred in the wider
// contract box (15 to 65), so both share these numbers.
void PrintCentred(Screen& screen, int row, std::string text) {
  screen.PrintAt(row, 21, CenterText(text, 39));
}

// A refusal: the lines centred in the box from row 9 on, until a key.
void ShowRefusal(Session& s, const std::vector<std::string>& lines) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  // Rows 9 to 12 are free inside this box, enough for the longest refusals: the name and three
  // lines.
  DrawBox(screen, 8, 20, 13, 60);
  int row = 9;
  for (const std::string& line : lines) PrintCentred(screen, row++, line);
  WaitKey(screen);
}

// Why the player may not be re-signed; no lines when he may. A draft league sounds the signal.
std::vector<std::string> RefusalOf(Session& s, const PlayerRecord& player,
                                   const std::string& name) {
  if (s.config.leagueType != kAuctionLeague) {
    PlayTune(s.ui.screen, 1);
    return {"Players Cannot Be Re-Signed", "In A Draft League"};
  }
  if (player.contractExtended != 0)
    return {name, "This Player Has Previously Been Signed",
            "To A Guaranteed Long Term Contract And", "May Not Be Re-Signed"};
  if (name.find('!') != std::string::npos)
    return {name, "This Player Is Playing Out His Option", "And May Not Be Re-Signed"};
  return {};
}

// The years typed, up to 5; values above are refused with the signal and asked again.
int AskYears(Session& s, ExtensionMemory& memory) {
  s.ui.helpTopic = topic::kExtensionYears;
  for (;;) {
    int direction = edit::kNext;
    // The text is stored before it is checked, so a refused answer is offered again for correction
    // and an accepted one is there at the next extension.
    memory.years = EditField(s.ui, memory.years, 11, 62, 1, direction);
    // An empty answer is no extension, as 0 is.
    const std::optional<int> years = Trim(memory.years).empty() ? 0 : ReadCount(memory.years);
    if (!years) {
      RefusalAlert(s.ui,
                   {"\"" + RTrim(memory.years) + "\" Is Not A Number Of Years", "Type 0 To 5"}, 15,
                   18);
      continue;
    }
    // No lower bound is tested here: 0 passes through, and the caller ends the run on it.
    if (*years <= kMostYears) return *years;
    PlayTune(s.ui.screen, 1);
  }
}

}  // namespace

ExtensionOutcome ExtendContract(Session& s, int place, ExtensionMemory& memory) {
  PlayerRecord player = ReadPlace(s, place);
  const std::string name = RTrim(player.name);
  const std::vector<std::string> refusal = RefusalOf(s, player, name);
  if (!refusal.empty()) {
    ShowRefusal(s, refusal);
    return ExtensionOutcome::kDone;
  }
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 8, 15, 14, 65);
  PrintCentred(screen, 9, name);
  screen.PrintAt(10, 21, "Current Salary: $" + LTrim(NumberText(player.salary)));
  screen.PrintAt(11, 21, "How Many Years To Extend Contract (1-5): ");
  const int years = AskYears(s, memory);
  if (years < 1) return ExtensionOutcome::kEndRun;

  // The raise counts once per added year: a salary of 10 with a raise of 5 and 2 years gives 20,
  // and an expiry of 1995 becomes 1997.
  const float salary = player.salary + static_cast<float>(years) * s.config.extensionRaise;
  const int expires = player.contractExpires + years;
  screen.PrintAt(12, 21, "Proposed Contract: $" + LTrim(NumberText(salary)) + " Per Year");
  screen.PrintAt(13, 21, "Guaranteed through: " + NumberText(expires));
  s.ui.helpTopic = topic::kConfirmation;
  memory.answer = Verify(s.ui, 16, 27, "", "Sign This Contract?", memory.answer);
  if (memory.answer != kAnswerYes) return ExtensionOutcome::kDone;

  player.salary = salary;
  player.contractExpires = expires;
  // With this flag stored, RefusalOf turns the player away at the next attempt.
  player.contractExtended = 1;
  s.Enter("Player Options");
  // The new contract and its log line are one unit.
  RollbackJournal unit(s.files, "contract extension",
                       "Extend Contract: " + RTrim(player.name) + ", " + SelectedTeamName(s));
  WriteRecord(RosterInUse(s), place, player);
  AppendTransaction(s.files, ExtensionLine(player.name, years, SelectedTeamName(s), s.currentDate));
  unit.Commit();
  return ExtensionOutcome::kDone;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "finance/accounts_receivable.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "finance/prize_rules.h"
#include "session/session.h"
#include "store/rollback_journal.h"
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

// The team chosen from the list of amounts due, or 0 for Esc. The list is a window of its own
// inside the box, in the standard frame: not in the drop-down corners that the menu before it
// left in the menu style.
int ChooseTeam(Session& s) {
  ResetWindowStyles(s.ui);
  Screen& screen = s.ui.screen;
  screen.SetColor(color::kWhite, color::kBlue);
  std::vector<std::string> lines;
  for (int k = 1; k <= s.teamCount; ++k) {
    const TeamRecord team = ReadRecord<TeamRecord>(s.Mgmt(), k);
    lines.push_back(PadRight(team.teamName, kTeamNameWidth) + "$" + LTrim(team.amountDue));
  }
  DrawBox(screen, 3, 2, 24, 78);
  screen.PrintAt(4, 20, "TEAM                           Amount Due");
  std::string caption = "Press <ESC> When Finished";
  screen.PrintAt(23, 3, CenterText(caption, 75));
  s.ui.helpTopic = topic::kAmountsDueList;
  WindowSpec& menu = s.ui.styles.menu;
  menu.top = 5;
  menu.left = 18;
  Windows(s.ui, menu, lines);
  const int choice = menu.result;
  CloseWindow(s.ui);
  return choice > 0 ? choice : 0;
}

void DrawPaymentDialog(Session& s, const TeamRecord& team) {
  Screen& screen = s.ui.screen;
  ClearScreen(s);
  DrawBox(screen, 10, 20, 14, 60);
  std::string name = RTrim(team.teamName);
  screen.PrintAt(11, 21, CenterText(name, 39));
  screen.PrintAt(12, 24, "Amount Due & Payable :" + FormatMoney(ParseNumber(team.amountDue)));
  screen.PrintAt(13, 24, "Amount Paid :");
}

// Beeps and says why nothing was recorded, until a key is pressed.
void ShowRefusal(Session& s, std::vector<std::string> lines) {
  RefusalAlert(s.ui, std::move(lines), 16, 18);
}

// The amount-due text the typed payment leaves, or nothing (and the reason shown) when the
// entry is no amount or its result would not fit the field.
std::optional<std::string> CheckedAmountDue(Session& s, const TeamRecord& team,
                                            const std::string& typed) {
  const std::optional<double> payment = PaymentAmount(typed);
  if (!payment) {
    ShowRefusal(s, {"\"" + typed + "\" Is Not An Amount", "Type The Amount Paid, Like 25.50"});
    return std::nullopt;
  }
  std::optional<std::string> due = AmountDueAfterPayment(team.amountDue, *payment);
  if (!due)
    ShowRefusal(s, {"The Amount Due Left Would Not Fit", "Its 8 Places: Nothing Was Recorded"});
  return due;
}

// Asks for the team's payment until it is confirmed and written (true) or Esc ends the
// accounts receivable (false).
bool TakePayment(Session& s, int teamNumber) {
  TeamRecord team = ReadRecord<TeamRecord>(s.Mgmt(), teamNumber);
  for (;;) {
    DrawPaymentDialog(s, team);
    std::string text;
    int direction = 0;
    s.ui.helpTopic = topic::kPayment;
    const std::string typed = EditField(s.ui, text, 13, 38, 6, direction);
    if (direction == edit::kCancel) return false;
    const std::optional<std::string> due = CheckedAmountDue(s, team, typed);
    if (!due) continue;
    s.ui.helpTopic = topic::kConfirmation;
    if (Verify(s.ui, 16, 27, "Correct?", "", 1) != 1) continue;
    team.amountDue = *due;
    // One record, but a unit all the same: the payment can then be named and undone as one.
    const std::string& name = s.teamNames[static_cast<std::size_t>(teamNumber)];
    RollbackJournal unit(s.files, "payment", "Prize Fund: payment, " + name);
    WriteRecord(s.Mgmt(), teamNumber, team);
    unit.Commit();
    return true;
  }
}

}  // namespace

void AccountsReceivable(Session& s) {
  for (int team = ChooseTeam(s); team > 0; team = ChooseTeam(s)) {
    s.selectedTeam = team;
    if (!TakePayment(s, team)) return;
  }
}

}  // namespace gv

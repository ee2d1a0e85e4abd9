// SPDX-License-Identifier: MIT
#include "finance/prize_money.h"

#include <functional>
#include <string>
#include <vector>

#include "finance/accounts_receivable.h"
#include "finance/prize_rules.h"
#include "session/session.h"
#include "store/team_record.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Runs one menu choice per call: the menu is drawn and closed, the screen cleared, and the choice
// either shows one view until a key is pressed or hands over to the accounts receivable. Nothing
// loops here, so control then goes back to the caller. The views only read, taking team rows and
// league-wide totals from the same management file through TeamRecord. The season-end arithmetic
// is left to the prize rules.
constexpr int kPrizeFundMenuContext = 12;

// The values are the 1-based positions of the menu lines in ChooseEntry, so reordering those lines
// means reordering these too. The fifth line, the return, has no name here and falls to the
// default case.
enum Entry { kExpenditures = 1, kWeeklyWinnings, kDistribution, kReceivable };

int ChooseEntry(Session& s) {
  Screen& screen = s.ui.screen;
  ClearScreen(s);
  DrawBox(screen, 10, 20, 12, 60);
  std::string title = "PRIZE FUND OPTIONS";
  screen.PrintAt(11, 21, CenterText(title, 39));
  WindowSpec& menu = s.ui.styles.menu;
  menu.top = 12;
  menu.left = 22;
  std::vector<std::string> lines{"View Team Expenditures To Date", "View Team Weekly Winnings",
                                 "View Prize Fund Distribution", "Accounts Receivable",
                                 "Return To Main Menu"};
  s.ui.menuContext = kPrizeFundMenuContext;
  Windows(s.ui, menu, lines);
  // The context lives in the shared Ui, so it is cleared to keep it from reaching the next menu.
  s.ui.menuContext = 0;
  const int choice = menu.result;
  CloseWindow(s.ui);
  ClearScreen(s);
  return choice;
}

// One line per team: its name field and the amount `column` gives, under `heading`.
void ShowTeamColumn(Session& s, const std::string& heading,
                    const std::function<std::string(const TeamRecord&)>& column) {
  Screen& screen = s.ui.screen;
  DrawBox(screen, 3, 10, 24, 70);
  screen.PrintAt(4, 12, "TEAM");
  screen.PrintAt(4, 40, heading);
  for (int k = 1; k <= s.teamCount; ++k) {
    const TeamRecord team = ReadRecord<TeamRecord>(s.Mgmt(), k);
    // Team 1 stands on row 5, below the headings; rows 5 to 23 hold 19 teams before the bottom
    // edge on row 24.
    screen.PrintAt(k + 4, 12, PadRight(team.teamName, kTeamNameWidth));
    screen.PrintAt(k + 4, 42, column(team));
  }
  WaitKey(screen);
}

// With 1000.00 in the fund and 300.00 of weekly payoffs to come, 700.00 is left to share: 280.00,
// 210.00, 140.00 and 70.00.
void ShowDistribution(Session& s) {
  Screen& screen = s.ui.screen;
  DrawBox(screen, 6, 10, 15, 70);
  std::string title = "PRIZE FUND DISTRIBUTION";
  screen.PrintAt(7, 11, CenterText(title, 59));
  // Two records of the team file hold league figures in team fields: here expenditures is the
  // fund's total, and in the counters record standingPlace is the number of weeks paid.
  const double fundToDate = ReadRecord<TeamRecord>(s.Mgmt(), kLeagueInfoRecord).expenditures;
  const float weeksPaid = ReadRecord<TeamRecord>(s.Mgmt(), kLeagueCountersRecord).standingPlace;
  const float payoffs = WeeklyPayoffsRemaining(s.config, weeksPaid);
  const double seasonEndFund = fundToDate - static_cast<double>(payoffs);
  screen.PrintAt(8, 20, "Total Prize Fund to Date: " + FormatMoney(fundToDate));
  screen.PrintAt(9, 20, "Weekly Payoffs Remaining: " + FormatMoney(payoffs));
  screen.PrintAt(10, 20, "Season End Prize Fund:    " + FormatMoney(seasonEndFund));
  const auto shares = SeasonPrizeShares(seasonEndFund);
  const std::vector<std::string> places{"1st Place     ", "2nd Place     ", "3rd Place     ",
                                        "4th Place     "};
  // The labels set the count and index the four shares, so a fifth label would read past the
  // array.
  for (std::size_t i = 0; i < places.size(); ++i)
    screen.PrintAt(11 + static_cast<int>(i), 20, places[i] + FormatMoney(shares[i]));
  WaitKey(screen);
}

}  // namespace

void PrizeMoney(Session& s) {
  s.Enter("Prize Money");
  switch (ChooseEntry(s)) {
    case kExpenditures:
      ShowTeamColumn(s, "EXPENDITURES",
                     [](const TeamRecord& t) { return FormatMoney(t.expenditures); });
      break;
    case kWeeklyWinnings:
      ShowTeamColumn(s, "WEEKLY WINNINGS TO DATE",
                     [](const TeamRecord& t) { return FormatUsing("$####.##", t.weeklyWinnings); });
      break;
    case kDistribution: ShowDistribution(s); break;
    case kReceivable: AccountsReceivable(s); break;
    default: break;
  }
}

}  // namespace gv

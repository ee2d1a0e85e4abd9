// SPDX-License-Identifier: MIT
#include "roster/free_agent.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "roster/assign_position.h"
#include "roster/charge_fee.h"
#include "roster/choose_real_team.h"
#include "roster/roster_places.h"
#include "roster/transaction_log.h"
#include "session/session.h"
#include "stats/stat_input.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/typed_amount.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr int kAnswerNo = 2;

// What the new player costs the team.
struct SigningTerms {
  std::string priceText;  // the purchase price as read, without "$", "," and blanks
  float price = 0;        // his salary; 0 outside an auction league
  float totalDue = 0;     // the price and the league's signing fee
};

const std::string& SelectedTeamName(const Session& s) {
  return s.teamNames[static_cast<std::size_t>(s.selectedTeam)];
}

void ShowRosterFull(Session& s) {
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 10;
  alert.left = 45;
  std::vector<std::string> lines{SelectedTeamName(s), "Roster Full", "", "Press Any Key"};
  Windows(s.ui, alert, lines);
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

// Draws the signing box and returns the name typed.
std::string AskName(Session& s) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  screen.SetColor(color::kLightGrey, color::kBlue);
  DrawBox(screen, 7, 18, 14, 62);
  std::string team = SelectedTeamName(s);
  screen.PrintAt(8, 21, CenterText(team, 39));
  screen.PrintAt(10, 21, "Player's Name: ");
  s.ui.helpTopic = topic::kPlayerName;
  std::string name;
  int direction = edit::kNext;
  return EditField(s.ui, name, 10, 36, 20, direction);
}

// A number text with exactly two decimals: " 25" -> " 25.00", " .5" -> " .50".
std::string WithTwoDecimals(std::string text) {
  if (text.find_first_of("ED") != std::string::npos) return text;
  const auto point = text.find('.');
  if (point == std::string::npos) return text + ".00";
  text.resize(std::max(text.size(), point + 3), '0');
  return text;
}

void ShowAuctionTotals(Session& s, const SigningTerms& terms) {
  const std::string fee = NumberText(static_cast<float>(RoundTo(s.config.signingFee, -2)));
  std::vector<std::string> lines{"Purchase Price    :" + terms.priceText,
                                 "League Signing Fee:" + WithTwoDecimals(fee),
                                 "Total Amount Due  :" + NumberText(terms.totalDue)};
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 15;
  alert.left = 10;
  alert.shadow = 1;
  Windows(s.ui, alert, lines);
}

// The purchase price (auction leagues) and the total due, by the league's type.
SigningTerms AskTerms(Session& s) {
  SigningTerms terms;
  if (s.config.leagueType >= kAuctionLeague) {
    Screen& screen = s.ui.screen;
    screen.PrintAt(11, 21, "Purchase Price * : ");
    screen.PrintAt(13, 21, "* Input purchase price before league fees");
    std::string price = "0";
    std::optional<double> read;
    while (!read) {
      s.ui.helpTopic = topic::kDollarAmount;
      int direction = edit::kNext;
      const std::string typed = RTrim(EditField(s.ui, price, 11, 39, 4, direction));
      read = ReadMoney(typed);
      if (!read) RefusalAlert(s.ui, {NotAnAmountLine(typed), kMoneyRule}, 15, 18);
    }
    terms.price = static_cast<float>(*read);
    terms.priceText = LTrim(NumberText(terms.price));
    terms.totalDue = terms.price + s.config.signingFee;
    ShowAuctionTotals(s, terms);
  } else if (s.config.leagueType == kDraftFeeLeague) {
    terms.totalDue = s.config.signingFee;
  }
  return terms;
}

// The open place made the new player's record: everything else stays as an open place has it.
PlayerRecord NewFreeAgent(Session& s, const std::string& name, const SigningTerms& terms) {
  PlayerRecord record;
  EmptyPlayerRecord(record);
  ZeroPlayerStats(record);
  record.name = (name + " *").substr(0, kNameWidth);
  record.realTeam = ChooseRealTeam(s);
  record.position = AssignPosition(s);
  record.salary = terms.price;
  record.contractExtended = 0;
  record.contractExpires = s.currentYear;
  return record;
}

// His statistics to date count for the teams he played for before: SEASON and BENCH both take
// them. The two sets hold the same values under the same limits, so one check covers both.
void EnterStatsToDate(Session& s, PlayerRecord& record) {
  StatEntries entries{};
  const EntryCheck check = [](int statistic, double value) {
    return StatLimitAlert(StatSetKind::kSeason, statistic, value);
  };
  StatInput(s, RTrim(record.name), record.realTeam, entries, topic::kFreeAgentStatistics, record,
            check);
  for (int st = 1; st <= kStatCount; ++st) {
    record.season.Set(st, entries[static_cast<std::size_t>(st)]);
    record.bench.Set(st, entries[static_cast<std::size_t>(st)]);
  }
}

}  // namespace

void SignFreeAgent(Session& s) {
  s.Enter("Free Agent");
  const int place = FirstOpenRosterPlace(s);
  if (place == 0) {
    ShowRosterFull(s);
    return;
  }
  const std::string name = AskName(s);
  const SigningTerms terms = AskTerms(s);
  s.ui.helpTopic = 0;
  if (Verify(s.ui, 15, 47, "", "Is Data Correct", 1) == kAnswerNo) return;
  // What the team would owe must fit before the real team, the lineup or anything is changed.
  if (!FeeFits(s, s.selectedTeam, terms.totalDue)) return;

  // The lineup he takes a place in, his record, the fee and the log line are one unit.
  RollbackJournal unit(s.files, "signing",
                       "Sign Free Agent: " + RTrim(name) + " to " + SelectedTeamName(s));
  PlayerRecord record = NewFreeAgent(s, name, terms);
  EnterStatsToDate(s, record);
  record.acquired = "Signed as Free Agent " + s.currentDate;
  // The choosers and the statistics entry named themselves; a failed write must name this one.
  s.Enter("Free Agent");
  WriteRecord(RosterInUse(s), place, record);
  ChargeTeamFee(s, s.selectedTeam, terms.totalDue);
  AppendTransaction(s.files, FreeAgentLine(record.name, SelectedTeamName(s), s.currentDate));
  unit.Commit();
}

}  // namespace gv

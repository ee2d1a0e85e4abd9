// SPDX-License-Identifier: MIT
#include "draft/draft_preparation.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "draft/held_position.h"
#include "platform/errors.h"
#include "roster/charge_fee.h"
#include "roster/count_roster.h"
#include "roster/transaction_log.h"
#include "season/end_season.h"
#include "session/session.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/help_key.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Passed to Verify as the answer offered first; the season-started reply uses the same numbers, 1
// for YES and 2 for NO.
constexpr int kAnswerNo = 2;
// Stored in the standingPlace of the league info record. PlayerDraft reads any nonzero value there
// as a draft to resume, and then skips the preparation.
constexpr float kDraftHeld = 1.0f;

// Waits for a key; F1 shows help `topic` instead of passing unnoticed. Returns the key.
int WaitKeyWithHelp(Session& s, int topic) {
  const int code = WaitKey(s.ui.screen);
  // The help comes after the key has been taken, and F1 is still returned, so a caller that tests
  // only for Esc goes on as with any other key.
  if (code == key::kF1) {
    s.ui.helpTopic = topic;
    HelpKey(s.ui);
  }
  return code;
}

// An alert at (top, left) holding `lines`, with an optional caption on its bottom edge.
void Popup(Session& s, int top, int left, std::vector<std::string> lines,
           const std::string& caption = {}) {
  // This is the shared alert style, changed in place, so its new position outlasts the call. The
  // window stays open: the caller waits for the key and then calls CloseWindow.
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = static_cast<std::int16_t>(top);
  alert.left = static_cast<std::int16_t>(left);
  Windows(s.ui, alert, lines, "", caption);
}

bool HasSeasonFigures(const PlayerRecord& player) {
  return player.season.passAttempts + player.season.rushAttempts + player.season.receivingYards > 0;
}

// The box of rows 10 to `bottom`, columns 20-60, with `lines` centred in 39 columns from row 11.
void CheckBox(Session& s, int bottom, const std::vector<std::string>& lines) {
  Screen& screen = s.ui.screen;
  DrawBox(screen, 10, 20, bottom, 60);
  for (std::size_t i = 0; i < lines.size(); ++i)
    screen.PrintAt(11 + static_cast<int>(i), 21, Centered(lines[i], 39));
}

// The keeper limit, team by team; false when the draft must wait (Esc, or any team over).
bool KeeperLimitsHold(Session& s) {
  ClearScreen(s);
  CheckBox(s, 13, {"Checking Roster Limits"});
  bool anyOver = false;
  for (int team = 1; team <= s.teamCount; ++team) {
    s.ui.screen.PrintAt(12, 21, Centered(s.teamNames[team], 39));
    // Exactly kKeeperLimit players is still allowed; only a larger count raises the alert.
    if (CountRosterPlayers(s, team) <= kKeeperLimit) continue;
    PlayTune(s.ui.screen, 1);
    // The loop goes on after a team that is over, so one check shows every offending team unless
    // Esc ends it.
    anyOver = true;
    Popup(s, 10, 10,
          {Centered(s.teamNames[team] + " exceeding" + NumberText(kKeeperLimit) + " player limit",
                    60),
           Centered("Press <ESC> to Return to Main Menu", 60),
           Centered("Press Any Other Key To Continue Check", 60)});
    const int code = WaitKeyWithHelp(s, topic::kKeeperLimit);
    CloseWindow(s.ui);
    if (code == key::kEsc) return false;
  }
  if (!anyOver) return true;
  CheckBox(s, 13,
           {"Rosters Must Be Reduced To" + NumberText(kKeeperLimit) + " Players",
            "Or Less Before Beginning Player Draft"});
  WaitKeyWithHelp(s, topic::kKeeperLimit);
  return false;
}

// A kept player whose salary the team's funds no longer cover leaves the roster, a free agent
// again: his release is logged as any release is.
void DropUnaffordable(Session& s, int team, RecordFile& roster, int place, PlayerRecord& player) {
  Popup(s, 12, 20, {Centered(RTrim(player.name), 40), Centered("Insufficient Funds", 40)},
        " Press Any Key ");
  const int code = WaitKey(s.ui.screen);
  AppendTransaction(s.files, ReleaseLine(player.name, s.teamNames[static_cast<std::size_t>(team)],
                                         s.currentDate));
  EmptyPlayerRecord(player);
  ZeroPlayerStats(player);
  WriteRecord(roster, place, player);
  if (code == key::kF1) {
    s.ui.helpTopic = topic::kInsufficientFunds;
    HelpKey(s.ui);
  }
  CloseWindow(s.ui);
}

// The salaries of the players team `team` keeps in an auction: in place order, each one that
// still fits its funds with those before it.
double KeptSalaries(Session& s, int team) {
  const RecordFile& roster = s.OpenRoster(team);
  double spent = ReadRecord<TeamRecord>(s.Mgmt(), team).expenditures;
  double kept = 0;
  for (int place = 1; place <= s.RosterSize(); ++place) {
    const PlayerRecord player = ReadRecord<PlayerRecord>(roster, place);
    if (IsOpenPlace(player)) continue;
    const double salary = player.salary;
    if (ExceedsFunds(salary + spent, static_cast<double>(s.config.draftFunds))) continue;
    spent += salary;
    kept += salary;
  }
  return kept;
}

// A kept player's salary is charged to his team as every price is: what it owes grows with what
// it spends and the prize fund. Each team's total must fit its amount due before the preparation
// writes anything: true when all do, otherwise the refusal of the first that cannot has been shown.
bool KeptSalariesFit(Session& s) {
  if (s.config.leagueType != kAuctionLeague) return true;
  for (int team = 1; team <= s.teamCount; ++team) {
    const double kept = KeptSalaries(s, team);
    s.CloseRoster();
    if (!FeeFits(s, team, kept)) return false;
  }
  return true;
}

// Marks team `team`'s option-year players and, in an auction, books what it keeps against its
// funds and onto what it owes. Returns the salaries booked.
float MarkAndChargeKeepers(Session& s, int team) {
  const bool auction = s.config.leagueType == kAuctionLeague;
  CheckBox(s, 14,
           {"Checking For Option Year Players", auction ? "And Setting Salary Limits" : "",
            s.teamNames[team]});
  RecordFile& roster = s.OpenRoster(team);
  RecordFile& mgmt = s.Mgmt();
  float booked = 0;
  for (int place = 1; place <= s.RosterSize(); ++place) {
    PlayerRecord player = ReadRecord<PlayerRecord>(roster, place);
    if (IsOpenPlace(player)) continue;
    if (player.contractExpires == s.currentYear) {
      player.name = OptionYearName(player.name);
      WriteRecord(roster, place, player);
    }
    if (!auction) continue;
    TeamRecord record = ReadRecord<TeamRecord>(mgmt, team);
    if (ExceedsFunds(static_cast<double>(player.salary) + record.expenditures,
                     static_cast<double>(s.config.draftFunds))) {
      DropUnaffordable(s, team, roster, place, player);
      continue;
    }
    const std::optional<std::string> due = AmountDueAfterCharge(s, team, player.salary);
    if (!due) throw FatalError(err::kOverflow, "amount due of team " + std::to_string(team));
    record.amountDue = *due;
    record.expenditures += player.salary;
    WriteRecord(mgmt, team, record);
    booked += player.salary;
  }
  return booked;
}

// Every team's draft fee must fit its amount due before the preparation writes anything (the
// option-year marks and the kept salaries come first): true when they all do, otherwise the
// refusal of the first team that cannot hold it has been shown.
bool DraftFeesFit(Session& s) {
  if (s.config.leagueType != kDraftFeeLeague) return true;
  for (int team = 1; team <= s.teamCount; ++team)
    if (!FeeFits(s, team, s.config.draftFunds)) return false;
  return true;
}

void ChargeDraftFee(Session& s, int team) {
  RecordFile& mgmt = s.Mgmt();
  TeamRecord record = ReadRecord<TeamRecord>(mgmt, team);
  // DraftFeesFit has already tested this same charge for every team, so an empty result here is a
  // fatal error and not a refusal to show the commissioner.
  const std::optional<std::string> due = AmountDueAfterCharge(s, team, s.config.draftFunds);
  if (!due) throw FatalError(err::kOverflow, "amount due of team " + std::to_string(team));
  record.amountDue = *due;
  record.expenditures += s.config.draftFunds;
  WriteRecord(mgmt, team, record);
}

void WriteDraftOrder(Session& s) {
  // Filled in team order, so index 0 is team 1, as DraftOrder expects.
  std::vector<float> places;
  for (int team = 1; team <= s.teamCount; ++team)
    places.push_back(ReadRecord<TeamRecord>(s.Mgmt(), team).standingPlace);
  RecordFile order(s.files, kDraftOrderFile, StandingRecord::kSize);
  const std::vector<StandingRecord> picks = DraftOrder(places);
  // Record numbers start at 1: record 1 is the first pick of a round. TeamOnTurn reads the record
  // numbered picksMade, so every round uses this same order.
  for (std::size_t k = 0; k < picks.size(); ++k)
    WriteRecord(order, static_cast<int>(k) + 1, picks[k]);
}

}  // namespace

bool SeasonMayStart(Session& s) {
  for (int team = 1; team <= s.teamCount; ++team) {
    RecordFile roster(s.files, TeamFileName(team), PlayerRecord::kSize,
                      RecordFile::IfMissing::kFail);
    for (int place = 1; place <= s.RosterSize(); ++place) {
      // One place with figures is enough: the first one found shows the popup and ends the check
      // for all teams.
      if (!HasSeasonFigures(ReadRecord<PlayerRecord>(roster, place))) continue;
      Popup(s, 10, 20,
            {Centered("Season In Progress", 40), Centered("Close Out Current Season", 40),
             Centered("Before Beginning New Draft", 40)});
      WaitKeyWithHelp(s, topic::kSeasonInProgress);
      CloseWindow(s.ui);
      return false;
    }
  }
  return true;
}

std::optional<int> PrepareNewDraft(Session& s) {
  ClearScreen(s);
  s.ui.helpTopic = topic::kSeasonStarted;
  const int seasonStarted = Verify(s.ui, 8, 27, "Has The Season", "Started Yet?", kAnswerNo);
  if (!KeeperLimitsHold(s)) return std::nullopt;
  if (!DraftFeesFit(s) || !KeptSalariesFit(s)) return std::nullopt;

  float total = 0;
  ClearScreen(s);
  for (int team = 1; team <= s.teamCount; ++team) {
    total += MarkAndChargeKeepers(s, team);
    if (s.config.leagueType == kDraftFeeLeague) {
      total += s.config.draftFunds;
      ChargeDraftFee(s, team);
    }
  }
  s.CloseRoster();
  if (s.config.leagueType != kAuctionLeague) WriteDraftOrder(s);

  RecordFile& mgmt = s.Mgmt();
  TeamRecord league = ReadRecord<TeamRecord>(mgmt, kLeagueInfoRecord);
  league.expenditures += total;
  league.standingPlace = kDraftHeld;
  league.amountDue = HeldPositionText({1, 0, seasonStarted});
  WriteRecord(mgmt, kLeagueInfoRecord, league);
  return seasonStarted;
}

// Both sides are rounded to two decimals first: 100.004 against 100 is not over, 100.01 is.
bool ExceedsFunds(double amount, double funds) { return RoundTo(amount, -2) > RoundTo(funds, -2); }

std::string OptionYearName(const std::string& name) {
  std::string marked = RTrim(name);
  // A 19-character name still gets its mark; one of 20 is returned without it.
  if (static_cast<int>(marked.size()) < kNameWidth) marked += '!';
  return marked;
}

std::vector<StandingRecord> DraftOrder(const std::vector<float>& places) {
  std::vector<StandingRecord> order;
  for (std::size_t k = 0; k < places.size(); ++k)
    order.push_back({static_cast<int>(k) + 1, places[k]});
  const std::size_t n = order.size();
  // Each pass carries the largest remaining place up to position i - 1. Places 2, 5, 5, 1 give the
  // teams 2, 3, 1, 4: the strict comparison never swaps equals, so team 2 stays ahead of team 3.
  // With no teams or one, neither loop runs.
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t j = n; j > i; --j)
      if (order[j - 1].value > order[j - 2].value) std::swap(order[j - 1], order[j - 2]);
  return order;
}

}  // namespace gv

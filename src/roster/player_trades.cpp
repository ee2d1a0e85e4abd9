// SPDX-License-Identifier: MIT
#include "roster/player_trades.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "roster/charge_fee.h"
#include "roster/count_roster.h"
#include "roster/release_player.h"
#include "roster/roster_places.h"
#include "roster/tag_player.h"
#include "roster/transaction_log.h"
#include "session/dialogs.h"
#include "session/session.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
#include "store/roster_file.h"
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

constexpr const char* kContext = "Player Trades";
constexpr int kAnswerNo = 2;
constexpr int kNamesPerColumn = 14;

// One team of the trade and the players it gives away. Side 1 proposes, side 2 is the partner.
struct TradeSide {
  int number = 0;
  int team = 0;
  std::array<int, kRosterPlaces + 1> marked{};  // 1 for each place given away
  int count = 0;
};

// A copy of each player a side gives, in place order, so the move needs no marks to find them.
std::string TradeFileName(const TradeSide& side) {
  return side.number == 1 ? "traded1.tmp" : "traded2.tmp";
}

const std::string& TeamName(const Session& s, int team) {
  return s.teamNames[static_cast<std::size_t>(team)];
}

// Copies the side's marked players into its fresh trade file and lists their names.
void CollectMarked(Session& s, TradeSide& side) {
  side.marked = {};
  side.count = 0;
  s.files.DeleteFile(TradeFileName(side));
  RecordFile traded(s.files, TradeFileName(side), PlayerRecord::kSize);
  ClearScreen(s);
  s.Enter(kContext);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 3, 2, 22, 78);
  screen.PrintAt(4, 3, Centered("SELECTED PLAYERS", 75));
  for (int place = 1; place <= kRosterPlaces; ++place) {
    if (s.roster.markByPlace[static_cast<std::size_t>(place)] != 1) continue;
    ++side.count;
    side.marked[static_cast<std::size_t>(place)] = 1;
    const PlayerRecord player = ReadPlace(s, place);
    WriteRecord(traded, side.count, player);
    const bool left = side.count <= kNamesPerColumn;
    screen.PrintAt(4 + (left ? side.count : side.count - kNamesPerColumn), left ? 4 : 44,
                   RTrim(player.name));
  }
}

// Side 2 leaving its marking with nobody marked: the trade is cancelled unless the commissioner
// says that it is a gift of side 1's players.
bool CancelAtNobodyMarked(Session& s) {
  s.ui.helpTopic = topic::kConfirmation;
  return Verify(s.ui, 14, 50, "No Player Marked:", "Cancel The Trade?", 1) != kAnswerNo;
}

// Marks the side's players until the list is confirmed; false when the trade is cancelled.
// Side 1 marking nobody ends the trade, which is the caller's to see from the count.
bool MarkPlayers(Session& s, TradeSide& side) {
  bool going = true;
  for (;;) {
    s.ui.helpTopic = topic::kPlayersToTrade;
    TagPlayer(s, " Mark/Unmark Players To Trade With <ENTER>");
    CollectMarked(s, side);
    if (side.number == 1 && side.count == 0) break;
    if (side.number == 2 && side.count == 0 && CancelAtNobodyMarked(s)) {
      going = false;
      break;
    }
    s.ui.helpTopic = topic::kConfirmation;
    if (Verify(s.ui, 14, 50, "", "Correct?", 1) != kAnswerNo) break;
  }
  s.Enter(kContext);
  s.CloseRoster();
  return going;
}

// The partner: any team of the league but the proposing one; 0 when Esc cancels the trade.
int ChoosePartner(Session& s, int proposing) {
  for (;;) {
    ClearScreen(s);
    s.ui.screen.PrintAt(3, 1, Centered("SELECT TEAM TO TRADE WITH", 80));
    const bool chosen = SelectTeamOrCancel(s);
    s.Enter(kContext);
    if (!chosen) return 0;
    if (s.selectedTeam != proposing) return s.selectedTeam;
    PlayTune(s.ui.screen, 1);
  }
}

// A league of one team has nobody to trade with: said at once, before anything is opened.
void ShowNoPartner(Session& s) {
  std::vector<std::string> lines{Centered("There Is No Other Team", 40),
                                 Centered("In The League To Trade With", 40), "",
                                 Centered("Press Any Key", 40)};
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 10;
  alert.left = 19;
  Windows(s.ui, alert, lines, " ERROR ");
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

// A trade refused for one team's sake: the error alert at row 16, left until a key is pressed.
void ShowTradeRefusal(Session& s, const std::string& first, int team, const std::string& third,
                      const std::string& fourth) {
  std::vector<std::string> lines{Centered(first, 40), Centered(TeamName(s, team), 40),
                                 Centered(third, 40), Centered(fourth, 40)};
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 16;
  alert.left = 19;
  Windows(s.ui, alert, lines, " ERROR ");
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

void ShowOverLimit(Session& s, int team) {
  ShowTradeRefusal(s, "Proposed Trade Would Bring", team, "Over The Player Limit",
                   "Reduce Roster Before Making Trade");
}

// Equal counts leave both rosters as full as they were, so only a lopsided trade is checked.
bool RostersHoldTheTrade(Session& s, const TradeSide& one, const TradeSide& two) {
  if (one.count == two.count) return true;
  for (const auto& [side, other] : {std::pair{&one, &two}, std::pair{&two, &one}}) {
    if (CountRosterPlayers(s, side->team) + other->count - side->count > s.RosterSize()) {
      ShowOverLimit(s, side->team);
      return false;
    }
  }
  return true;
}

// A side's players leave what they earned in its released-players record; a record that could
// not hold it refuses the trade before anything is written.
bool ReleasedRecordsHoldTheTrade(Session& s, const TradeSide& one, const TradeSide& two) {
  for (const TradeSide* side : {&one, &two}) {
    std::vector<int> places;
    for (int place = 1; place <= kRosterPlaces; ++place)
      if (side->marked[static_cast<std::size_t>(place)] == 1) places.push_back(place);
    s.OpenRoster(side->team);
    if (ReleasedRecordHolds(s, places)) continue;
    ShowTradeRefusal(s, "Proposed Trade Would Overflow", side->team, "Released Players Statistics",
                     "Nothing Was Recorded");
    return false;
  }
  return true;
}

struct FeeShares {
  float proposing = 0;
  float partner = 0;
};

// The partner's share as typed, asked again (with the signal and what is allowed) until it is
// an amount from 0 to the total; nothing when Esc cancels the trade.
std::optional<float> AskPartnerShare(Session& s, const std::string& prompt, float total) {
  for (;;) {
    std::string text;
    int direction = edit::kNext;
    const std::string typed =
        RTrim(EditField(s.ui, text, 13, static_cast<int>(prompt.size()) + 13, 7, direction));
    if (direction == edit::kCancel) return std::nullopt;
    const std::optional<double> share = ReadMoney(typed);
    if (share && *share <= total) return static_cast<float>(*share);
    RefusalAlert(s.ui,
                 {share ? "$" + LTrim(NumberText(*share)) + " Is More Than The Fees"
                        : NotAnAmountLine(typed),
                  "Type An Amount From $0 To $" + LTrim(NumberText(total))},
                 17, 18);
    s.ui.helpTopic = topic::kTradeFees;
  }
}

// The split of the trade fee as confirmed; nothing when Esc in the amount cancels the trade.
std::optional<FeeShares> AskFeeShares(Session& s, const TradeSide& one, const TradeSide& two) {
  const float total = static_cast<float>(one.count + two.count) * s.config.tradeFee;
  Screen& screen = s.ui.screen;
  for (;;) {
    ClearScreen(s);
    s.Enter(kContext);
    DrawBox(screen, 10, 10, 16, 70);
    s.ui.helpTopic = topic::kTradeFees;
    screen.PrintAt(11, 11,
                   Centered("Total Fees Involved in This Trade $" + LTrim(NumberText(total)), 59));
    const std::string prompt = "Amount to be paid by " + RTrim(TeamName(s, two.team));
    screen.PrintAt(13, 11, prompt);
    const std::optional<float> partner = AskPartnerShare(s, prompt, total);
    if (!partner) return std::nullopt;
    FeeShares shares;
    shares.partner = *partner;
    shares.proposing = total - shares.partner;

    ClearScreen(s);
    s.Enter(kContext);
    DrawBox(screen, 10, 20, 14, 60);
    screen.PrintAt(11, 21, Centered("FEE DISTRIBUTION", 39));
    screen.PrintAt(12, 22, TeamName(s, one.team) + " :" + NumberText(shares.proposing));
    screen.PrintAt(13, 22, TeamName(s, two.team) + " :" + NumberText(shares.partner));
    s.ui.helpTopic = topic::kConfirmation;
    if (Verify(s.ui, 16, 27, "", "Correct?", 1) != kAnswerNo) return shares;
  }
}

// Empties the places the side gives away; what its players earned stays with the team.
void RemoveTraded(Session& s, const TradeSide& side) {
  s.selectedTeam = side.team;
  s.OpenRoster(side.team);
  for (int place = 1; place <= kRosterPlaces; ++place)
    if (side.marked[static_cast<std::size_t>(place)] == 1) ReleasePlayer(s, place);
  s.Enter(kContext);
  s.CloseRoster();
}

int FirstOpenPlace(Session& s) {
  for (int place = 1; place <= kRosterPlaces; ++place)
    if (IsOpenPlace(ReadPlace(s, place))) return place;
  return 0;
}

// A player joins as a reserve, and nothing he earned before counts as active for his new team.
void JoinNewTeam(PlayerRecord& player, const std::string& givingTeam) {
  player.acquired = "trade with " + givingTeam;
  player.bench = player.season;
  player.position = kPositionReserve;
}

// Puts the players `giver` gives into the open places of `receiver`, logging each move.
void AddTraded(Session& s, const TradeSide& receiver, const TradeSide& giver) {
  s.selectedTeam = receiver.team;
  s.OpenRoster(receiver.team);
  const RecordFile traded(s.files, TradeFileName(giver), PlayerRecord::kSize,
                          RecordFile::IfMissing::kFail);
  const std::string& givingTeam = TeamName(s, giver.team);
  const std::string& receivingTeam = TeamName(s, receiver.team);
  for (int k = 1; k <= giver.count; ++k) {
    const int place = FirstOpenPlace(s);
    PlayerRecord player = ReadRecord<PlayerRecord>(traded, k);
    JoinNewTeam(player, givingTeam);
    WriteRecord(RosterInUse(s), place, player);
    AppendTransaction(s.files, TradeLine(player.name, givingTeam, receivingTeam));
  }
  s.CloseRoster();
}

void MovePlayers(Session& s, const TradeSide& one, const TradeSide& two) {
  RemoveTraded(s, one);
  RemoveTraded(s, two);
  AddTraded(s, one, two);
  AddTraded(s, two, one);
}

void EndTrade(Session& s, int proposing) {
  s.CloseRoster();
  s.selectedTeam = proposing;
  s.OpenRoster(proposing);
  s.files.DeletePattern(".", "traded*.tmp");
}

// Every question and every check of the trade comes before the first league file is written, so
// Esc at the partner list, at the partner's marking or at the fee, and any refusal, leave the
// league as it was. The log is written only by the moves (each append creates it if needed).
void RunTrade(Session& s, TradeSide& one, TradeSide& two) {
  if (!MarkPlayers(s, one) || one.count == 0) return;
  two.team = ChoosePartner(s, one.team);
  if (two.team == 0) return;
  if (!MarkPlayers(s, two)) return;
  if (!RostersHoldTheTrade(s, one, two) || !ReleasedRecordsHoldTheTrade(s, one, two)) return;
  std::optional<FeeShares> shares;
  if (s.config.leagueType > kDraftLeague) {
    shares = AskFeeShares(s, one, two);
    if (!shares) return;
    if (!FeeFits(s, one.team, shares->proposing) || !FeeFits(s, two.team, shares->partner)) return;
  }
  // The fees and every move are one unit: a trade stopped on the way is undone whole.
  RollbackJournal unit(s.files, "trade",
                       "Trade Players: " + RTrim(s.teamNames[static_cast<std::size_t>(one.team)]) +
                           " <-> " + RTrim(s.teamNames[static_cast<std::size_t>(two.team)]));
  if (shares) {
    ChargeTeamFee(s, one.team, shares->proposing);
    ChargeTeamFee(s, two.team, shares->partner);
  }
  MovePlayers(s, one, two);
  unit.Commit();
}

}  // namespace

void PlayerTrades(Session& s) {
  s.Enter(kContext);
  if (s.teamCount < 2) {
    ShowNoPartner(s);
    return;
  }
  TradeSide one{.number = 1, .team = s.selectedTeam};
  TradeSide two{.number = 2};
  RunTrade(s, one, two);
  s.Enter(kContext);
  EndTrade(s, one.team);
}

}  // namespace gv

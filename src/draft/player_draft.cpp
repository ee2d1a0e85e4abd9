// SPDX-License-Identifier: MIT
#include "draft/player_draft.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "draft/draft_preparation.h"
#include "draft/held_position.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "roster/assign_position.h"
#include "roster/charge_fee.h"
#include "roster/choose_real_team.h"
#include "roster/player_trades.h"
#include "roster/roster_places.h"
#include "roster/roster_view.h"
#include "roster/starters_view.h"
#include "session/dialogs.h"
#include "session/session.h"
#include "stats/player_search.h"
#include "stats/stat_input.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
#include "store/standing_record.h"
#include "store/team_record.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/frame.h"
#include "ui/help_key.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/typed_amount.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr const char* kContextName = "Player Draft";
constexpr const char* kDraftWorkFile = "Draft.Dat";
constexpr int kTeamMenuContext = 6;
constexpr int kQuitMenuContext = 7;
constexpr int kAnswerYes = 1;
constexpr int kAnswerNo = 2;
constexpr float kDraftHeld = 1.0f;
constexpr int kPriceWidth = 4;

// What one run of the draft holds between its screens.
struct DraftRun {
  bool auction = false;
  DraftPosition position;
  int answer = kAnswerYes;  // every YES/NO question of the run opens with the last answer
  std::string name;         // the name typed, kept for the next attempt until a pick is done
  std::optional<RecordFile> order;
};

// How a team's turn ended.
enum class TurnEnd { kNextTurn, kQuitMenu };
// How the Quit menu ended.
enum class QuitChoice { kContinue, kLeave };

const std::string& TeamName(const Session& s) {
  return s.teamNames[static_cast<std::size_t>(s.selectedTeam)];
}

std::string YearText(const Session& s) { return LTrim(NumberText(s.currentYear)); }

TeamRecord ReadLeague(Session& s) { return ReadRecord<TeamRecord>(s.Mgmt(), kLeagueInfoRecord); }

void ResetWeeksPaid(Session& s) {
  TeamRecord counters = ReadRecord<TeamRecord>(s.Mgmt(), kLeagueCountersRecord);
  counters.standingPlace = 0.0f;
  WriteRecord(s.Mgmt(), kLeagueCountersRecord, counters);
}

// Record 16 holds the draft at `held`: the round and the picks made in it, so that the next
// turn is the one after them. An auction has no turns: its held position keeps 0 picks, which
// also keeps the text within its two places however often the auction is held.
void WriteHeldPosition(Session& s, const DraftRun& run, DraftPosition held) {
  if (run.auction) held.picksMade = 0;
  TeamRecord league = ReadLeague(s);
  league.standingPlace = kDraftHeld;
  league.amountDue = HeldPositionText(held);
  WriteRecord(s.Mgmt(), kLeagueInfoRecord, league);
}

// The draft is held at the position of the turn now due, to be given to the same team next time.
void HoldDraft(Session& s, const DraftRun& run) {
  DraftPosition held = run.position;
  held.picksMade -= 1;
  WriteHeldPosition(s, run, held);
}

void CloseOutDraft(Session& s) {
  RollbackJournal unit(s.files, "close-out of the draft", "Player Draft: close-out");
  TeamRecord league = ReadLeague(s);
  league.standingPlace = 0.0f;
  league.amountDue = kNothingHeld;
  WriteRecord(s.Mgmt(), kLeagueInfoRecord, league);
  if (s.files.FileExists(kDraftWorkFile)) s.files.DeleteFile(kDraftWorkFile);
  unit.Commit();
}

void Popup(Session& s, int top, int left, std::vector<std::string> lines) {
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = static_cast<std::int16_t>(top);
  alert.left = static_cast<std::int16_t>(left);
  Windows(s.ui, alert, lines);
}

// The team whose turn it is now, from the draft order file.
int TeamOnTurn(Session& s, const DraftRun& run) {
  const StandingRecord entry = ReadRecord<StandingRecord>(*run.order, run.position.picksMade);
  // A damaged order file must not give the turn to a team the league does not have.
  if (entry.team < 1 || entry.team > s.teamCount) throw FatalError(err::kSubscriptOutOfRange);
  return entry.team;
}

// The menu of the Quit Draft box; held and closed-out drafts leave, the others continue.
QuitChoice QuitMenu(Session& s, DraftRun& run) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  screen.SetColor(color::kWhite, color::kBlue);
  DrawBox(screen, 6, 25, 8, 55);
  screen.PrintAt(7, 26, Centered("Quit Draft?", 29));
  WindowSpec& menu = s.ui.styles.menu;
  menu.top = 8;
  menu.left = 27;
  std::vector<std::string> lines{"Continue Draft", "Quit for Today",
                                 "Close Out" + NumberText(s.currentYear) + " Draft"};
  s.ui.menuContext = kQuitMenuContext;
  Windows(s.ui, menu, lines);
  s.ui.menuContext = 0;
  const int choice = menu.result;
  CloseWindow(s.ui);
  switch (choice) {
    case 1: break;
    case 3: {
      ClearScreen(s);
      s.ui.helpTopic = topic::kCloseOutDraft;
      const std::string what = run.auction ? " Player Auction?" : " Player Draft?";
      run.answer = Verify(s.ui, 10, 27, "Close Out", YearText(s) + what, run.answer);
      if (run.answer == kAnswerYes) {
        CloseOutDraft(s);
        return QuitChoice::kLeave;
      }
      break;
    }
    default:
      // "Quit for Today", and Esc too: the picks of this run stay in the rosters, so leaving
      // without a hold would have the next entry prepare (and charge) the draft once more, or
      // give a turn already taken again.
      HoldDraft(s, run);
      return QuitChoice::kLeave;
  }
  if (!run.auction) run.position.picksMade -= 1;
  return QuitChoice::kContinue;
}

// The purchase price typed, or nothing when the purchase is refused (after its popup).
struct PlayerEntry {
  std::string name;
  float price = 0;
};

void ShowPlayerBox(Session& s, int bottom, int dividerRow) {
  Screen& screen = s.ui.screen;
  screen.SetColor(color::kWhite, color::kBlue);
  DrawBox(screen, bottom == 12 ? 7 : 8, 18, bottom, 62);
  screen.PrintAt(dividerRow - 1, 21, Centered(TeamName(s), 39));
  std::string divider(45, static_cast<char>(glyph::kSglH));
  divider.front() = static_cast<char>(199);
  divider.back() = static_cast<char>(182);
  screen.PrintAt(dividerRow, 18, divider);
}

void RefuseFunds(Session& s) {
  Popup(s, 12, 28,
        {"          Insufficient Funds ", " Proposed Salary Exceeds Funds Remaining ",
         "            Press Any Key "});
  if (WaitKey(s.ui.screen) == key::kF1) {
    s.ui.helpTopic = topic::kInsufficientFunds;
    HelpKey(s.ui);
  }
  CloseWindow(s.ui);
}

void RefusePrice(Session& s) {
  PlayTune(s.ui.screen, 1);
  Popup(s, 12, 28,
        {"     Purchase Price Too Large ", " The Salary Field Cannot Hold This Price ",
         "            Press Any Key "});
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

// The name and, in an auction, the price of the player the team picks; nothing when the
// purchase is refused or the commissioner pressed Esc.
std::optional<PlayerEntry> EnterPlayer(Session& s, DraftRun& run, double fundsLeft, bool& left) {
  ClearScreen(s);
  ShowPlayerBox(s, 12, 9);
  Screen& screen = s.ui.screen;
  screen.PrintAt(10, 21, "Player's Name: ");
  if (run.auction) screen.PrintAt(11, 21, "Purchase Price: $");
  std::string price;
  for (;;) {
    s.ui.helpTopic = topic::kPlayerName;
    int direction = edit::kNext;
    run.name = EditField(s.ui, run.name, 10, 36, kNameWidth, direction);
    // Esc in either field leaves the pick: back to the team screen, nothing written.
    left = direction == edit::kCancel;
    if (left) return std::nullopt;
    if (!run.auction) return PlayerEntry{run.name, 0};
    s.ui.helpTopic = topic::kDollarAmount;
    price = RTrim(EditField(s.ui, price, 11, 38, kPriceWidth, direction));
    left = direction == edit::kCancel;
    if (left) return std::nullopt;
    if (direction != edit::kPrevious) break;
  }
  const std::optional<double> read = ReadMoney(price);
  if (!read) {
    run.answer = kAnswerNo;
    RefusalAlert(s.ui, {NotAnAmountLine(price), kMoneyRule}, 14, 18);
    return std::nullopt;
  }
  const double asked = *read;
  if (ExceedsFunds(asked, fundsLeft)) {
    run.answer = kAnswerNo;
    RefuseFunds(s);
    return std::nullopt;
  }
  if (!std::isfinite(static_cast<float>(asked))) {
    RefusePrice(s);
    return std::nullopt;
  }
  // What the team would owe must fit its amount due before the pick's screens write anything
  // (the position chooser moves a displaced starter at once).
  if (!FeeFits(s, s.selectedTeam, asked)) {
    run.answer = kAnswerNo;
    return std::nullopt;
  }
  return PlayerEntry{run.name, static_cast<float>(asked)};
}

// The places of the roster as they are, so that the holder a new starter displaced can be put
// back when the pick is not confirmed.
std::vector<PlayerRecord> RosterPlaces(Session& s) {
  std::vector<PlayerRecord> places;
  for (int place = 1; place <= s.RosterSize(); ++place) places.push_back(ReadPlace(s, place));
  return places;
}

void PutBack(Session& s, const std::vector<PlayerRecord>& before) {
  for (int place = 1; place <= static_cast<int>(before.size()); ++place) {
    const PlayerRecord& was = before[static_cast<std::size_t>(place - 1)];
    if (!(ReadPlace(s, place) == was)) WriteRecord(RosterInUse(s), place, was);
  }
}

std::string Possessive(const std::string& name) {
  return !name.empty() && name.back() == 's' ? name + "'" : name + "'s";
}

bool Confirmed(Session& s, DraftRun& run, const PlayerRecord& pick) {
  ClearScreen(s);
  ShowPlayerBox(s, 15, 10);
  Screen& screen = s.ui.screen;
  screen.PrintAt(11, 21, "Player's Name: " + RTrim(pick.name));
  screen.PrintAt(12, 21, "Position: " + s.positionNames[static_cast<std::size_t>(pick.position)]);
  screen.PrintAt(13, 21, "Real Team: " + s.realTeamNames[static_cast<std::size_t>(pick.realTeam)]);
  if (run.auction) screen.PrintAt(14, 21, "Salary:" + FormatMoney(pick.salary));
  s.ui.helpTopic = topic::kConfirmation;
  run.answer = Verify(s.ui, 15, 45, "", "Is Data Correct?", kAnswerYes);
  return run.answer == kAnswerYes;
}

// His figures before the pick count for the teams he played for then: SEASON and BENCH both
// take them, so his active statistics start at 0.
void EnterStatsToDate(Session& s, PlayerRecord& pick) {
  StatEntries entries{};
  const EntryCheck check = [](int statistic, double value) {
    return StatLimitAlert(StatSetKind::kSeason, statistic, value);
  };
  StatInput(s, RTrim(pick.name), pick.realTeam, entries, topic::kPickedPlayerStatistics, pick,
            check);
  for (int st = 1; st <= kStatCount; ++st) {
    pick.season.Set(st, entries[static_cast<std::size_t>(st)]);
    pick.bench.Set(st, entries[static_cast<std::size_t>(st)]);
  }
}

// The pick as the commissioner knows it: "Player Draft: pick 3.07, Amber Aces" (round 3, the
// seventh pick of the round), or in an auction "Player Auction: Jerry Rice, Amber Aces".
std::string PickLabel(const Session& s, const DraftRun& run, const std::string& name) {
  if (run.auction) return "Player Auction: " + RTrim(name) + ", " + TeamName(s);
  const std::string pick = LTrim(NumberText(run.position.picksMade));
  return "Player Draft: pick " + LTrim(NumberText(run.position.round)) + "." +
         (pick.size() < 2 ? "0" + pick : pick) + ", " + TeamName(s);
}

// One pick by the current team into `place`, from the name to the roster record. The starter a
// new starter displaces, the pick's place and its price are one unit.
// False when the commissioner left the name or the price with Esc: the turn is not over.
bool Pick(Session& s, DraftRun& run, int place, double fundsLeft) {
  bool left = false;
  const std::optional<PlayerEntry> entry = EnterPlayer(s, run, fundsLeft, left);
  if (!entry) return !left;
  RollbackJournal unit(s.files, run.auction ? "purchase" : "draft pick",
                       PickLabel(s, run, entry->name));
  PlayerRecord pick = ReadPlace(s, place);
  const std::vector<PlayerRecord> before = RosterPlaces(s);
  pick.position = AssignPosition(s, "Select a Position for " + entry->name);
  pick.realTeam = ChooseRealTeam(s, "Select " + Possessive(entry->name) + " Real Team");
  s.Enter(kContextName);
  pick.name = entry->name;
  pick.salary = entry->price;
  pick.contractExpires = s.currentYear + s.config.contractYears - 1;
  pick.acquired =
      run.auction ? " " + YearText(s) + " Player Auction"
                  : " " + YearText(s) + " Player Draft   Round" + NumberText(run.position.round);
  if (!Confirmed(s, run, pick)) {
    // Nothing of a pick that was not confirmed stays, not even the starter it displaced.
    PutBack(s, before);
    unit.Commit();
    run.name.clear();
    if (!run.auction) run.position.picksMade -= 1;
    return true;
  }
  if (run.position.seasonStarted == kSeasonStarted) EnterStatsToDate(s, pick);
  // Every screen of the pick comes before its writes: the place first, then the price.
  s.Enter(kContextName);
  WriteRecord(RosterInUse(s), place, pick);
  if (run.auction) ChargeTeamFee(s, s.selectedTeam, pick.salary);
  // The turn that follows is part of the pick: a stop after it resumes with the next team,
  // never with this one again (a team picking twice).
  WriteHeldPosition(s, run, run.position);
  unit.Commit();
  run.name.clear();
  return true;
}

void ShowTeamScreen(Session& s, const DraftRun& run, double fundsLeft) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 8, 20, 13, 60);
  screen.PrintAt(9, 21, Centered(UpperCaseName(TeamName(s)), 39));
  screen.PrintAt(10, 21,
                 Centered("OWNER: " + s.ownerNames[static_cast<std::size_t>(s.selectedTeam)], 39));
  const std::string line = run.auction ? "Total Funds Remaining:" + FormatMoney(fundsLeft)
                                       : NumberText(s.currentYear) + " Player Draft   Round" +
                                             NumberText(run.position.round);
  screen.PrintAt(12, 21, Centered(line, 39));
}

int TeamMenu(Session& s, const DraftRun& run) {
  WindowSpec& menu = s.ui.styles.menu;
  menu.top = 13;
  menu.left = 27;
  std::vector<std::string> lines{"Select Player",
                                 "View Starters",
                                 "View Roster",
                                 "Trade Players",
                                 "Search for a Player",
                                 "Select Another Team",
                                 run.auction ? "Quit Auction" : "Quit Drafting"};
  s.ui.menuContext = kTeamMenuContext;
  Windows(s.ui, menu, lines);
  s.ui.menuContext = 0;
  const int choice = menu.result;
  CloseWindow(s.ui);
  return choice;
}

void ShowRosterFull(Session& s) {
  Popup(s, 14, 8,
        {"Roster Full", "Press Any Key",
         "Roster Limited to" + NumberText(s.RosterSize()) + " players"});
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

// The current team's turn: its screen and menu until a pick is made or tried, or the Quit menu.
TurnEnd TeamTurn(Session& s, DraftRun& run) {
  for (;;) {
    s.OpenRoster(s.selectedTeam);
    const int place = FirstOpenRosterPlace(s);
    const TeamRecord team = ReadRecord<TeamRecord>(s.Mgmt(), s.selectedTeam);
    const double fundsLeft = static_cast<double>(s.config.draftFunds) - team.expenditures;
    ShowTeamScreen(s, run, fundsLeft);
    switch (TeamMenu(s, run)) {
      case 1:
        if (place == 0) {
          ShowRosterFull(s);
          break;
        }
        if (Pick(s, run, place, fundsLeft)) return TurnEnd::kNextTurn;
        break;
      case 2:
        ViewStarters(s);
        WaitKey(s.ui.screen);
        ClearScreen(s);
        break;
      case 3:
        ViewRoster(s);
        WaitKey(s.ui.screen);
        break;
      case 4: PlayerTrades(s); break;
      case 5: PlayerSearch(s, "SEARCH FOR:"); break;
      case 6: SelectTeam(s); break;
      case 7: return TurnEnd::kQuitMenu;
      default: break;
    }
    s.Enter(kContextName);
  }
}

// Gives the turn to the next team: in an auction the one the commissioner chooses, in a draft
// the next in the order. False when the commissioner stops at the end of a round.
bool NextTurn(Session& s, DraftRun& run) {
  Screen& screen = s.ui.screen;
  if (run.auction) {
    screen.SetColor(color::kWhite, color::kBlue);
    DrawBox(screen, 3, 20, 5, 60);
    screen.PrintAt(4, 21, Centered("Select Purchasing Team", 39));
    SelectTeam(s);
    s.Enter(kContextName);
    return s.selectedTeam != 0;  // none in a league without teams: the Quit menu
  }
  DraftPosition& at = run.position;
  at.picksMade += 1;
  if (at.picksMade > s.teamCount) {
    at.picksMade = 1;
    ClearScreen(s);
    at.round += 1;
    s.ui.helpTopic = topic::kConfirmation;
    run.answer = Verify(s.ui, 10, 27, "End of Round" + NumberText(at.round - 1),
                        "Begin Another Round?", run.answer);
    s.Enter(kContextName);
    if (run.answer == kAnswerNo) return false;
  }
  s.selectedTeam = TeamOnTurn(s, run);
  return true;
}

void RunDraft(Session& s, DraftRun& run) {
  for (;;) {
    s.CloseRoster();
    ClearScreen(s);
    if (NextTurn(s, run) && TeamTurn(s, run) == TurnEnd::kNextTurn) continue;
    if (QuitMenu(s, run) == QuitChoice::kLeave) return;
  }
}

}  // namespace

void PlayerDraft(Session& s) {
  s.Enter(kContextName);
  s.selectedTeam = 0;
  s.CloseRoster();
  ResetWindowStyles(s.ui);
  ClearScreen(s);
  DraftRun run;
  run.auction = s.config.leagueType == kAuctionLeague;
  const TeamRecord league = ReadLeague(s);
  if (league.standingPlace != 0.0f) {
    ResetWeeksPaid(s);
    run.position = ParseHeldPosition(league.amountDue);
  } else {
    if (!SeasonMayStart(s)) return;
    // The preparation's marks, drops, fees and draft order and the weeks paid are one unit.
    RollbackJournal unit(s.files, "draft preparation",
                         std::string(run.auction ? "Player Auction" : "Player Draft") +
                             ": preparation for " + YearText(s));
    const std::optional<int> seasonStarted = PrepareNewDraft(s);
    s.Enter(kContextName);
    // A preparation given up writes nothing, the weeks paid included.
    if (!seasonStarted) return;
    ResetWeeksPaid(s);
    unit.Commit();
    run.position = DraftPosition{1, 0, *seasonStarted};
    run.answer = *seasonStarted;
  }
  if (!run.auction) run.order.emplace(s.files, kDraftOrderFile, StandingRecord::kSize);
  RunDraft(s, run);
  s.CloseRoster();
}

}  // namespace gv

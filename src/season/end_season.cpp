// SPDX-License-Identifier: MIT
#include "season/end_season.h"

#include <array>
#include <string>
#include <vector>

#include "finance/prize_rules.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "roster/charge_fee.h"
#include "roster/count_roster.h"
#include "roster/tag_player.h"
#include "session/dialogs.h"
#include "session/printout.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/numtext.h"
#include "ui/text.h"

// Order of the writes, so that a close-out stopped half-way (power cut, full disk) leaves
// nothing that running it again cannot finish:
// - the money is reset before any roster is touched, and the reset only writes zeros, so a
//   second run gives the same teams and the same fund;
// - each roster place is released and zeroed in one record write, so a place is either as it
//   was or done; a second run passes over the emptied places and zeroes the rest again;
// - a guaranteed player's place is emptied before his fee is charged, so a stop between the two
//   never makes a second run charge the same player twice.
// A second run starts the list of released players afresh, and in leagues with money it resets
// the fees an interrupted off-season cut had charged; both are in the printed list of the first
// run only when it got that far. Once the statistics are cleared the season looks closed, so a
// second run is asked for first ("Close Out Again?", opening on NO).

namespace gv {
namespace {

constexpr const char* kListFile = "FreeAgnt.tmp";
constexpr const char* kPrintFile = "FreeAgnt.prn";
constexpr int kAnswerYes = 1;
constexpr int kAnswerNo = 2;
constexpr int kDiskFile = 1;
constexpr int kLinesPerPage = 62;

void ShowWarning(Session& s) {
  Screen& screen = s.ui.screen;
  ClearScreen(s);
  screen.SetColor(color::kBlue, color::kCyan);
  for (int row = 3; row <= 24; ++row) screen.PrintAt(row, 1, std::string(80, ' '));
  std::string text = std::string("   Using the END SEASON option will reset all player statistics to") +
                     " zero and release any players that have played out their options" +
                     " or whose guaranteed contracts have come to an end. #This option will also" +
                     " reset the prize fund to zero in preparation for the coming season." +
                     "#Before you continue you must have a list from each owner of the" +
                     NumberText(kKeeperLimit) + " or fewer players" +
                     " that will compromise the Off Season Roster for his team.";
  for (int row = 4; !text.empty(); ++row) {
    std::string rest;
    WrapText(text, rest, 72);
    screen.PrintAt(row, 4, text);
    text = rest;
  }
}

// The box of rows 10 to `bottom`, columns 10-70, with `lines` centred from row 11.
void Notice(Session& s, int bottom, const std::vector<std::string>& lines) {
  ClearScreen(s);
  DrawBox(s.ui.screen, 10, 10, bottom, 70);
  for (std::size_t i = 0; i < lines.size(); ++i)
    s.ui.screen.PrintAt(11 + static_cast<int>(i), 11, Centered(lines[i], 59));
}

// A season is closed out when no roster place and no released-players record holds a statistic:
// what a close-out leaves, and what no week of play does. (A league that has not played yet looks
// the same, and is asked too: its money would be reset.)
bool SeasonLooksClosed(Session& s) {
  for (int t = 1; t <= s.teamCount; ++t) {
    const RecordFile& roster = s.OpenRoster(t);
    for (int record = 1; record <= kReleasedPlayersRecord; ++record) {
      if (record > kRosterPlaces && record != kReleasedPlayersRecord) continue;
      const PlayerRecord player = ReadRecord<PlayerRecord>(roster, record);
      if (player.season != StatSet{} || player.bench != StatSet{} || player.lastWeek != StatSet{}) {
        s.CloseRoster();
        return false;
      }
    }
    s.CloseRoster();
  }
  return true;
}

// A second close-out would reset the fees the first one charged and the money of a new season:
// it is asked for first, opening on NO.
bool ConfirmAgain(Session& s) {
  if (!SeasonLooksClosed(s)) return true;
  ClearScreen(s);
  s.ui.helpTopic = topic::kConfirmation;
  return Verify(s.ui, 10, 27, "Season Already Closed", "Close Out Again?", kAnswerNo) ==
         kAnswerYes;
}

bool ConfirmStart(Session& s) {
  if (!ConfirmAgain(s)) return false;
  ShowWarning(s);
  s.ui.helpTopic = topic::kConfirmation;
  if (Verify(s.ui, 12, 27, "", "Continue?", kAnswerNo) != kAnswerYes) return false;
  Notice(s, 13, {"Preparing to Reset Statistics",
                 "Press <ESC> to Exit or Any Other Key to Continue"});
  return WaitKey(s.ui.screen) != key::kEsc;
}

void ShowPrizeShares(Session& s) {
  const TeamRecord league = ReadRecord<TeamRecord>(s.Mgmt(), kLeagueInfoRecord);
  const std::array<double, 4> shares = SeasonPrizeShares(league.expenditures);
  Screen& screen = s.ui.screen;
  ClearScreen(s);
  DrawBox(screen, 6, 20, 15, 60);
  screen.PrintAt(7, 21, Centered("PRIZE FUND DISTRIBUTION", 39));
  screen.PrintAt(8, 28, "Place         Prize Money");
  for (int p = 1; p <= 4; ++p) {
    screen.PrintAt(p + 8, 30, NumberText(p));
    screen.PrintAt(p + 8, 45,
                   FormatUsing("$####.##", static_cast<float>(shares[static_cast<std::size_t>(p - 1)])));
  }
  WaitKey(screen);
}

// Every team record, used or not, owes and has spent and won nothing.
void ResetTeamMoney(Session& s) {
  RecordFile& mgmt = s.Mgmt();
  for (int t = 1; t <= kMaxTeams; ++t) {
    TeamRecord team = ReadRecord<TeamRecord>(mgmt, t);
    team.amountDue = kNothingHeld;
    team.expenditures = 0;
    team.weeklyWinnings = 0;
    WriteRecord(mgmt, t, team);
  }
}

void ResetLeagueRecord(Session& s) {
  RecordFile& mgmt = s.Mgmt();
  TeamRecord league = ReadRecord<TeamRecord>(mgmt, kLeagueInfoRecord);
  league.amountDue = kNothingHeld;
  league.expenditures = 0;
  WriteRecord(mgmt, kLeagueInfoRecord, league);
}

bool ContractRunOut(const PlayerRecord& player, int year) {
  return !IsOpenPlace(player) && year >= player.contractExpires;
}

// Lists the player of `place` as released by `team` and writes his place open with no statistics.
void Release(Session& s, int team, int place, PlayerRecord& player) {
  s.files.AppendTextLine(kListFile, "        " + RTrim(player.name) + " released by " + s.teamNames[team]);
  EmptyPlayerRecord(player);
  ZeroPlayerStats(player);
  WriteRecord(*s.rosterFile, place, player);
}

void ZeroReleasedRecord(RecordFile& roster) {
  PlayerRecord released = ReadRecord<PlayerRecord>(roster, kReleasedPlayersRecord);
  ZeroPlayerStats(released);
  WriteRecord(roster, kReleasedPlayersRecord, released);
}

// Clears every statistic of every roster and releases the players whose contracts have run out.
int ReleaseExpiredContracts(Session& s, int year) {
  Notice(s, 13, {"Resetting Statistics and Releasing Free Agents"});
  int released = 0;
  for (int t = 1; t <= s.teamCount; ++t) {
    RecordFile& roster = s.OpenRoster(t);
    s.ui.screen.PrintAt(12, 11, Centered(s.teamNames[t], 59));
    for (int place = 1; place <= kRosterPlaces; ++place) {
      PlayerRecord player = ReadRecord<PlayerRecord>(roster, place);
      if (ContractRunOut(player, year)) {
        Release(s, t, place, player);
        ++released;
      } else {
        ZeroPlayerStats(player);
        WriteRecord(roster, place, player);
      }
    }
    ZeroReleasedRecord(roster);
    s.CloseRoster();
  }
  return released;
}

// Asks whether the guaranteed player may go for his remaining years' salary; true when he went.
bool ReleaseGuaranteed(Session& s, int team, int place, PlayerRecord& player, int year) {
  const float fee = static_cast<float>(player.contractExpires - year) * player.salary;
  Notice(s, 14, {UpperCase(RTrim(player.name)) + " is under a guaranteed contract"});
  Screen& screen = s.ui.screen;
  screen.PrintAt(12, 21, Centered("Before Releasing This Player", 39));
  screen.PrintAt(13, 21, Centered("a fee of $" + LTrim(NumberText(fee)) + " must be paid>", 39));
  s.ui.helpTopic = topic::kConfirmation;
  if (Verify(s.ui, 16, 27, "Release This Player?", "", kAnswerNo) != kAnswerYes) return false;
  if (!FeeFits(s, team, fee)) return false;
  Release(s, team, place, player);
  ChargeTeamFee(s, team, fee);
  return true;
}

// Esc ends the marking; before the players not marked go, the commissioner says so. The question
// opens on NO when nobody was marked, which is how an Esc pressed too early looks.
bool ConfirmCut(Session& s) {
  int marked = 0, unmarked = 0;
  for (int place = 1; place <= kRosterPlaces; ++place) {
    if (s.roster.markByPlace[static_cast<std::size_t>(place)] == 1)
      ++marked;
    else if (!IsOpenPlace(ReadRecord<PlayerRecord>(*s.rosterFile, place)))
      ++unmarked;
  }
  if (unmarked == 0) return true;
  s.ui.helpTopic = topic::kConfirmation;
  const std::string release =
      "Release" + NumberText(unmarked) + (unmarked == 1 ? " Player" : " Players");
  return Verify(s.ui, 10, 27, release, "Not Marked To Keep?", marked > 0 ? kAnswerYes : kAnswerNo) ==
         kAnswerYes;
}

// One round of marking the keepers; releases the players not marked. Returns how many went.
int CutRoster(Session& s, int team, int year) {
  do {
    s.ui.helpTopic = topic::kOffSeasonRoster;
    TagPlayer(s, "Mark the" + NumberText(kKeeperLimit) +
                     " players who will make up the off-season roster.");
    s.Enter("end season");
  } while (!ConfirmCut(s));
  int released = 0;
  for (int place = 1; place <= kRosterPlaces; ++place) {
    if (s.roster.markByPlace[static_cast<std::size_t>(place)] == 1) continue;
    PlayerRecord player = ReadRecord<PlayerRecord>(*s.rosterFile, place);
    if (IsOpenPlace(player)) continue;
    if (player.contractExtended == 1) {
      if (ReleaseGuaranteed(s, team, place, player, year)) ++released;
    } else {
      Release(s, team, place, player);
      ++released;
    }
  }
  ZeroReleasedRecord(*s.rosterFile);
  return released;
}

int CutToKeepers(Session& s, int team, int year) {
  s.selectedTeam = team;
  RecordFile& mgmt = s.Mgmt();
  TeamRecord record = ReadRecord<TeamRecord>(mgmt, team);
  record.weeklyWinnings = 0;
  record.expenditures = 0;
  WriteRecord(mgmt, team, record);
  s.OpenRoster(team);
  int released = 0;
  for (;;) {
    released += CutRoster(s, team, year);
    if (CountRosterPlayers(s, team) <= kKeeperLimit) break;
    Notice(s, 13, {s.teamNames[team] + " still over" + NumberText(kKeeperLimit) + " player limit",
                   "Press Any Key to Continue Roster Check"});
    WaitKey(s.ui.screen);
  }
  s.CloseRoster();
  return released;
}

// The list of released players followed by what every team owes, with a form feed before a
// line that would run past the page.
std::vector<std::string> PrintoutLines(Session& s) {
  std::vector<std::string> out;
  int counted = 0;
  auto add = [&](std::string line) {
    if (counted > kLinesPerPage) {
      out.emplace_back("\f");
      counted = 0;
    }
    out.push_back(std::move(line));
    ++counted;
  };
  for (std::string& line : s.files.ReadTextLines(kListFile)) add(std::move(line));
  out.emplace_back("");
  out.push_back(RTrim(Centered("FEES DUE AND PAYABLE", 80)));
  for (int t = 1; t <= s.teamCount; ++t) {
    const TeamRecord team = ReadRecord<TeamRecord>(s.Mgmt(), t);
    add("    " + PadRight(team.teamName, kTeamNameWidth) +
                 FormatUsing("$####.##", ParseNumber(team.amountDue)));
  }
  return out;
}

void PrintReleasedList(Session& s) {
  ClearScreen(s);
  s.ui.helpTopic = topic::kConfirmation;
  if (Verify(s.ui, 8, 27, "Print Out List of", "Free Agents & Fees Due?", kAnswerYes) != kAnswerYes)
    return;
  const int destination = ChoosePrintDestination(s, kPrintFile);
  if (destination < 1) return;  // Esc: nothing printed
  const bool toDisk = destination == kDiskFile;
  std::vector<std::string> lines = PrintoutLines(s);
  if (toDisk) {
    s.files.WriteTextFileAtomic(kPrintFile, lines);
    return;
  }
  if (!s.printer) return;
  for (const std::string& line : lines) {
    if (line == "\f")
      s.printer->FormFeed();
    else
      s.printer->Line(line);
  }
  EndPrintout(s, kPrintFile, lines);
}

}  // namespace

void EndSeason(Session& s, int year) {
  s.Enter("end season");
  s.selectedTeam = 0;
  s.CloseRoster();
  if (s.printer) s.printer->Close();
  if (!ConfirmStart(s)) return;
  if (s.config.leagueType == kDraftFeeLeague || s.config.leagueType == kAuctionLeague) {
    ShowPrizeShares(s);
    ResetTeamMoney(s);
  }
  ResetLeagueRecord(s);
  const std::string heading = std::string(27, ' ') + "Newly Released Free Agents" + std::string(27, ' ');
  s.files.WriteTextFileAtomic(kListFile, std::vector<std::string>{heading});
  int released = ReleaseExpiredContracts(s, year);
  for (int t = 1; t <= s.teamCount; ++t) released += CutToKeepers(s, t, year);
  if (released > 0) PrintReleasedList(s);
  if (s.printer) s.printer->Close();
  s.CloseRoster();
  s.selectedTeam = 0;
  ClearScreen(s);
}

}  // namespace gv

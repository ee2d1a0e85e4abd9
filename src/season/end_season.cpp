// SPDX-License-Identifier: MIT
#include "season/end_season.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "finance/prize_rules.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "roster/charge_fee.h"
#include "roster/count_roster.h"
#include "roster/tag_player.h"
#include "roster/transaction_log.h"
#include "session/dialogs.h"
#include "session/printout.h"
#include "stats/unfinished_import.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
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

// The close-out is a chain of units of the rollback journal, each of them whole or not at all:
// the money (every team's and the prize fund, all at once, so the fund always equals what the
// teams were charged less what they won), then each team's statistics and expired contracts,
// then each team's off-season cut. Every unit also writes how far the close-out has come to
// closeout.dat; a close-out that was stopped is finished by running it again from there, so
// nothing is charged or cleared twice, and the list of released players it has built is kept
// until then (the exit removes the other work files).

namespace gv {
namespace {

constexpr const char* kListFile = "FreeAgnt.tmp";
constexpr const char* kProgressFile = "closeout.dat";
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
  std::string text =
      std::string("   Using the END SEASON option will reset all player statistics to") +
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

// A second close-out of the same season would reset the fees the first one charged and the
// money of a new season: it is asked for first, opening on NO. The season is known as closed by
// the year the last close-out recorded (record 17), not by its statistics being zero: a league
// that has not played yet, or whose weeks were never entered, has never been closed.
bool ConfirmAgain(Session& s, int year) {
  if (YearClosedOut(ReadRecord<TeamRecord>(s.Mgmt(), kLeagueCountersRecord)) != year) return true;
  ClearScreen(s);
  s.ui.helpTopic = topic::kConfirmation;
  return Verify(s.ui, 10, 27, "Season Already Closed", "Close Out Again?", kAnswerNo) == kAnswerYes;
}

bool ConfirmStart(Session& s, int year) {
  if (!ConfirmAgain(s, year)) return false;
  ShowWarning(s);
  s.ui.helpTopic = topic::kConfirmation;
  if (Verify(s.ui, 12, 27, "", "Continue?", kAnswerNo) != kAnswerYes) return false;
  Notice(s, 13,
         {"Preparing to Reset Statistics", "Press <ESC> to Exit or Any Other Key to Continue"});
  return WaitKey(s.ui.screen) != key::kEsc;
}

// A close-out that was stopped is finished from where it stopped, after a question (opening on
// YES); NO leaves it for later, nothing changed.
bool ConfirmResume(Session& s) {
  ClearScreen(s);
  s.ui.helpTopic = topic::kConfirmation;
  return Verify(s.ui, 10, 27, "Close-Out Not Finished", "Finish It Now?", kAnswerYes) == kAnswerYes;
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
    screen.PrintAt(
        p + 8, 45,
        FormatUsing("$####.##", static_cast<float>(shares[static_cast<std::size_t>(p - 1)])));
  }
  WaitKey(screen);
}

// How far a close-out has come: its year, then the last step done (kMoneyReset, or the
// statistics or the off-season cut of `team`).
struct Progress {
  int year = 0;
  int step = 0;
  int team = 0;
};
constexpr int kMoneyReset = 1;
constexpr int kStatisticsCleared = 2;
constexpr int kRosterCut = 3;

std::optional<Progress> ReadProgress(Session& s) {
  if (!s.files.FileExists(kProgressFile)) return std::nullopt;
  const std::vector<std::string> lines = s.files.ReadTextLines(kProgressFile);
  Progress p;
  if (lines.size() < 3) return std::nullopt;
  p.year = static_cast<int>(ParseNumber(lines[0]));
  p.step = static_cast<int>(ParseNumber(lines[1]));
  p.team = static_cast<int>(ParseNumber(lines[2]));
  if (p.step < kMoneyReset || p.step > kRosterCut || p.team < 0 || p.team > s.teamCount)
    return std::nullopt;
  return p;
}

// Part of the unit of the step it records.
void WriteProgress(Session& s, const Progress& p) {
  s.files.WriteTextFileAtomic(
      kProgressFile, std::vector<std::string>{LTrim(NumberText(p.year)), LTrim(NumberText(p.step)),
                                              LTrim(NumberText(p.team))});
}

bool WithMoney(const Session& s) {
  return s.config.leagueType == kDraftFeeLeague || s.config.leagueType == kAuctionLeague;
}

// What a team still owes (or, below zero, is owed), as the fees list reads it.
double AmountDue(const TeamRecord& team) { return ParseNumber(team.amountDue); }

// The teams whose balance the close-out would clear.
std::vector<int> TeamsWithBalances(Session& s) {
  std::vector<int> teams;
  for (int t = 1; t <= s.teamCount; ++t)
    if (AmountDue(ReadRecord<TeamRecord>(s.Mgmt(), t)) != 0) teams.push_back(t);
  return teams;
}

// A bill not paid or a credit not given is money the commissioner must settle outside the
// system once the close-out has set it to zero: the teams and their amounts are shown first,
// and NO (where the question opens) leaves everything as it was.
bool ConfirmClearingBalances(Session& s, const std::vector<int>& teams) {
  if (teams.empty()) return true;
  std::vector<std::string> lines{"These Balances Will Be Cleared:"};
  for (int t : teams)
    lines.push_back(PadRight(s.teamNames[static_cast<std::size_t>(t)], kTeamNameWidth) +
                    FormatUsing("$####.##", AmountDue(ReadRecord<TeamRecord>(s.Mgmt(), t))));
  lines.emplace_back("");
  lines.emplace_back("Clear Them And Go On?");
  ClearScreen(s);
  s.ui.helpTopic = topic::kClearBalances;
  // The window of n teams is n + 8 rows high (with its YES/NO and frame), from row 2 down to
  // row 24 at most, its shadow on row 25.
  const int top = std::max(2, (25 - static_cast<int>(lines.size()) - 5) / 2);
  return VerifyText(s.ui, top, 20, lines, kAnswerNo) == kAnswerYes;
}

// The money of the league goes back to zero in one unit: in leagues with money every team
// record, used or not, owes and has spent and won nothing; in a draft league the teams keep what
// they owe. The list of released players starts with its heading.
void ResetMoney(Session& s, int year) {
  RollbackJournal unit(s.files, "close-out step", "Close Out Season: prize fund and team money");
  // Most records of Mgmt.dat change: it is kept whole, with one sync.
  unit.KeepFiles({"Mgmt.dat"});
  RecordFile& mgmt = s.Mgmt();
  const bool withMoney = WithMoney(s);
  // Every balance cleared is recorded in the transaction log, for the newsletter.
  if (withMoney) {
    for (int t : TeamsWithBalances(s))
      AppendTransaction(
          s.files, BalanceClearedLine(s.teamNames[static_cast<std::size_t>(t)],
                                      AmountDue(ReadRecord<TeamRecord>(mgmt, t)), s.currentDate));
  }
  for (int t = 1; t <= (withMoney ? kMaxTeams : s.teamCount); ++t) {
    TeamRecord team = ReadRecord<TeamRecord>(mgmt, t);
    if (withMoney) team.amountDue = kNothingHeld;
    team.expenditures = 0;
    team.weeklyWinnings = 0;
    WriteRecord(mgmt, t, team);
  }
  TeamRecord league = ReadRecord<TeamRecord>(mgmt, kLeagueInfoRecord);
  league.amountDue = kNothingHeld;
  league.expenditures = 0;
  WriteRecord(mgmt, kLeagueInfoRecord, league);
  TeamRecord counters = ReadRecord<TeamRecord>(mgmt, kLeagueCountersRecord);
  SetYearClosedOut(counters, year);
  WriteRecord(mgmt, kLeagueCountersRecord, counters);
  const std::string heading =
      std::string(27, ' ') + "Newly Released Free Agents" + std::string(27, ' ');
  s.files.WriteTextFileAtomic(kListFile, std::vector<std::string>{heading});
  WriteProgress(s, {year, kMoneyReset, 0});
  unit.Commit();
}

bool ContractRunOut(const PlayerRecord& player, int year) {
  return !IsOpenPlace(player) && year >= player.contractExpires;
}

// Lists the player of `place` as released by `team` and writes his place open with no statistics.
void Release(Session& s, int team, int place, PlayerRecord& player) {
  s.files.AppendTextLine(kListFile,
                         "        " + RTrim(player.name) + " released by " + s.teamNames[team]);
  EmptyPlayerRecord(player);
  ZeroPlayerStats(player);
  WriteRecord(*s.rosterFile, place, player);
}

void ZeroReleasedRecord(RecordFile& roster) {
  PlayerRecord released = ReadRecord<PlayerRecord>(roster, kReleasedPlayersRecord);
  const PlayerRecord was = released;
  ZeroPlayerStats(released);
  if (!(released == was)) WriteRecord(roster, kReleasedPlayersRecord, released);
}

// Clears every statistic of team `t`'s roster and releases its players whose contracts have run
// out, in one unit.
void ReleaseExpiredContracts(Session& s, int t, int year) {
  RollbackJournal unit(s.files, "close-out step",
                       "Close Out Season: statistics, " + s.teamNames[t]);
  // Any place of the roster may be written: it is kept whole, with one sync.
  unit.KeepFiles({TeamFileName(t)});
  RecordFile& roster = s.OpenRoster(t);
  s.ui.screen.PrintAt(12, 11, Centered(s.teamNames[t], 59));
  for (int place = 1; place <= kRosterPlaces; ++place) {
    PlayerRecord player = ReadRecord<PlayerRecord>(roster, place);
    if (ContractRunOut(player, year)) {
      Release(s, t, place, player);
    } else {
      // A place whose statistics are already 0 (an open one, mostly) stays as it is.
      const PlayerRecord was = player;
      ZeroPlayerStats(player);
      if (!(player == was)) WriteRecord(roster, place, player);
    }
  }
  ZeroReleasedRecord(roster);
  s.CloseRoster();
  WriteProgress(s, {year, kStatisticsCleared, t});
  unit.Commit();
}

// Asks whether the guaranteed player may go for his remaining years' salary, on top of the fees
// `pending` already agreed for the team in this round; the fee when he may.
std::optional<float> AgreeGuaranteedRelease(Session& s, int team, const PlayerRecord& player,
                                            int year, double pending) {
  const float fee = static_cast<float>(player.contractExpires - year) * player.salary;
  Notice(s, 14, {UpperCaseName(RTrim(player.name)) + " is under a guaranteed contract"});
  Screen& screen = s.ui.screen;
  screen.PrintAt(12, 21, Centered("Before Releasing This Player", 39));
  screen.PrintAt(13, 21, Centered("a fee of $" + LTrim(NumberText(fee)) + " must be paid>", 39));
  s.ui.helpTopic = topic::kConfirmation;
  if (Verify(s.ui, 16, 27, "Release This Player?", "", kAnswerNo) != kAnswerYes)
    return std::nullopt;
  if (!FeeFits(s, team, pending + fee)) return std::nullopt;
  return fee;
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
  return Verify(s.ui, 10, 27, release, "Not Marked To Keep?",
                marked > 0 ? kAnswerYes : kAnswerNo) == kAnswerYes;
}

// One round of marking the keepers; the players not marked go (a guaranteed one when the
// commissioner agrees to his fee), all in one unit once every question is answered. The round
// that leaves the team within the keeper limit records the team as done. Returns how many went.
int CutRoster(Session& s, int team, int year) {
  do {
    s.ui.helpTopic = topic::kOffSeasonRoster;
    TagPlayer(s, "Mark the" + NumberText(kKeeperLimit) +
                     " players who will make up the off-season roster.");
    s.Enter("end season");
  } while (!ConfirmCut(s));
  struct Going {
    int place;
    std::optional<float> fee;  // a guaranteed player's
  };
  std::vector<Going> going;
  double pending = 0;
  int left = 0;
  for (int place = 1; place <= kRosterPlaces; ++place) {
    const PlayerRecord player = ReadRecord<PlayerRecord>(*s.rosterFile, place);
    if (IsOpenPlace(player)) continue;
    ++left;
    if (s.roster.markByPlace[static_cast<std::size_t>(place)] == 1) continue;
    if (player.contractExtended != 1) {
      going.push_back({place, std::nullopt});
      continue;
    }
    const std::optional<float> fee = AgreeGuaranteedRelease(s, team, player, year, pending);
    if (!fee) continue;
    going.push_back({place, *fee});
    pending += *fee;
  }
  left -= static_cast<int>(going.size());

  RollbackJournal unit(s.files, "close-out step", "Close Out Season: " + s.teamNames[team]);
  for (const Going& g : going) {
    PlayerRecord player = ReadRecord<PlayerRecord>(*s.rosterFile, g.place);
    Release(s, team, g.place, player);
    if (g.fee) ChargeTeamFee(s, team, *g.fee);
  }
  ZeroReleasedRecord(*s.rosterFile);
  if (left <= kKeeperLimit) WriteProgress(s, {year, kRosterCut, team});
  unit.Commit();
  return static_cast<int>(going.size());
}

void CutToKeepers(Session& s, int team, int year) {
  s.selectedTeam = team;
  s.OpenRoster(team);
  for (;;) {
    CutRoster(s, team, year);
    if (CountRosterPlayers(s, team) <= kKeeperLimit) break;
    Notice(s, 13,
           {s.teamNames[team] + " still over" + NumberText(kKeeperLimit) + " player limit",
            "Press Any Key to Continue Roster Check"});
    WaitKey(s.ui.screen);
  }
  s.CloseRoster();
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

// The close-out writes Mgmt.dat and every roster: a file it may not write ends it (error 70)
// before its first step, rather than half-way through the teams.
void RequireWritableLeague(Session& s) {
  std::vector<std::string> names{"Mgmt.dat"};
  for (int t = 1; t <= s.teamCount; ++t) names.push_back(TeamFileName(t));
  for (const std::string& name : names) {
    const std::filesystem::path path = s.files.ResolvePath(name);
    const int fd = s.files.Calls().Open(path.c_str(), O_WRONLY | O_CLOEXEC, 0);
    if (fd < 0) ThrowFileError(errno, path);
    s.files.Calls().Close(fd);
  }
}

}  // namespace

bool CloseOutUnfinished(const FileSystem& files) { return files.FileExists(kProgressFile); }

void EndSeason(Session& s, int year) {
  s.Enter("end season");
  s.selectedTeam = 0;
  s.CloseRoster();
  if (s.printer) s.printer->Close();
  if (RefuseWhileImportUnfinished(s)) return;
  std::optional<Progress> done = ReadProgress(s);
  if (done) {
    if (!ConfirmResume(s)) return;
    RequireWritableLeague(s);
    year = done->year;
  } else {
    if (!ConfirmStart(s, year)) return;
    RequireWritableLeague(s);
    if (WithMoney(s)) {
      ShowPrizeShares(s);
      if (!ConfirmClearingBalances(s, TeamsWithBalances(s))) {
        ClearScreen(s);
        return;
      }
    }
    ResetMoney(s, year);
    done = Progress{year, kMoneyReset, 0};
  }
  if (done->step < kRosterCut) {
    Notice(s, 13, {"Resetting Statistics and Releasing Free Agents"});
    const int first = done->step == kStatisticsCleared ? done->team + 1 : 1;
    for (int t = first; t <= s.teamCount; ++t) ReleaseExpiredContracts(s, t, year);
  }
  const int first = done->step == kRosterCut ? done->team + 1 : 1;
  for (int t = first; t <= s.teamCount; ++t) CutToKeepers(s, t, year);
  // The list holds its heading and a line for every player released.
  if (s.files.ReadTextLines(kListFile).size() > 1) PrintReleasedList(s);
  if (s.printer) s.printer->Close();
  s.CloseRoster();
  s.files.DeleteFile(kProgressFile);
  s.selectedTeam = 0;
  ClearScreen(s);
}

}  // namespace gv

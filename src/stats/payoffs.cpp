// SPDX-License-Identifier: MIT
#include "stats/payoffs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "session/session.h"
#include "stats/news_text.h"
#include "stats/standings_format.h"
#include "stats/standings_ranking.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
#include "store/team_record.h"
#include "ui/dialogs.h"
#include "ui/help_topics.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr int kYes = 1;
constexpr int kNo = 2;

struct LastPayoff {
  std::string date;
  std::vector<std::string> lines;
};

std::optional<LastPayoff> ReadLastPayoff(const FileSystem& files) {
  if (!files.FileExists(kLastPayoffFileName)) return std::nullopt;
  std::vector<std::string> lines = files.ReadTextLines(kLastPayoffFileName);
  if (lines.empty()) return std::nullopt;
  LastPayoff last{lines.front(), {}};
  last.lines.assign(lines.begin() + 1, lines.end());
  return last;
}

void WriteLastPayoff(FileSystem& files, const std::string& date,
                     const std::vector<std::string>& lines) {
  std::vector<std::string> file{date};
  file.insert(file.end(), lines.begin(), lines.end());
  files.WriteTextFileAtomic(kLastPayoffFileName, file);
}

// The question before a payoff; true for YES. A week already paid on this league date is asked
// for again opening on NO, and NO puts that payoff's winners back into the standings text.
bool ConfirmPayoff(Session& s, NewsText& news) {
  ClearScreen(s);
  const std::optional<LastPayoff> last = ReadLastPayoff(s.files);
  s.ui.helpTopic = topic::kWeeklyPayoff;
  if (!last || last->date != s.currentDate)
    return Verify(s.ui, 10, 27, "Pay Weekly Winners?", "", 0) == kYes;
  if (Verify(s.ui, 10, 27, "Pay Week Again?", "Paid On " + last->date, kNo) == kYes) return true;
  for (const std::string& line : last->lines) news.Add(line);
  return false;
}

void CountWeekPaid(Session& s) {
  auto counters = ReadRecord<TeamRecord>(s.Mgmt(), kLeagueCountersRecord);
  counters.standingPlace += 1;
  WriteRecord(s.Mgmt(), kLeagueCountersRecord, counters);
}

void CreditWinnings(Session& s, int team, float share) {
  auto record = ReadRecord<TeamRecord>(s.Mgmt(), team);
  record.weeklyWinnings += share;
  WriteRecord(s.Mgmt(), team, record);
}

void TakeFromPrizeFund(Session& s) {
  const LeagueConfig& c = s.config;
  auto league = ReadRecord<TeamRecord>(s.Mgmt(), kLeagueInfoRecord);
  league.expenditures -= c.weeklyPay1 + c.weeklyPay2 + c.weeklyPay3;
  WriteRecord(s.Mgmt(), kLeagueInfoRecord, league);
}

std::string WinnerLine(const std::string& teamName, float points, float share) {
  return "    " + PadRight(teamName, 30) + " " + AlignDecimal(points, 6) + "  " +
         AlignDecimal(share, 6);
}

}  // namespace

std::vector<float> PayoffShares(const std::vector<StandingRecord>& ranked,
                                const LeagueConfig& config) {
  const std::array<float, 3> prizes{config.weeklyPay1, config.weeklyPay2, config.weeklyPay3};
  return ShareAmongTies(
      ranked, [&](int k) { return k <= 3 ? prizes[static_cast<std::size_t>(k - 1)] : 0.0f; });
}

void PayWeeklyWinners(Session& s, const std::vector<StandingRecord>& ranked, NewsText& news) {
  if (!ConfirmPayoff(s, news)) {
    news.Save(s.files);
    return;
  }

  std::string heading = "WEEKLY PAYOFF WINNERS";
  std::vector<std::string> lines{CenterText(heading, 55),
                                 "        TEAM                         POINTS     AMOUNT"};
  const auto shares = PayoffShares(ranked, s.config);
  // Every position with a share is listed and paid, also one that follows a position winning
  // nothing (a second prize of 0), so that what leaves the fund reaches the teams that won it.
  std::vector<std::size_t> paid;
  for (std::size_t k = 1; k < shares.size(); ++k) {
    if (!(shares[k] > 0)) continue;
    const StandingRecord& winner = ranked[k - 1];
    paid.push_back(k);
    lines.push_back(
        WinnerLine(s.teamNames[static_cast<std::size_t>(winner.team)], winner.value, shares[k]));
  }
  std::vector<std::string> newsLines;
  newsLines.reserve(lines.size());
  for (const auto& line : lines) newsLines.push_back(RTrim(line));

  // The week counted as paid, the winnings, the fund and the standings text with the winners
  // change together: a payoff is made whole or not at all, never counted without being paid.
  const auto counters = ReadRecord<TeamRecord>(s.Mgmt(), kLeagueCountersRecord);
  // The week as the count will hold it, in the count's own single precision: a damaged count
  // (3.4E+38) names a week too, where a whole-number week would overflow.
  const float week = counters.standingPlace + 1.0f;
  RollbackJournal unit(s.files, "weekly payoff",
                       "Prize Fund: weekly payoff, week " + LTrim(NumberText(week)));
  WriteLastPayoff(s.files, s.currentDate, newsLines);
  CountWeekPaid(s);
  for (const std::size_t k : paid) CreditWinnings(s, ranked[k - 1].team, shares[k]);
  for (const auto& line : newsLines) news.Add(line);
  news.Save(s.files);
  TakeFromPrizeFund(s);
  unit.Commit();

  ClearScreen(s);
  WindowSpec& prompt = s.ui.styles.prompt;
  prompt.top = 6;
  prompt.left = 10;
  prompt.shadow = 1;
  Windows(s.ui, prompt, lines);
  ClearScreen(s);
  ResetWindowStyles(s.ui);
}

}  // namespace gv

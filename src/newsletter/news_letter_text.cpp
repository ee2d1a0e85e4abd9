// SPDX-License-Identifier: MIT
#include "newsletter/news_letter_text.h"

#include "platform/files.h"
#include "roster/transaction_log.h"
#include "stats/league_records.h"
#include "stats/news_text.h"
#include "store/league_record.h"
#include "store/record_file.h"
#include "store/team_record.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

constexpr int kLinesPerPage = 55;
const std::string kPageBreak = "\f";

std::string CenteredIn80(std::string text) { return RTrim(CenterText(text, 80)); }

// Lays out the lines of one copy and keeps the page count: a counted line that takes the page
// past 55 lines ends it with a form feed.
class CopyWriter {
 public:
  void Plain(std::string line) { copy_.lines.push_back(std::move(line)); }

  void Counted(std::string line) {
    Plain(std::move(line));
    if (++pageLines_ > kLinesPerPage) {
      PageBreak();
      pageLines_ = 0;
    }
  }

  // A section heading that takes two lines' room on the page without ending it.
  void Heading(std::string line) {
    Plain(std::move(line));
    pageLines_ += 2;
  }

  void PageBreak() {
    copy_.pageEnds.push_back(copy_.lines.size());
    Plain(kPageBreak);
  }

  NewsLetterCopy Take() { return std::move(copy_); }

 private:
  NewsLetterCopy copy_;
  int pageLines_ = 0;
};

std::vector<TeamRecord> ReadTeams(Session& s) {
  std::vector<TeamRecord> teams;
  for (int team = 1; team <= s.teamCount; ++team)
    teams.push_back(ReadRecord<TeamRecord>(s.Mgmt(), team));
  return teams;
}

std::string TeamField(const TeamRecord& team) { return PadRight(team.teamName, kTeamNameWidth); }

void Transactions(const FileSystem& files, CopyWriter& out) {
  const std::vector<std::string> log = files.ReadTextLines(kTransactionLogName);
  // The heading alone is no transaction.
  if (log.size() <= 1) return;
  for (const std::string& line : log) out.Counted(line);
}

void FeesDue(CopyWriter& out, const std::vector<TeamRecord>& teams) {
  bool anyOwed = false;
  for (const TeamRecord& team : teams) anyOwed = anyOwed || ParseNumber(team.amountDue) > 0;
  if (!anyOwed) return;
  out.Plain("");
  out.Heading(CenteredIn80("FEES DUE AND PAYABLE"));
  for (const TeamRecord& team : teams) {
    const double due = ParseNumber(team.amountDue);
    if (due > 0) out.Counted(Blanks(3) + TeamField(team) + FormatUsing("$####.##", due));
  }
  out.Plain("");
}

void Notes(CopyWriter& out, const CommissionerNotes& notes) {
  out.Plain(CenteredIn80("From The Commissioner's Desk"));
  for (const std::string& note : notes)
    if (!note.empty()) out.Counted(Blanks(10) + note);
}

// The winnings to cents with two decimals, blanks in front so that the integer part with the
// point fills 6 places ("   25.00"); a longer number is written whole and the line grows
// (" 10000.00", " 12345678.00").
std::string WinningsText(float winnings) {
  const std::string text = FixedDecimals(winnings, 2);
  const int integerPartWithPoint = static_cast<int>(text.find('.')) + 1;
  return Blanks(6 - integerPartWithPoint) + text;
}

void WeeklyWinnings(CopyWriter& out, const std::vector<TeamRecord>& teams) {
  out.Plain(" ");
  out.Heading(CenteredIn80("WEEKLY WINNINGS TO DATE"));
  for (const TeamRecord& team : teams)
    out.Counted(Blanks(3) + TeamField(team) + Blanks(5) + WinningsText(team.weeklyWinnings));
}

void LeagueRecords(const FileSystem& files, CopyWriter& out) {
  out.Plain(" ");
  out.Plain(CenteredIn80("LEAGUE RECORDS"));
  const RecordFile file(files, kLeagueRecordFileName, LeagueRecord::kSize,
                        RecordFile::IfMissing::kFail);
  for (int n = 1; n <= kLeagueRecordCount; ++n) {
    const LeagueRecord record = ReadRecord<LeagueRecord>(file, n);
    if (record.value == 0) continue;
    std::string line = Blanks(3) + RTrim(record.title) + ": " + NumberText(record.value) +
                       Blanks(2) + RTrim(record.teamName) + ", " + RTrim(record.date);
    if (n == 1) line += " ***";
    out.Counted(line);
  }
}

}  // namespace

NewsLetterCopy BuildNewsLetterCopy(Session& s, bool fees,
                                   const std::optional<CommissionerNotes>& notes) {
  CopyWriter out;
  for (const std::string& line : s.files.ReadTextLines(kNewsFileName)) out.Counted(line);
  out.Plain(" ");
  Transactions(s.files, out);
  const std::vector<TeamRecord> teams = ReadTeams(s);
  if (fees) FeesDue(out, teams);
  if (notes) Notes(out, *notes);
  if (s.config.weeklyPay1 != 0) WeeklyWinnings(out, teams);
  LeagueRecords(s.files, out);
  out.Plain(" ");
  out.Plain("      *** 20 or more attempts");
  out.PageBreak();
  return out.Take();
}

}  // namespace gv

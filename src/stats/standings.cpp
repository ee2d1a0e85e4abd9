// SPDX-License-Identifier: MIT
#include "stats/standings.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "session/session.h"
#include "stats/league_records.h"
#include "stats/news_text.h"
#include "stats/payoffs.h"
#include "stats/standings_categories.h"
#include "stats/standings_format.h"
#include "stats/standings_table.h"
#include "stats/standings_totals.h"
#include "stats/stat_update.h"
#include "stats/unfinished_import.h"
#include "store/rating_table.h"
#include "store/rollback_journal.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/numtext.h"
#include "ui/pause.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr std::string_view kSortFileName = "sort.tmp";
constexpr char kBar = static_cast<char>(glyph::kDblV);
constexpr std::size_t kNameColumn = 26;  // longer team names are cut to fit it
constexpr int kValueColumnEnd = 34;
constexpr int kSeasonPartWidth = 45;
constexpr int kLastWeekValueWidth = 7;
constexpr int kRecordAttemptsAbove = 20;  // the rating record needs more attempts in the week
constexpr int kCategorySeconds = 8;

// A diamond at a random place of five cells in the middle of the screen, to show that the
// calculation is going on.
void ProgressTick(Session& s) {
  std::string cells(5, ' ');
  cells[static_cast<std::size_t>(5 * s.clock.Random())] = 4;
  s.ui.screen.SetColor(color::kWhite, color::kBlue);
  s.ui.screen.PrintAt(13, 38, cells);
}

void ShowCalculatingBox(Session& s) {
  ClearScreen(s);
  DrawBox(s.ui.screen, 10, 20, 14, 60);
  std::string calculating = "Calculating Standings", standBy = "Please Stand By";
  s.ui.screen.PrintAt(11, 21, CenterText(calculating, 39));
  s.ui.screen.PrintAt(12, 21, CenterText(standBy, 39));
  s.ui.screen.Flush();
}

// The shown text of a category value: two decimals with the point in position `width`, or plain
// number text.
std::string ValueText(const Category& category, float value, int width) {
  return category.aligned ? AlignDecimal(value, width) : NumberText(value);
}

class StandingsRun {
 public:
  explicit StandingsRun(Session& s) : s_(s), n_(s.teamCount), records_(s.files) {
    context_.kickerSwitch = s.leaderFlags[kKickerSwitch];
    // The table is read once for each rating, through one file opened at the first of them.
    context_.yardsTerm = [this](int k) {
      if (!ratingTable_.IsOpen())
        ratingTable_ =
            RecordFile(s_.files, s_.ratingTablePath, kYardsTermSize, RecordFile::IfMissing::kFail);
      return ReadYardsTerm(ratingTable_, k);
    };
  }

  void Run() {
    // The places, the league records, the work file, the standings text and the payoff that may
    // follow are one unit: the places and News.dat never disagree. A run stopped at the payoff
    // question is undone whole by the next start-up (which says so), and simply run again.
    RollbackJournal unit(s_.files, "standings run", "Calculate Standings: " + s_.currentDate);
    const auto league = ReadRecord<TeamRecord>(s_.Mgmt(), kLeagueInfoRecord);
    news_.AddHeading(league.teamName, league.ownerName, s_.longDate);
    ShowCalculatingBox(s_);
    TotalTeams();
    table_ = RankTeams(totals_, s_.leaderFlags, context_);
    for (const CategoryRanking& ranking : table_.categories) ShowCategory(ranking);
    WriteSortFile();
    ratingTable_.Close();
    if (!(s_.config.weeklyPay1 > 0)) {
      news_.Save(s_.files);
      unit.Commit();
      ClearScreen(s_);
      ResetWindowStyles(s_.ui);
      return;
    }
    // The payoff writes News.dat once, with its winners or without them.
    PayWeeklyWinners(s_, table_.WeekRanking(), news_);
    unit.Commit();
  }

 private:
  struct CategoryLines {
    std::vector<std::string> season;  // L(1..N), index 0 unused
    std::array<std::size_t, kMaxTeams + 1> lineOfTeam{};
  };

  static std::size_t Ix(int k) { return static_cast<std::size_t>(k); }

  void TotalTeams() {
    totals_.assign(Ix(n_) + 1, TeamTotals{});
    for (int t = 1; t <= n_; ++t) {
      const RecordFile roster(s_.files, TeamFileName(t), PlayerRecord::kSize,
                              RecordFile::IfMissing::kFail);
      totals_[Ix(t)] = TotalRoster(roster, [this] { ProgressTick(s_); });
    }
  }

  void CheckLeagueRecord(const Category& category, int team, float value) {
    if (category.leagueRecord == 0) return;
    if (category.number == kQuarterbackRatingCategory &&
        !(totals_[Ix(team)].lastWeek[1] > kRecordAttemptsAbove))
      return;
    records_.Offer(category.leagueRecord, value, s_.teamNames[Ix(team)], s_.currentDate);
  }

  // The ticks of one pass as the work-file calculation makes them: one per team as its value is
  // computed (and, for the last week, offered to the league records), then one per comparison
  // of the sort.
  void TickPass(const CategoryRanking& ranking, int pass) {
    for (int t = 1; t <= n_; ++t) {
      ProgressTick(s_);
      if (pass == kLastWeekPass)
        CheckLeagueRecord(ranking.category, t, ranking.valueOfTeam[Ix(pass)][Ix(t)]);
    }
    for (int i = 0; i < n_ * (n_ - 1) / 2; ++i) ProgressTick(s_);
  }

  void StorePlace(int team, int place) {
    auto record = ReadRecord<TeamRecord>(s_.Mgmt(), team);
    record.standingPlace = static_cast<float>(place);
    WriteRecord(s_.Mgmt(), team, record);
  }

  // L(k): the team's name, its season value and, below the standings, its rank points.
  std::string SeasonLine(const Category& category, const StandingRecord& entry,
                         float points) const {
    std::string line = PadRight(s_.teamNames[Ix(entry.team)].substr(0, kNameColumn),
                                static_cast<int>(kNameColumn));
    if (category.number == kLeagueStandingsCategory) {
      line += ValueText(category, entry.value, 3);
    } else {
      line = PadRight(line + ValueText(category, entry.value, 4), kValueColumnEnd) + " " +
             NumberText(points);
    }
    return PadRight(line, kSeasonPartWidth);
  }

  // The last-week part of a team's line: its value and, when the league pays weekly payoffs,
  // its rank points.
  std::string LastWeekPart(const Category& category, const StandingRecord& entry,
                           float points) const {
    std::string part =
        kBar + PadLeft(ValueText(category, entry.value, 4), kLastWeekValueWidth) + " ";
    if (s_.config.weeklyPay1 > 0 && category.number != kLeagueStandingsCategory)
      part += "     " + NumberText(points);
    return part;
  }

  void AddPass(const CategoryRanking& ranking, int pass, CategoryLines& lines) {
    TickPass(ranking, pass);
    const Category& category = ranking.category;
    const auto& ranked = ranking.ranked[Ix(pass)];
    const auto& points = ranking.points[Ix(pass)];
    for (int k = 1; k <= n_; ++k) {
      const StandingRecord& entry = ranked[Ix(k - 1)];
      if (pass == kSeasonPass) {
        lines.season[Ix(k)] = SeasonLine(category, entry, points[Ix(k)]);
        lines.lineOfTeam[Ix(entry.team)] = Ix(k);
        // The standings store each team's place as they rank it.
        if (category.number == kLeagueStandingsCategory) StorePlace(entry.team, k);
      } else {
        lines.season[lines.lineOfTeam[Ix(entry.team)]] +=
            LastWeekPart(category, entry, points[Ix(k)]);
      }
    }
  }

  std::vector<std::string> WindowLines(const Category& category, const CategoryLines& lines) const {
    const bool ranked = category.number != kLeagueStandingsCategory;
    std::vector<std::string> out{
        std::string("                           SEASON            ") + kBar + " LAST WEEK",
        ranked ? std::string("                                   pts       ") + kBar +
                     "             pts"
               : std::string()};
    out.insert(out.end(), lines.season.begin() + 1, lines.season.end());
    out.push_back(category.footnote ? std::string(kReceivingFootnote)
                                    : std::string(kSeasonPartWidth, ' ') + kBar);
    return out;
  }

  void ShowCategory(const CategoryRanking& ranking) {
    const Category& category = ranking.category;
    CategoryLines lines;
    lines.season.assign(Ix(n_) + 1, std::string());
    AddPass(ranking, kSeasonPass, lines);
    AddPass(ranking, kLastWeekPass, lines);

    auto window = WindowLines(category, lines);
    const std::string bar(1, kBar);
    news_.AddCentred(std::string(category.title));
    news_.Add(RemoveChars(window[0], bar));
    news_.Add("     " + RemoveChars(window[1], bar));

    WindowSpec& info = s_.ui.styles.info;
    info.top = 3;
    info.left = 8;
    info.shadow = 1;
    Windows(s_.ui, info, window, " " + std::string(category.title) + " ", " Press Any Key ");
    TimedPause(s_.ui, s_.clock, kCategorySeconds);
    CloseWindow(s_.ui);

    for (int k = 1; k <= n_; ++k) news_.Add("    " + RemoveChars(lines.season[Ix(k)], bar));
    if (category.footnote) news_.AddCentred(std::string(kReceivingFootnote));
    news_.Add(" ");
  }

  // The work file as the run leaves it: the week's standings totals in descending order.
  void WriteSortFile() const {
    std::vector<std::uint8_t> bytes;
    for (const auto& entry : table_.WeekRanking()) {
      const auto record = entry.Encode();
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    s_.files.WriteWorkFile(kSortFileName, bytes);
  }

  Session& s_;
  int n_;
  CategoryContext context_;
  RecordFile ratingTable_;
  LeagueRecordBook records_;
  NewsText news_;
  std::vector<TeamTotals> totals_;  // index 0 unused
  StandingsTable table_;
};

}  // namespace

void CalculateStandings(Session& s) {
  s.selectedTeam = 0;
  s.CloseRoster();
  if (RefuseWhileImportUnfinished(s)) return;
  if (!CountWeekDespiteHeldUpdate(s, "Calculate Anyway?")) return;
  StandingsRun(s).Run();
}

}  // namespace gv

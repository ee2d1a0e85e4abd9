// SPDX-License-Identifier: MIT
#include "tool/league_report.h"

#include <span>

#include "calendar/dates.h"
#include "platform/cp437.h"
#include "stats/payoffs.h"
#include "stats/standings_table.h"
#include "stats/standings_totals.h"
#include "store/positions.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

// Turns a loaded League into a LeagueReport of plain values, with its text converted from code
// page 437 to UTF-8. BuildReport ranks the teams once through Rank and draws the team rows,
// categories and winners of the week from that one table, so they agree with each other. The team
// rows must be built first, because the week's places are written back into them from the
// categories. The league is only read. Many tables here count from 1 and others from 0, which is
// why some indexes have a - 1.
std::size_t Ix(int k) { return static_cast<std::size_t>(k); }

constexpr int kWeekWinners = 3;

std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(RTrim(cp437)); }

StandingsTable Rank(const League& league) {
  // Element 0 is a placeholder so that team t is at index t; subspan(1) likewise drops the unused
  // record 0 of each roster.
  std::vector<TeamTotals> totals(1);
  for (int t = 1; t <= league.teamCount; ++t)
    totals.push_back(TotalRoster(std::span(league.rosters[Ix(t)]).subspan(1)));
  CategoryContext context;
  context.kickerSwitch = league.flags[kKickerSwitch];
  // yardsTable starts with record 1 at index 0, hence k - 1. A k outside the table gives a term of
  // 0 instead of reading past its end.
  context.yardsTerm = [&league](int k) {
    return k >= 1 && k <= static_cast<int>(league.yardsTable.size()) ? league.yardsTable[Ix(k - 1)]
                                                                     : 0.0f;
  };
  return RankTeams(totals, league.flags, context);
}

ReportPlayer Player(const League& league, int team, int place, const PlayerRecord& p) {
  ReportPlayer r;
  r.team = team;
  r.place = place;
  r.name = Utf8(p.name);
  r.position = p.position;
  r.positionLabel = PositionLabel(p.position);
  r.realTeam = p.realTeam;
  r.realTeamName = Cp437ToUtf8(league.RealTeamName(p.realTeam));
  r.contractExpires = p.contractExpires;
  r.guaranteed = p.contractExtended == 1;
  r.salary = p.salary;
  r.acquired = Cp437ToUtf8(Trim(p.acquired));
  for (int s = 1; s <= kStatCount; ++s) {
    // The first index follows the order of the names in ColumnName: active, bench, total, last
    // week. Changing one order without the other would put figures under the wrong heading.
    r.stats[0][Ix(s)] = ActiveStat(p, s);
    r.stats[1][Ix(s)] = p.bench.Get(s);
    r.stats[2][Ix(s)] = p.season.Get(s);
    r.stats[3][Ix(s)] = p.lastWeek.Get(s);
  }
  return r;
}

}  // namespace

const std::array<std::string, kStatCount + 1>& StatShortNames() {
  // Element 0 is empty so that stat s has its name at index s, matching the stats arrays filled in
  // Player.
  static const std::array<std::string, kStatCount + 1> kNames = {
      "",    "pass_att", "pass_comp", "pass_yds", "pass_td", "pass_int", "rush_att", "rush_yds",
      "rec", "rec_yds",  "td",        "fg",       "xp",      "sacks",    "def_int"};
  return kNames;
}

std::string ColumnName(StatColumn column) {
  switch (column) {
    case StatColumn::kActive: return "active";
    case StatColumn::kBench: return "bench";
    case StatColumn::kTotal: return "total";
    case StatColumn::kLastWeek: return "last_week";
  }
  // Reached only for a value that is none of the enumerators.
  return {};
}

LeagueReport BuildReport(const League& league, const std::string& today) {
  LeagueReport report;
  const TeamRecord& info = league.LeagueInfo();
  report.leagueName = Utf8(info.teamName);
  report.commissioner = Utf8(info.ownerName);
  report.date = today;
  report.longDate = LongDateOf(today);
  report.leagueType = league.config.leagueType;
  report.statEntryMode = league.config.statEntryMode;
  // The league's own figures sit in team-shaped records: the prize fund in the expenditures of the
  // info record, the weeks paid in the standingPlace of the counters record.
  report.prizeFund = info.expenditures;
  report.weeksPaid = NearestWhole(league.mgmt[kLeagueCountersRecord].standingPlace);
  report.seasonWeeks = league.config.seasonWeeks;
  report.weeklyPay = {league.config.weeklyPay1, league.config.weeklyPay2, league.config.weeklyPay3};

  const StandingsTable table = Rank(league);
  const int n = league.teamCount;
  for (int t = 1; t <= n; ++t) {
    const TeamRecord& team = league.mgmt[Ix(t)];
    ReportTeam r;
    r.number = t;
    r.name = Utf8(team.teamName);
    r.owner = Utf8(team.ownerName);
    r.seasonPoints = table.standingsTotal[kSeasonPass][Ix(t)];
    r.weekPoints = table.standingsTotal[kLastWeekPass][Ix(t)];
    r.seasonPlace = table.SeasonPlace(t);
    r.expenditures = team.expenditures;
    r.amountDue = ParseNumber(team.amountDue);
    r.weeklyWinnings = team.weeklyWinnings;
    report.teams.push_back(std::move(r));
  }

  for (const CategoryRanking& ranking : table.categories) {
    ReportCategory category;
    category.number = ranking.category.number;
    category.title = std::string(ranking.category.title);
    category.decimals = ranking.category.aligned;
    // The rankings are ordered by place, separately for season and week; this gathers both by
    // team. A team placed 2nd for the season and 5th for the week gets both ranks in one row.
    std::vector<ReportCategoryTeam> byTeam(Ix(n) + 1);
    for (int pass = kSeasonPass; pass <= kLastWeekPass; ++pass)
      for (int k = 1; k <= n; ++k) {
        const StandingRecord& entry = ranking.ranked[Ix(pass)][Ix(k - 1)];
        ReportCategoryTeam& row = byTeam[Ix(entry.team)];
        row.team = entry.team;
        row.rank[pass] = k;
        row.value[pass] = entry.value;
        // `points` counts places from 1, while `ranked` counts from 0; both indexes mean place k.
        row.points[pass] = ranking.points[Ix(pass)][Ix(k)];
      }
    // Lists the rows in season order. It must follow both passes, since each row is copied as it
    // stands.
    for (const StandingRecord& entry : ranking.ranked[kSeasonPass])
      category.teams.push_back(byTeam[Ix(entry.team)]);
    report.categories.push_back(std::move(category));
  }
  // A team's place for the week is its rank in the last category, so this depends on the order of
  // table.categories. Team t is at index t - 1 of report.teams.
  for (const ReportCategoryTeam& row : report.categories.back().teams)
    report.teams[Ix(row.team - 1)].weekPlace = row.rank[kLastWeekPass];

  const auto week = table.WeekRanking();
  const auto shares = PayoffShares(week, league.config);
  for (int k = 1; k <= n; ++k) {
    // The week's best three, and every team tied with the third.
    if (k > kWeekWinners && week[Ix(k - 1)].value != week[Ix(kWeekWinners - 1)].value) break;
    report.weekWinners.push_back({k, week[Ix(k - 1)].team, week[Ix(k - 1)].value, shares[Ix(k)]});
  }

  // Players come out by team and then by place; open places are skipped, and so are the records
  // after the roster places.
  for (int t = 1; t <= n; ++t)
    for (int k = 1; k <= kRosterPlaces; ++k) {
      const PlayerRecord& p = league.rosters[Ix(t)][Ix(k)];
      if (!IsOpenPlace(p)) report.players.push_back(Player(league, t, k, p));
    }

  // Starts at 1 to pass the unused element, and does nothing when the league has no lgrecord.dat.
  // A record without a holder keeps its title and value but gets an empty team and date.
  for (std::size_t k = 1; k < league.records.size() && k <= kLeagueRecordCount; ++k) {
    const LeagueRecord& r = league.records[k];
    report.records.push_back({static_cast<int>(k), Utf8(r.title), r.value,
                              HasHolder(r) ? Utf8(r.teamName) : std::string(),
                              HasHolder(r) ? Utf8(r.date) : std::string()});
  }
  for (const std::string& line : league.transactions) report.transactions.push_back(Utf8(line));
  return report;
}

}  // namespace gv

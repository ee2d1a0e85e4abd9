// SPDX-License-Identifier: MIT
#pragma once
// What an export of the league shows, gathered once from the league's files: the standings and
// the category points (ranked by the standings run's own computation), every roster with its
// statistics, the league records, the money and the week's transactions. Texts are UTF-8 here
// (the files hold code page 437).
#include <array>
#include <string>
#include <vector>

#include "store/stat_set.h"
#include "tool/league_files.h"

namespace gv {

struct ReportTeam {
  int number = 0;
  std::string name;
  std::string owner;
  int seasonPlace = 0;     // 1..N, ties in team-number order
  float seasonPoints = 0;  // the season standings total
  int weekPlace = 0;
  float weekPoints = 0;  // the last week's standings total
  double expenditures = 0;
  double amountDue = 0;
  float weeklyWinnings = 0;
};

struct ReportCategoryTeam {
  int team = 0;
  int rank[3] = {};  // [pass] 1..N
  float value[3] = {};
  float points[3] = {};
};

struct ReportCategory {
  int number = 0;
  std::string title;
  bool decimals = false;  // shown with two decimals (ratings, averages, sacks, the standings)
  std::vector<ReportCategoryTeam> teams;  // in season rank order
};

// The statistics columns of a roster line, as the player views show them.
enum class StatColumn { kActive, kBench, kTotal, kLastWeek };
inline constexpr std::array<StatColumn, 4> kStatColumns = {
    StatColumn::kActive, StatColumn::kBench, StatColumn::kTotal, StatColumn::kLastWeek};

struct ReportPlayer {
  int team = 0;
  int place = 0;
  std::string name;
  int position = 0;
  std::string positionLabel;
  int realTeam = 0;
  std::string realTeamName;
  int contractExpires = 0;
  bool guaranteed = false;
  float salary = 0;
  std::string acquired;
  std::array<std::array<double, kStatCount + 1>, 4> stats{};  // [column][statistic 1..14]
};

struct ReportRecord {
  int number = 0;
  std::string title;
  float value = 0;
  std::string holder;  // empty while the record is not set
  std::string date;
};

struct ReportWinner {
  int place = 0;
  int team = 0;
  float points = 0;
  float payoff = 0;  // 0 when the league pays no weekly payoffs
};

struct LeagueReport {
  std::string leagueName;
  std::string commissioner;
  std::string date;      // "MM-DD-YYYY" of the export
  std::string longDate;  // "Tuesday, October 15,1991"
  int leagueType = 0;
  int statEntryMode = 0;
  double prizeFund = 0;
  int weeksPaid = 0;
  float seasonWeeks = 0;
  std::array<float, 3> weeklyPay{};
  std::vector<ReportTeam> teams;           // by team number
  std::vector<ReportCategory> categories;  // the computed ones; "LEAGUE STANDINGS" last
  std::vector<ReportWinner> weekWinners;   // the week's best three (more when tied)
  std::vector<ReportPlayer> players;       // team by team, place by place
  std::vector<ReportRecord> records;       // 1..9, empty when the league has no record file
  std::vector<std::string> transactions;   // since the last newsletter

  const ReportTeam& Team(int number) const { return teams[static_cast<std::size_t>(number - 1)]; }
};

// The report of `league` as of `today` ("MM-DD-YYYY").
LeagueReport BuildReport(const League& league, const std::string& today);

// The short names of the fourteen statistics (1..14, index 0 empty), as the CSV columns and
// the JSON keys name them: pass_att, pass_comp, pass_yds, pass_td, pass_int, rush_att,
// rush_yds, rec, rec_yds, td, fg, xp, sacks, def_int.
const std::array<std::string, kStatCount + 1>& StatShortNames();

// "active", "bench", "total", "last_week".
std::string ColumnName(StatColumn column);

}  // namespace gv

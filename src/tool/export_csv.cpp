// SPDX-License-Identifier: MIT
#include <sstream>

#include "stats/standings_categories.h"
#include "store/leader_flags.h"
#include "tool/export_files.h"
#include "tool/export_text.h"

namespace gv {
namespace {

// One CSV file: rows of fields, CR LF after each row.
class Csv {
 public:
  // Free text has to come through here, because CsvText does the quoting and Field adds its
  // argument as it is.
  Csv& Text(std::string_view text) { return Field(CsvText(text)); }
  // Float and double have separate overloads so that a float is not widened first: as a double,
  // 0.1f is 0.10000000149011612.
  Csv& Number(float value) { return Field(ShortNumber(value)); }
  Csv& Number(double value) { return Field(ShortNumber(value)); }
  Csv& Number(int value) { return Field(std::to_string(value)); }
  Csv& Empty() { return Field({}); }
  // The names skip CsvText, so they must not hold commas, quotes or line breaks. The row stays
  // open, which lets RostersCsv build one header row from many calls.
  Csv& Header(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) Field(std::string(name));
    return *this;
  }
  // Setting first_ again keeps the next row from starting with a comma.
  void EndRow() {
    out_ += "\r\n";
    first_ = true;
  }
  // Moves the text out, so this has to be the last call on the object.
  std::string Done() { return std::move(out_); }

 private:
  Csv& Field(const std::string& field) {
    // The comma goes before a field, not after it, so a row never gains an extra one at its end.
    // An empty field still holds its place: 1, Empty and 2 give "1,,2".
    if (!first_) out_ += ',';
    out_ += field;
    first_ = false;
    return *this;
  }
  std::string out_;
  bool first_ = true;
};

std::string LeagueCsv(const LeagueReport& r) {
  Csv csv;
  csv.Header({"league", "commissioner", "date", "league_type", "entry_mode", "prize_fund",
              "weeks_paid", "season_weeks", "weekly_pay_1", "weekly_pay_2", "weekly_pay_3"});
  csv.EndRow();
  csv.Text(r.leagueName).Text(r.commissioner).Text(r.date).Number(r.leagueType);
  csv.Number(r.statEntryMode).Number(r.prizeFund).Number(r.weeksPaid).Number(r.seasonWeeks);
  // The header names three weekly pays, so this loop has to yield three fields.
  for (float pay : r.weeklyPay) csv.Number(pay);
  csv.EndRow();
  return csv.Done();
}

std::string StandingsCsv(const LeagueReport& r) {
  Csv csv;
  csv.Header({"place", "team_number", "team", "owner", "season_points", "last_week_place",
              "last_week_points"});
  csv.EndRow();
  // The last category supplies the order of the rows, while the values come from the team itself.
  // The list of categories must not be empty, as back() would then be undefined.
  for (const ReportCategoryTeam& row : r.categories.back().teams) {
    const ReportTeam& t = r.Team(row.team);
    csv.Number(t.seasonPlace).Number(t.number).Text(t.name).Text(t.owner).Number(t.seasonPoints);
    csv.Number(t.weekPlace).Number(t.weekPoints);
    csv.EndRow();
  }
  return csv.Done();
}

std::string CategoriesCsv(const LeagueReport& r) {
  Csv csv;
  csv.Header({"category", "title", "team_number", "team", "season_rank", "season_value",
              "season_points", "last_week_rank", "last_week_value", "last_week_points"});
  csv.EndRow();
  for (const ReportCategory& c : r.categories)
    for (const ReportCategoryTeam& row : c.teams) {
      csv.Number(c.number).Text(c.title).Number(row.team).Text(r.Team(row.team).name);
      // Pass 1 is the season and pass 2 the last week, the order of the two column groups in the
      // header.
      for (int pass = 1; pass <= 2; ++pass) {
        csv.Number(row.rank[pass]).Number(row.value[pass]);
        // The league standings category gets an empty points field, so that the last week's fields
        // stay under their own headings.
        if (c.number == kLeagueStandingsCategory)
          csv.Empty();
        else
          csv.Number(row.points[pass]);
      }
      csv.EndRow();
    }
  return csv.Done();
}

std::string RostersCsv(const LeagueReport& r) {
  Csv csv;
  csv.Header({"team_number", "team", "place", "player", "position", "real_team", "contract_expires",
              "guaranteed", "salary", "acquired"});
  // These loops must run in the same order as the value loops below, column by column and then
  // statistics 1 to 14, or the numbers land under the wrong headings.
  for (StatColumn column : kStatColumns)
    for (int s = 1; s <= kStatCount; ++s)
      csv.Header({ColumnName(column) + "_" + StatShortNames()[static_cast<std::size_t>(s)]});
  csv.EndRow();
  for (const ReportPlayer& p : r.players) {
    csv.Number(p.team).Text(r.Team(p.team).name).Number(p.place).Text(p.name);
    csv.Text(p.positionLabel).Text(p.realTeamName).Number(p.contractExpires);
    csv.Text(p.guaranteed ? "yes" : "no").Number(p.salary).Text(p.acquired);
    for (const auto& column : p.stats)
      for (int s = 1; s <= kStatCount; ++s) {
        const double v = column[static_cast<std::size_t>(s)];
        // The report holds statistics as doubles; narrowing 3 and 13 back to float gives them the
        // short text of a single-precision number.
        if (IsRealStat(s))
          csv.Number(static_cast<float>(v));
        else
          csv.Number(v);
      }
    csv.EndRow();
  }
  return csv.Done();
}

std::string MoneyCsv(const LeagueReport& r) {
  Csv csv;
  csv.Header({"team_number", "team", "expenditures", "amount_due", "weekly_winnings"});
  csv.EndRow();
  for (const ReportTeam& t : r.teams) {
    csv.Number(t.number).Text(t.name).Number(t.expenditures).Number(t.amountDue);
    csv.Number(t.weeklyWinnings);
    csv.EndRow();
  }
  return csv.Done();
}

std::string RecordsCsv(const LeagueReport& r) {
  Csv csv;
  csv.Header({"record", "title", "value", "holder", "date"});
  csv.EndRow();
  for (const ReportRecord& rec : r.records) {
    csv.Number(rec.number).Text(rec.title).Number(rec.value).Text(rec.holder).Text(rec.date);
    csv.EndRow();
  }
  return csv.Done();
}

std::string TransactionsCsv(const LeagueReport& r) {
  Csv csv;
  csv.Header({"number", "transaction"});
  csv.EndRow();
  // Numbering starts at 1 and follows the order of the report's list.
  int n = 0;
  for (const std::string& line : r.transactions) {
    csv.Number(++n).Text(line);
    csv.EndRow();
  }
  return csv.Done();
}

}  // namespace

// Each builder returns a complete file made from the same report. Nothing is written to disk here;
// the caller does that with these names.
ExportFiles CsvExport(const LeagueReport& report) {
  return {{"league.csv", LeagueCsv(report)},
          {"standings.csv", StandingsCsv(report)},
          {"categories.csv", CategoriesCsv(report)},
          {"rosters.csv", RostersCsv(report)},
          {"money.csv", MoneyCsv(report)},
          {"records.csv", RecordsCsv(report)},
          {"transactions.csv", TransactionsCsv(report)}};
}

}  // namespace gv

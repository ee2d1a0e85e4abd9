// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "store/leader_flags.h"
#include "tool/export_files.h"
#include "tool/export_text.h"

namespace gv {
namespace {

// A JSON object written member by member.
class Object {
 public:
  // Builds one `"key":value` text and queues it. The key is escaped here, but `json` goes in as it
  // stands, so it must already be a complete JSON value: a plain name passed here instead of to
  // Text would break the whole document. Keys aren't compared, so adding one twice writes it
  // twice.
  Object& Raw(std::string_view key, const std::string& json) {
    std::string member = JsonString(key);
    member += ':';
    member += json;
    members_.push_back(std::move(member));
    return *this;
  }
  Object& Text(std::string_view key, std::string_view text) { return Raw(key, JsonString(text)); }
  // A value that is not finite comes out as null, as JsonNumber has it, so the member is still
  // there for a reader that looks it up.
  Object& Number(std::string_view key, float v) { return Raw(key, JsonNumber(v)); }
  // Kept apart from the float overload because the shortest text depends on the type: 0.1f gives
  // 0.1 as a float, but 0.10000000149011612 once widened to double.
  Object& Number(std::string_view key, double v) { return Raw(key, JsonNumber(v)); }
  Object& Number(std::string_view key, int v) { return Raw(key, std::to_string(v)); }
  Object& Bool(std::string_view key, bool v) { return Raw(key, v ? "true" : "false"); }
  // Joins the queued members in the order they were added, with a comma before each but the first.
  // Without members the result is "{}". The object is left unchanged.
  std::string Json() const {
    std::string out = "{";
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (i) out += ',';
      out += members_[i];
    }
    return out + "}";
  }

 private:
  // Finished `"key":value` texts without commas; Json() puts those in.
  std::vector<std::string> members_;
};

// Joins elements that are already JSON text; nothing is escaped here. The separator must contain
// the comma, and any line break beside it is white space that JSON ignores. No items give "[]".
std::string Array(const std::vector<std::string>& items, const char* separator = ",") {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += separator;
    out += items[i];
  }
  return out + "]";
}

std::string LeagueInfo(const LeagueReport& r) {
  std::vector<std::string> pays;
  // A pay that is not finite becomes null instead of being dropped, so each later pay keeps its
  // index in the array.
  for (float pay : r.weeklyPay) pays.push_back(JsonNumber(pay));
  return Object()
      .Text("name", r.leagueName)
      .Text("commissioner", r.commissioner)
      .Text("date", r.date)
      .Text("longDate", r.longDate)
      .Number("leagueType", r.leagueType)
      .Number("statEntryMode", r.statEntryMode)
      .Number("prizeFund", r.prizeFund)
      .Number("weeksPaid", r.weeksPaid)
      .Number("seasonWeeks", r.seasonWeeks)
      .Raw("weeklyPay", Array(pays))
      .Json();
}

// One object per team, in the report's order. The keys are the export's own and differ from the
// fields in places: weekPlace and weekPoints go out as lastWeekPlace and lastWeekPoints. The money
// amounts are nested in an object of their own, finished with Json() before Raw takes it.
std::string Teams(const LeagueReport& r) {
  std::vector<std::string> teams;
  for (const ReportTeam& t : r.teams)
    teams.push_back(Object()
                        .Number("number", t.number)
                        .Text("name", t.name)
                        .Text("owner", t.owner)
                        .Number("seasonPlace", t.seasonPlace)
                        .Number("seasonPoints", t.seasonPoints)
                        .Number("lastWeekPlace", t.weekPlace)
                        .Number("lastWeekPoints", t.weekPoints)
                        .Raw("money", Object()
                                          .Number("expenditures", t.expenditures)
                                          .Number("amountDue", t.amountDue)
                                          .Number("weeklyWinnings", t.weeklyWinnings)
                                          .Json())
                        .Json());
  // Puts each team on its own line. JsonString escapes line ends inside texts, so a raw line break
  // in the output comes from a separator or the end of the file.
  return Array(teams, ",\n");
}

// Three levels deep: a category holds its team rows, and each row holds a "season" and a
// "lastWeek" object of the same shape. The inner texts are finished first, since Raw takes only
// complete JSON.
std::string Categories(const LeagueReport& r) {
  std::vector<std::string> categories;
  for (const ReportCategory& c : r.categories) {
    // The league standings category awards no points of its own here: its rows carry null for
    // "points", so the key is there in every row whatever the category.
    const bool ranked = c.number != kLeagueStandingsCategory;
    std::vector<std::string> rows;
    for (const ReportCategoryTeam& row : c.teams) {
      Object o;
      o.Number("team", row.team);
      // Index 1 of rank, value and points is the season and index 2 the last week. Index 0 is not
      // read, so the loop must start at 1.
      for (int pass = 1; pass <= 2; ++pass) {
        Object p;
        p.Number("rank", row.rank[pass]).Number("value", row.value[pass]);
        p.Raw("points", ranked ? JsonNumber(row.points[pass]) : std::string("null"));
        o.Raw(pass == 1 ? "season" : "lastWeek", p.Json());
      }
      rows.push_back(o.Json());
    }
    categories.push_back(Object()
                             .Number("number", c.number)
                             .Text("title", c.title)
                             .Raw("teams", Array(rows))
                             .Json());
  }
  return Array(categories, ",\n");
}

// One object per player, with "stats" nested two deep: first the name of the stat column, then the
// short name of the stat.
std::string Players(const LeagueReport& r) {
  std::vector<std::string> players;
  for (const ReportPlayer& p : r.players) {
    Object stats;
    // `c` indexes both kStatColumns and the player's stats, so the two must keep the same order,
    // or figures would appear under another column's name.
    for (std::size_t c = 0; c < kStatColumns.size(); ++c) {
      Object column;
      // Stats count from 1 up to and including kStatCount, and the same number indexes the values
      // and StatShortNames(). Slot 0 is skipped in both.
      for (int s = 1; s <= kStatCount; ++s) {
        const double v = p.stats[c][static_cast<std::size_t>(s)];
        // A real stat is narrowed to float before it is written, which picks the float overload: a
        // 0.1f that was widened to double prints as 0.1, not 0.10000000149011612. The others are
        // written as doubles, so a count of 12 prints as 12.
        if (IsRealStat(s))
          column.Number(StatShortNames()[static_cast<std::size_t>(s)], static_cast<float>(v));
        else
          column.Number(StatShortNames()[static_cast<std::size_t>(s)], v);
      }
      stats.Raw(ColumnName(kStatColumns[c]), column.Json());
    }
    players.push_back(Object()
                          .Number("team", p.team)
                          .Number("place", p.place)
                          .Text("name", p.name)
                          .Number("position", p.position)
                          .Text("positionLabel", p.positionLabel)
                          .Number("realTeam", p.realTeam)
                          .Text("realTeamName", p.realTeamName)
                          .Raw("contract", Object()
                                               .Number("expires", p.contractExpires)
                                               .Bool("guaranteed", p.guaranteed)
                                               .Json())
                          .Number("salary", p.salary)
                          .Text("acquired", p.acquired)
                          .Raw("stats", stats.Json())
                          .Json());
  }
  return Array(players, ",\n");
}

std::string Records(const LeagueReport& r) {
  std::vector<std::string> records;
  // An empty holder marks a record nobody holds: holder and date both become null, whatever the
  // date field contains, while number, title and value are still written.
  for (const ReportRecord& rec : r.records)
    records.push_back(Object()
                          .Number("number", rec.number)
                          .Text("title", rec.title)
                          .Number("value", rec.value)
                          .Raw("holder", rec.holder.empty() ? "null" : JsonString(rec.holder))
                          .Raw("date", rec.holder.empty() ? "null" : JsonString(rec.date))
                          .Json());
  return Array(records, ",\n");
}

std::string Winners(const LeagueReport& r) {
  std::vector<std::string> winners;
  for (const ReportWinner& w : r.weekWinners)
    winners.push_back(Object()
                          .Number("place", w.place)
                          .Number("team", w.team)
                          .Number("points", w.points)
                          .Number("payoff", w.payoff)
                          .Json());
  // Uses the default separator, so all the winners stay on one line; a week without winners gives
  // [].
  return Array(winners);
}

std::string Transactions(const LeagueReport& r) {
  std::vector<std::string> lines;
  // Each transaction is a plain string, not an object, and keeps the report's order.
  for (const std::string& line : r.transactions) lines.push_back(JsonString(line));
  return Array(lines, ",\n");
}

}  // namespace

// Each section function returns finished JSON, so it's added with Raw; Text would turn it into one
// long quoted string. The sections appear in the order of the calls. The result is a single file
// entry, its name and its content, and nothing is written to disk here.
ExportFiles JsonExport(const LeagueReport& report) {
  const std::string json = Object()
                               .Text("format", "gridvane-league-export")
                               .Number("version", 1)
                               .Raw("league", LeagueInfo(report))
                               .Raw("teams", Teams(report))
                               .Raw("categories", Categories(report))
                               .Raw("weekWinners", Winners(report))
                               .Raw("players", Players(report))
                               .Raw("records", Records(report))
                               .Raw("transactions", Transactions(report))
                               .Json() +
                           "\n";
  return {{"league.json", json}};
}

}  // namespace gv

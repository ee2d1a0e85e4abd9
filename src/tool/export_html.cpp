// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "store/leader_flags.h"
#include "tool/export_files.h"
#include "tool/export_text.h"
#include "ui/numtext.h"

namespace gv {
namespace {

// One stylesheet for every page: narrow screens first, the wide tables scroll inside their own
// box so the page never does (with a hint above them where the screen is narrow), and paper gets
// black on white without the navigation.
constexpr const char* kStyle = R"(*,*::before,*::after{box-sizing:border-box}
html{-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{margin:0;font:16px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,"DejaVu Sans",sans-serif;color:#1b1f24;background:#f4f6f8}
header{background:#0b3d91;color:#fff;padding:.8rem 1rem}
header h1{margin:0;font-size:1.35rem;line-height:1.2}
header p{margin:.2rem 0 0;font-size:.9rem;opacity:.9}
nav{background:#fff;border-bottom:1px solid #d0d7de;padding:.4rem 1rem}
nav ul{list-style:none;margin:0;padding:0;display:flex;flex-wrap:wrap;gap:.3rem 1rem}
nav a{color:#0b3d91;font-weight:600;text-decoration:none}
nav a:hover,nav a:focus{text-decoration:underline}
main{max-width:60rem;margin:0 auto;padding:1rem}
h2{font-size:1.15rem;margin:1.4rem 0 .5rem}
p{margin:.5rem 0}
a{color:#0b3d91}
.scroll{overflow-x:auto;-webkit-overflow-scrolling:touch;margin:.5rem 0 1rem;background:#fff;border:1px solid #d0d7de;border-radius:6px}
table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums}
caption{text-align:left;font-weight:600;padding:.5rem .6rem;caption-side:top}
th,td{padding:.35rem .6rem;border-bottom:1px solid #e5e9ee;text-align:left;vertical-align:top}
thead th{background:#eef2f7;font-size:.85rem;white-space:nowrap}
td.n,th.n{text-align:right;white-space:nowrap}
tbody tr:nth-child(even){background:#fafbfc}
.wide td,.wide th{white-space:nowrap}
ul.plain{padding-left:1.2rem}
.note{font-size:.85rem;color:#57606a}
.hint{display:none;font-size:.85rem;color:#57606a;margin:.5rem 0 -.3rem}.hint.always{display:block}
footer{max-width:60rem;margin:0 auto;padding:0 1rem 1.5rem;font-size:.8rem;color:#57606a}
@media (max-width:30rem){body{font-size:15px}th,td{padding:.3rem .4rem}.owner{display:none}}
@media (max-width:48rem){.hint{display:block}}
@media print{body{background:#fff;color:#000;font-size:11pt}header{background:none;color:#000;padding:0 0 .4rem;border-bottom:2px solid #000}
nav,footer,.hint,.hint.always{display:none}main{max-width:none;padding:0}.scroll{overflow:visible;border:0}
table{page-break-inside:auto}tr{page-break-inside:avoid}thead th{background:none;border-bottom:2px solid #000}
tbody tr:nth-child(even){background:none}a{color:#000;text-decoration:none}}
)";

// Text from the league goes through here before it joins a page; Page::Add, Page::P and the cells
// of Table::Row take finished HTML and escape nothing.
std::string Esc(std::string_view text) { return HtmlText(text); }

// A date as the pages give it: ISO 8601 ("2027-01-04", readable everywhere and sortable) in a
// <time> element. The league's "MM-DD-YYYY" is turned round; any other text is shown as it is.
std::string Time(std::string_view mmddyyyy) {
  const bool leagueForm = mmddyyyy.size() == 10 && mmddyyyy[2] == '-' && mmddyyyy[5] == '-' &&
                          std::all_of(mmddyyyy.begin(), mmddyyyy.end(), [](char c) {
                            // std::isdigit is undefined for a negative value, which a char above
                            // 127 can be, hence the cast.
                            return c == '-' || std::isdigit(static_cast<unsigned char>(c));
                          });
  if (!leagueForm) return Esc(mmddyyyy);
  // "01-04-2027" is cut into the year at 6, the month at 0 and the day at 3, giving "2027-01-04".
  const std::string iso = std::string(mmddyyyy.substr(6, 4)) + "-" +
                          std::string(mmddyyyy.substr(0, 2)) + "-" +
                          std::string(mmddyyyy.substr(3, 2));
  // Needs no escaping: the test above let through only digits and dashes.
  return "<time datetime=\"" + iso + "\">" + iso + "</time>";
}

// Money to cents, as the league's screens show it.
std::string Money(double value) {
  // An infinite or undefined amount shows as a dash, not as "$inf" or "$nan".
  if (!std::isfinite(value)) return "&ndash;";
  // Rounds to whole cents before printing. In the default rounding mode a half goes to the even
  // cent: 0.125 becomes 12.5, then 12, and shows as "$0.12".
  const double cents = std::nearbyint(value * 100.0) / 100.0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "$%.2f", cents);
  return buffer;
}

// With `decimals` the value has two places (12.5 gives "12.50"), otherwise the text ShortNumber
// makes of it. The value stays a float up to that call, so that it is shown as a single-precision
// number.
std::string Num(float value, bool decimals) {
  if (!std::isfinite(value)) return "&ndash;";
  if (!decimals) return Esc(ShortNumber(value));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  return buffer;
}

// The one place that forms a team page's name. TeamLink uses it for the address and HtmlExport for
// the file, so the links and the files agree.
std::string TeamPage(int team) { return "team" + std::to_string(team) + ".html"; }

// Gathers the body of one page piece by piece; Html() then puts the common head, header,
// navigation and footer around it. It keeps a reference to the report, which must outlive the
// page.
class Page {
 public:
  // `title` is plain text: Html() escapes it in both places where it is shown.
  Page(const LeagueReport& r, std::string title) : r_(r), title_(std::move(title)) {}

  Page& Add(const std::string& html) {
    body_ += html;
    return *this;
  }
  // Takes plain text and escapes it, unlike P below, whose callers pass entities and links and
  // must escape league text themselves.
  Page& H2(const std::string& text) { return Add("<h2>" + Esc(text) + "</h2>\n"); }
  Page& P(const std::string& html, const char* cls = nullptr) {
    // Without a class name the attribute is left out altogether.
    return Add(std::string("<p") + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" + html +
               "</p>\n");
  }

  std::string Html() const {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" +
        Esc(title_) + " &ndash; " + Esc(r_.leagueName) +
        "</title>\n"
        "<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n<header>\n<h1>" +
        Esc(r_.leagueName) + "</h1>\n<p>" + Esc(title_) + " as of " + Time(r_.date) +
        " &middot; Commissioner: " + Esc(r_.commissioner) +
        "</p>\n</header>\n"
        "<nav aria-label=\"League pages\">\n<ul>\n";
    // These names must match the files HtmlExport lists. Team pages are not among them, as their
    // number varies; they are reached through the links that TeamLink makes.
    const std::pair<const char*, const char*> links[] = {{"index.html", "Standings"},
                                                         {"categories.html", "Categories"},
                                                         {"records.html", "Records"},
                                                         {"transactions.html", "Transactions"}};
    for (const auto& [href, text] : links)
      out += std::string("<li><a href=\"") + href + "\">" + text + "</a></li>\n";
    // The body goes in as it stands, since its parts were escaped when they were added.
    out += "</ul>\n</nav>\n<main>\n" + body_ + "</main>\n<footer>\n<p>" + Esc(r_.leagueName) +
           " &middot; " + Time(r_.date) + "</p>\n</footer>\n</body>\n</html>\n";
    return out;
  }

 private:
  const LeagueReport& r_;
  std::string title_;
  std::string body_;
};

// A table with a caption and column headings, rows added as cells.
class Table {
 public:
  // The bool of each column marks it as numeric, which gives its heading and its cells the
  // right-aligned class "n". `wide` keeps cells from wrapping and shows the scroll hint at every
  // screen width, though not on paper.
  Table(std::string caption, std::vector<std::pair<std::string, bool>> columns, bool wide = false)
      : caption_(std::move(caption)), columns_(std::move(columns)), wide_(wide) {}

  // One row; `cells` are HTML, numbers right-aligned by their column; the first cell may be a
  // row heading.
  void Row(const std::vector<std::string>& cells, bool firstIsHeading = false,
           const std::vector<std::string>& classes = {}) {
    rows_ += "<tr>";
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // A cell beyond the last column simply gets no numeric class. `classes` may likewise be
      // shorter than the row.
      std::string cls = i < columns_.size() && columns_[i].second ? "n" : "";
      // The numeric class comes first and the extra one follows after a space, so a numeric cell
      // with the class "owner" would get "n owner".
      if (i < classes.size() && !classes[i].empty()) cls += (cls.empty() ? "" : " ") + classes[i];
      const bool heading = firstIsHeading && i == 0;
      // The opening tag chosen here and the closing tag below depend on the same flag and must
      // stay paired.
      rows_ += heading ? "<th scope=\"row\"" : "<td";
      if (!cls.empty()) rows_ += " class=\"" + cls + "\"";
      rows_ += ">" + cells[i] + (heading ? "</th>" : "</td>");
    }
    rows_ += "</tr>\n";
  }

  // A table without rows is a note instead (an empty table body is not valid).
  std::string Html(const std::vector<std::string>& headingClasses = {}) const {
    if (rows_.empty()) return "<p class=\"note\">" + Esc(caption_) + ": none.</p>\n";
    // Any table can be wider than a phone, and a wide one than any screen: it says that it
    // scrolls sideways (on a narrow screen; a wide table always).
    std::string out = std::string("<p class=\"hint") + (wide_ ? " always" : "") +
                      "\">&harr; The table scrolls sideways: swipe or scroll it for every "
                      "column.</p>\n<div class=\"scroll\">\n<table" +
                      (wide_ ? " class=\"wide\"" : "") + ">\n<caption>" + Esc(caption_) +
                      "</caption>\n<thead>\n<tr>";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      // Builds the class as Row does. A class that hides a column must be given both here and to
      // Row, or the headings and cells no longer line up.
      std::string cls = columns_[i].second ? "n" : "";
      if (i < headingClasses.size() && !headingClasses[i].empty())
        cls += (cls.empty() ? "" : " ") + headingClasses[i];
      // Headings are plain text and are escaped here, while the cells in rows_ were finished HTML
      // when Row took them.
      out += "<th scope=\"col\"" + (cls.empty() ? std::string() : " class=\"" + cls + "\"") + ">" +
             Esc(columns_[i].first) + "</th>";
    }
    return out + "</tr>\n</thead>\n<tbody>\n" + rows_ + "</tbody>\n</table>\n</div>\n";
  }

 private:
  std::string caption_;
  std::vector<std::pair<std::string, bool>> columns_;
  bool wide_;
  // Finished rows; while this is empty, Html() writes the note in place of a table.
  std::string rows_;
};

// The name shown is looked up in the report by team number, so callers need to hold only the
// number.
std::string TeamLink(const LeagueReport& r, int team) {
  return "<a href=\"" + TeamPage(team) + "\">" + Esc(r.Team(team).name) + "</a>";
}

std::string Index(const LeagueReport& r) {
  Page page(r, "Standings");
  Table standings(
      "League standings",
      {{"Place", true}, {"Team", false}, {"Owner", false}, {"Season", true}, {"Last week", true}});
  // The last category sets only the order of the rows; the place and points come from each team's
  // own entry. The report must have at least one category, as back() on an empty list is
  // undefined.
  for (const ReportCategoryTeam& row : r.categories.back().teams) {
    const ReportTeam& t = r.Team(row.team);
    standings.Row({std::to_string(t.seasonPlace), TeamLink(r, t.number), Esc(t.owner),
                   Num(t.seasonPoints, true), Num(t.weekPoints, true)},
                  false, {"", "", "owner"});
  }
  // "owner" is given here and in each row because the stylesheet hides that class on screens up to
  // 30rem wide, heading and cells together.
  page.Add(standings.Html({"", "", "owner"}));
  page.P(
      "Season and last week: the points the team earned in the leader categories (15 for "
      "first place, 14 for second, and so on; tied teams share).",
      "note");

  page.H2("The week's winners");
  // A first-place pay above zero stands for a league with weekly payoffs. The heading and the cell
  // of the Payoff column are both added on this one test, so every row matches the headings.
  const bool pays = r.weeklyPay[0] > 0;
  std::vector<std::pair<std::string, bool>> columns{
      {"Place", true}, {"Team", false}, {"Points", true}};
  if (pays) columns.push_back({"Payoff", true});
  Table winners("Best teams of the last week", columns);
  for (const ReportWinner& w : r.weekWinners) {
    std::vector<std::string> cells{std::to_string(w.place), TeamLink(r, w.team),
                                   Num(w.points, true)};
    if (pays) cells.push_back(Money(w.payoff));
    winners.Row(cells);
  }
  page.Add(winners.Html());

  page.H2("Prize fund");
  page.P("Prize fund to date: " + Money(r.prizeFund) + " &middot; Weeks paid: " +
         std::to_string(r.weeksPaid) + " of " + Esc(ShortNumber(r.seasonWeeks)));
  Table money(
      "Each team's money",
      {{"Team", false}, {"Expenditures", true}, {"Amount due", true}, {"Weekly winnings", true}});
  for (const ReportTeam& t : r.teams)
    money.Row({TeamLink(r, t.number), Money(t.expenditures), Money(t.amountDue),
               Money(t.weeklyWinnings)});
  page.Add(money.Html());

  page.H2("Teams");
  std::string list = "<ul class=\"plain\">\n";
  for (const ReportTeam& t : r.teams)
    list += "<li>" + TeamLink(r, t.number) + " &ndash; " + Esc(t.owner) + "</li>\n";
  page.Add(list + "</ul>\n");
  return page.Html();
}

// Indexed by the same number as kStatColumns in TeamHtml, so the titles must keep its order and
// there must be one for each of its entries.
const char* const kColumnTitles[] = {"Active statistics", "Bench statistics",
                                     "Total (season) statistics", "Last week's statistics"};
// Entry 0 is blank so that a statistic's number is its index: 3 is "Pass yds" and 13 is "Sacks".
const char* const kStatHeadings[] = {"",    "Att",  "Comp",     "Pass yds", "Pass TD",
                                     "Int", "Rush", "Rush yds", "Rec",      "Rec yds",
                                     "TD",  "FG",   "XP",       "Sacks",    "Def int"};

std::string TeamHtml(const LeagueReport& r, const ReportTeam& t) {
  Page page(r, t.name);
  page.H2(t.name);
  page.P("Owner: " + Esc(t.owner) + " &middot; Place " + std::to_string(t.seasonPlace) + " with " +
         Num(t.seasonPoints, true) + " points (last week " + Num(t.weekPoints, true) + ")");
  page.P("Expenditures " + Money(t.expenditures) + " &middot; Amount due " + Money(t.amountDue) +
         " &middot; Weekly winnings " + Money(t.weeklyWinnings));
  // The team's players are picked out once and serve the roster and every statistics table, so all
  // list them in the same order. The pointers lead into the report, which does not change
  // meanwhile.
  std::vector<const ReportPlayer*> players;
  for (const ReportPlayer& p : r.players)
    if (p.team == t.number) players.push_back(&p);

  Table roster("Roster", {{"Player", false},
                          {"Pos", false},
                          {"Real team", false},
                          {"Contract", false},
                          {"Salary", true},
                          {"Acquired", false}});
  for (const ReportPlayer* p : players)
    roster.Row(
        {Esc(p->name), Esc(p->positionLabel), Esc(p->realTeamName),
         (p->guaranteed ? "Guaranteed through " : "Through ") + std::to_string(p->contractExpires),
         Money(p->salary), Esc(p->acquired)},
        true);
  page.Add(roster.Html());

  // One table for each set of statistics, with a name column and fourteen numeric ones. A team
  // without players gets a short note for each instead.
  for (std::size_t c = 0; c < kStatColumns.size(); ++c) {
    std::vector<std::pair<std::string, bool>> columns{{"Player", false}};
    for (int s = 1; s <= kStatCount; ++s) columns.push_back({kStatHeadings[s], true});
    Table stats(kColumnTitles[c], columns, true);
    for (const ReportPlayer* p : players) {
      std::vector<std::string> cells{Esc(p->name)};
      for (int s = 1; s <= kStatCount; ++s) {
        // The first index is the set, the second the statistic's number from 1, so slot 0 is not
        // read.
        const double v = p->stats[c][static_cast<std::size_t>(s)];
        // Passing yards and sacks are narrowed to single precision first; shown as a double, a
        // stored 0.1 would bring out digits that were never meant.
        cells.push_back(IsRealStat(s) ? Num(static_cast<float>(v), false) : Esc(ShortNumber(v)));
      }
      stats.Row(cells, true);
    }
    page.Add(stats.Html());
  }
  page.P(
      "Active: earned in a starting position for this team. Bench: earned as a reserve or "
      "before he joined the team. Last week: the last game, for a starter.",
      "note");
  return page.Html();
}

std::string CategoriesHtml(const LeagueReport& r) {
  Page page(r, "Categories");
  const bool pays = r.weeklyPay[0] > 0;
  for (const ReportCategory& c : r.categories) {
    // The league standings category has no points columns. A ranked category has five columns, or
    // six when weekly payoffs are made; the standings category has four.
    const bool ranked = c.number != kLeagueStandingsCategory;
    std::vector<std::pair<std::string, bool>> columns{
        {"Rank", true}, {"Team", false}, {"Season", true}};
    if (ranked) columns.push_back({"Pts", true});
    columns.push_back({"Last week", true});
    if (ranked && pays) columns.push_back({"Pts", true});
    Table table(c.title, columns);
    for (const ReportCategoryTeam& row : c.teams) {
      // Index 1 holds the season and index 2 the last week. The rank shown is the season's, also
      // beside last week's value. The cells must be added under the same conditions as the
      // headings above.
      std::vector<std::string> cells{std::to_string(row.rank[1]), TeamLink(r, row.team),
                                     Num(row.value[1], c.decimals)};
      if (ranked) cells.push_back(Num(row.points[1], false));
      cells.push_back(Num(row.value[2], c.decimals));
      if (ranked && pays) cells.push_back(Num(row.points[2], false));
      table.Row(cells);
    }
    page.Add(table.Html());
  }
  page.P("* The category counts receiving yards together with passing.", "note");
  return page.Html();
}

std::string RecordsHtml(const LeagueReport& r) {
  Page page(r, "League records");
  page.H2("Single game league records");
  Table table("Records", {{"Record", false}, {"Value", true}, {"Holder", false}, {"Date", false}});
  // A record without a holder shows a dash for both holder and date, whatever date it carries; its
  // value is shown all the same.
  for (const ReportRecord& rec : r.records)
    table.Row(
        {Esc(rec.title), Num(rec.value, false), rec.holder.empty() ? "&ndash;" : Esc(rec.holder),
         rec.holder.empty() ? "&ndash;" : Time(rec.date)},
        true);
  page.Add(table.Html());
  return page.Html();
}

std::string TransactionsHtml(const LeagueReport& r) {
  Page page(r, "Transactions");
  page.H2("Transactions since the last newsletter");
  // An empty list gets a plain sentence, as a list element without items would show nothing.
  if (r.transactions.empty()) {
    page.P("None.");
  } else {
    std::string list = "<ol>\n";
    for (const std::string& line : r.transactions) list += "<li>" + Esc(line) + "</li>\n";
    page.Add(list + "</ol>\n");
  }
  return page.Html();
}

}  // namespace

// Builds every page in memory and returns names with contents; writing them is left to the caller.
// The pages link to each other and to style.css by bare name, so all of them belong in one
// directory.
ExportFiles HtmlExport(const LeagueReport& report) {
  ExportFiles files{{"style.css", kStyle},
                    {"index.html", Index(report)},
                    {"categories.html", CategoriesHtml(report)},
                    {"records.html", RecordsHtml(report)},
                    {"transactions.html", TransactionsHtml(report)}};
  // One page for each team in the report, so a team number linked from another page needs its
  // entry in this list.
  for (const ReportTeam& t : report.teams)
    files.push_back({TeamPage(t.number), TeamHtml(report, t)});
  return files;
}

}  // namespace gv

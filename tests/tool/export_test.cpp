// SPDX-License-Identifier: MIT
// gridvane-tool export as CSV and JSON: the standings equal those of the standings run, every
// roster line and the money are there, texts come out as UTF-8.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "session/session.h"
#include "setup/setup_run.h"
#include "shell/startup.h"
#include "stats/standings.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "tool/export_text.h"
#include "tool_run.h"
#include "ui/keys.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps carriage returns and non-ASCII bytes as they are, which the exact CSV
// comparisons below need. A file that cannot be opened reads as an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Splits at newlines and drops one carriage return from each line end, so files with either line
// ending read alike. Blank lines are kept, but a newline at the very end of the text adds no extra
// line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A CSV file without quoted commas (the demo league's texts have none), by rows of fields.
std::vector<std::vector<std::string>> Csv(const fs::path& path) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Lines(Slurp(path))) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    // An empty field between commas is kept, but one after the last comma is lost: "a,," gives two
    // fields, not three. Tests that index a late column need it to be filled.
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    rows.push_back(fields);
  }
  return rows;
}

// Strips blanks only, not tabs. An all-blank text has to return early, because substr would throw
// on a start of npos. For "  ab " the first and last positions are 2 and 3, so the length is 3 - 2
// + 1 = 2.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Answers every wait for a key with Enter; a poll finds nothing waiting.
class EnterTerminal : public ScriptedTerminal {
 public:
  // Because a real wait returns at once, StartUp and CalculateStandings can run to their end
  // without a script of keys. Returning Enter for a poll too would make a key seem to be waiting
  // all the time.
  int ReadKey(int timeoutMs) override { return timeoutMs == 0 ? 0 : key::kEnter; }
};

// One team's line of one category in News.dat: the numbers after the name.
struct NewsLine {
  // In an ordinary category these are season value, season points, last week's value and last
  // week's points. The league standings have just two, season and last week, and the test picks
  // its indexes accordingly.
  std::vector<float> numbers;
};

// News.dat by category title and team name, as the standings run wrote it.
std::map<std::string, std::map<std::string, NewsLine>> ReadNews(
    const fs::path& file, const std::vector<std::string>& titles,
    const std::vector<std::string>& teams, std::map<std::string, std::vector<std::string>>* order) {
  std::map<std::string, std::map<std::string, NewsLine>> news;
  // The title under which the current lines fall; empty means outside the categories, where team
  // lines are ignored.
  std::string category;
  for (const std::string& line : Lines(Slurp(file))) {
    const std::string trimmed = Trimmed(line);
    // Without this reset, a payoff line that names a team would be taken for a line of the last
    // category read.
    if (trimmed == "WEEKLY PAYOFF WINNERS") category.clear();  // the payoffs follow the categories
    if (std::find(titles.begin(), titles.end(), trimmed) != titles.end()) {
      category = trimmed;
      continue;
    }
    // A team line starts with four blanks, has the name in the next 26 columns and the numbers
    // from column 30 on. The length test comes first so that both substr calls below stay within
    // the line.
    if (category.empty() || line.size() < 30 || line.rfind("    ", 0) != 0) continue;
    const std::string name = Trimmed(line.substr(4, 26));
    // Headings and other text with the same indent fall out here, because they do not name a team.
    if (std::find(teams.begin(), teams.end(), name) == teams.end()) continue;
    NewsLine parsed;
    std::istringstream rest(line.substr(30));
    // std::stof throws on a token that does not start as a number, so an unexpected layout fails
    // the test instead of giving wrong figures.
    for (std::string token; rest >> token;) parsed.numbers.push_back(std::stof(token));
    // A team listed twice in a category would keep its last numbers but stand twice in the order,
    // and so fail the comparison of orders.
    news[category][name] = parsed;
    (*order)[category].push_back(name);
  }
  return news;
}

// Brings both sides to the same precision before they are compared. 12.346 becomes 1234.6, then
// 1235, then 12.35. Multiplying by the double 100.0 keeps the product from being rounded to float
// first.
float TwoDecimals(float v) { return static_cast<float>(std::nearbyint(v * 100.0) / 100.0); }

TEST(Export, StandingsEqualThoseOfTheStandingsRun) {
  test::TempDir dir;
  const fs::path league = dir.path() / "demo";
  ASSERT_EQ(test::RunSetupWith({"--demo", league.string(), "--season", "2024"}).status, 0);
  // Both exports get the same date as the FakeClock of the session below, so all three work from
  // the same day. They also run before the session, and so cannot draw on what it writes to the
  // league's files.
  const auto csv = test::RunToolWith(
      {"export", league.string(), "--format", "csv", "--out", (dir.path() / "csv").string()},
      "09-01-2024");
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto js = test::RunToolWith(
      {"export", league.string(), "--format", "json", "--out", (dir.path() / "json").string()},
      "09-01-2024");
  ASSERT_EQ(js.status, 0) << js.err;

  {
    // The session lives in a block of its own and is destroyed before News.dat is read. Enter has
    // to point its files at the league before StartUp uses them.
    EnterTerminal terminal;
    FakeClock clock("09-01-2024");
    Session s(terminal, clock);
    test::Enter(s.files, league);
    StartUp(s);
    CalculateStandings(s);
  }

  const json doc = json::parse(Slurp(dir.path() / "json" / "league.json"));
  std::vector<std::string> teams, titles;
  for (const auto& t : doc["teams"]) teams.push_back(t["name"]);
  for (const auto& c : doc["categories"]) titles.push_back(c["title"]);
  ASSERT_EQ(teams.size(), 10u);
  ASSERT_EQ(titles.size(), 12u) << "eleven categories and the standings";
  std::map<std::string, std::vector<std::string>> newsOrder;
  const auto news = ReadNews(league / "DATA" / "News.dat", titles, teams, &newsOrder);
  // Each exported title must have turned up in News.dat with at least one team, or the at() calls
  // below would throw.
  ASSERT_EQ(news.size(), titles.size());

  // JSON: every category and team, season and last week, value and points.
  for (const auto& c : doc["categories"]) {
    const std::string title = c["title"];
    SCOPED_TRACE(title);
    // Category 13 is the league standings, whose lines carry totals but no points.
    const bool standings = c["number"] == 13;
    std::vector<std::string> order;
    for (const auto& row : c["teams"]) {
      // Team numbers in the export count from 1, while the vector counts from 0.
      const std::string name = teams[row["team"].get<std::size_t>() - 1];
      order.push_back(name);
      const auto& numbers = news.at(title).at(name).numbers;
      ASSERT_EQ(numbers.size(), standings ? 2u : 4u) << name;
      const float season = row["season"]["value"], week = row["lastWeek"]["value"];
      EXPECT_EQ(TwoDecimals(season), TwoDecimals(numbers[0])) << name;
      // Last week's value comes second in a standings line, but third in the others, where the
      // season's points stand between.
      EXPECT_EQ(TwoDecimals(week), TwoDecimals(numbers[standings ? 1 : 2])) << name;
      if (!standings) {
        // Points are compared exactly, with no rounding, unlike the values above.
        EXPECT_EQ(row["season"]["points"].get<float>(), numbers[1]) << name;
        EXPECT_EQ(row["lastWeek"]["points"].get<float>(), numbers[3]) << name;
      }
    }
    EXPECT_EQ(order, newsOrder.at(title)) << "the season order";
  }
  // The teams' totals are the standings category's values, their places its order.
  for (const auto& t : doc["teams"]) {
    const auto& numbers = news.at("LEAGUE STANDINGS").at(t["name"]).numbers;
    EXPECT_EQ(TwoDecimals(t["seasonPoints"].get<float>()), numbers[0]);
    EXPECT_EQ(TwoDecimals(t["lastWeekPoints"].get<float>()), TwoDecimals(numbers[1]));
    const auto& order = newsOrder.at("LEAGUE STANDINGS");
    // The place is the index in the standings order plus one, so the leader has place 1. A team
    // absent from the order would come out as 11, one past the ten teams.
    EXPECT_EQ(t["seasonPlace"].get<std::size_t>(),
              std::find(order.begin(), order.end(), t["name"]) - order.begin() + 1);
  }

  // CSV: the same figures as the JSON, row by row.
  const auto rows = Csv(dir.path() / "csv" / "categories.csv");
  ASSERT_EQ(rows[0],
            (std::vector<std::string>{"category", "title", "team_number", "team", "season_rank",
                                      "season_value", "season_points", "last_week_rank",
                                      "last_week_value", "last_week_points"}));
  // Row 0 is the header. The index runs on across all categories, because the CSV lists their
  // teams one after another in the same order as the JSON.
  std::size_t row = 1;
  for (const auto& c : doc["categories"])
    for (const auto& t : c["teams"]) {
      // Must stop the test, not just note a failure, since the next line reads that row.
      ASSERT_LT(row, rows.size());
      const auto& f = rows[row++];
      EXPECT_EQ(f[1], c["title"]);
      EXPECT_EQ(std::stoi(f[2]), t["team"]);
      EXPECT_EQ(std::stof(f[5]), t["season"]["value"].get<float>());
      if (c["number"] != 13) {
        // Column 9, last week's points, is left out for the standings, which have no points of
        // their own.
        EXPECT_EQ(std::stof(f[9]), t["lastWeek"]["points"].get<float>());
      }
    }
  // Catches surplus rows, which the loop would never look at. Twelve categories of ten teams each
  // end at 1 + 120 = 121.
  EXPECT_EQ(row, rows.size());
  const auto standings = Csv(dir.path() / "csv" / "standings.csv");
  ASSERT_EQ(standings.size(), 11u);
  for (std::size_t k = 1; k < standings.size(); ++k) {
    EXPECT_EQ(std::stoul(standings[k][0]), k);
    EXPECT_EQ(standings[k][2], newsOrder.at("LEAGUE STANDINGS")[k - 1]);
  }
}

TEST(Export, RostersMoneyAndTextsAsTheFilesHoldThem) {
  test::TempDir dir;
  test::FixtureLeague league;
  league.Teams(2).RealTeams(4).DataDirectory("DATA");
  // The literal is split because a hex escape takes in all hex digits that follow, and the "a" of
  // "al" is one. Byte 0x82 must come out as é in UTF-8.
  league.RealTeam(2,
                  "Montr\x82"
                  "al",
                  "Alouettes");
  league.Team(1, [](TeamRecord& t) {
    // The comma and the quotes force CSV quoting: the field is put in quotes and the inner quotes
    // are doubled.
    t.teamName = "Caf\x82, \"Crew\"";
    t.expenditures = 125.5;
    // This amount is held as text with a leading blank, yet the JSON must give it as the number
    // 40.25.
    t.amountDue = " 40.25";
    t.weeklyWinnings = 15;
  });
  // The expenditures field of the league's own record is what the export calls the prize fund.
  league.LeagueInfo([](TeamRecord& r) { r.expenditures = 980; });
  league.Player(1, 3, [](PlayerRecord& p) {
    // The leading equals sign would make a spreadsheet read the cell as a formula, so the CSV is
    // expected to put an apostrophe before it. The JSON texts carry no such mark.
    p.name = "=Joe Example!";
    p.position = 14;
    p.realTeam = 2;
    p.salary = 12.5f;
    p.contractExpires = 1993;
    p.contractExtended = 1;
    // The season figure includes the bench, so the active share is 250.5 - 100 = 150.5, while the
    // total of a statistic with no bench part stays as entered.
    p.season.passYards = 250.5f;
    p.bench.passYards = 100;
    p.season.sacks = 1.5f;
    p.lastWeek.rushYards = 7;
  });
  // The first line is an 80-column heading. The export must leave it out, since transactions[0] is
  // expected to be the second line.
  league.TextFile("transact.dat",
                  {std::string(30, ' ') + "*** TRANSACTIONS ***" + std::string(30, ' '),
                   "=Joe Example! moved from QB to RES by Caf\x82 10-07"});
  league.Write(dir.path());
  const auto run = test::RunToolWith(
      {"export", dir.path().string(), "--format", "json", "--out", (dir.path() / "j").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const json doc = json::parse(Slurp(dir.path() / "j" / "league.json"));
  EXPECT_EQ(doc["teams"][0]["name"], "Caf\u00e9, \"Crew\"");
  EXPECT_EQ(doc["teams"][0]["money"]["expenditures"], 125.5);
  EXPECT_EQ(doc["teams"][0]["money"]["amountDue"], 40.25);
  EXPECT_EQ(doc["teams"][0]["money"]["weeklyWinnings"], 15);
  EXPECT_EQ(doc["league"]["prizeFund"], 980);
  // One player was entered, so the open places of both rosters must not appear.
  ASSERT_EQ(doc["players"].size(), 1u);
  const json& p = doc["players"][0];
  EXPECT_EQ(p["place"], 3);
  EXPECT_EQ(p["positionLabel"], "RES");
  EXPECT_EQ(p["realTeamName"], "Montr\u00e9al Alouettes");
  EXPECT_EQ(p["contract"]["guaranteed"], true);
  EXPECT_EQ(p["salary"], 12.5);
  EXPECT_EQ(p["stats"]["active"]["pass_yds"], 150.5);
  EXPECT_EQ(p["stats"]["bench"]["pass_yds"], 100);
  EXPECT_EQ(p["stats"]["total"]["sacks"], 1.5);
  EXPECT_EQ(p["stats"]["last_week"]["rush_yds"], 7);
  EXPECT_EQ(doc["transactions"][0], "=Joe Example! moved from QB to RES by Caf\u00e9 10-07");

  const auto csv = test::RunToolWith(
      {"export", dir.path().string(), "--format", "csv", "--out", (dir.path() / "c").string()});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::string rosters = Slurp(dir.path() / "c" / "rosters.csv");
  // The leading line break ties the match to the start of a row, so the team number cannot be the
  // tail of some other field.
  EXPECT_NE(rosters.find("\r\n1,\"Caf\u00e9, \"\"Crew\"\"\",3,'=Joe Example!,RES,Montr\u00e9al "
                         "Alouettes,1993,yes,12.5,"),
            std::string::npos)
      << rosters;
  // The whole file is compared, which also fixes the line endings and shows that a team without
  // money gets zeros, not empty fields.
  EXPECT_EQ(Slurp(dir.path() / "c" / "money.csv"),
            "team_number,team,expenditures,amount_due,weekly_winnings\r\n"
            "1,\"Caf\u00e9, \"\"Crew\"\"\",125.5,40.25,15\r\n2,Team 2,0,0,0\r\n");
}

// Real teams 29 to 32 come from talent.dat records 30 to 33, past the league code.
TEST(Export, RealTeamsPast28AreNamedFromTheRecordsAfterTheCode) {
  test::TempDir dir;
  test::FixtureLeague league;
  // RealTeam comes after RealTeams and renames number 31 alone; number 32 keeps the fixture's own
  // name, "City 32 Nick 32", which is checked below.
  league.Teams(1).RealTeams(32).RealTeam(31, "Seattle", "Seahawks").DataDirectory("DATA");
  league.Player(1, 1, test::MakePlayer("Steve Largent", 4, 31));
  league.Player(1, 2, test::MakePlayer("Art Monk", 5, 32));
  league.Write(dir.path());
  const auto run = test::RunToolWith(
      {"export", dir.path().string(), "--format", "json", "--out", (dir.path() / "j").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const json doc = json::parse(Slurp(dir.path() / "j" / "league.json"));
  ASSERT_EQ(doc["players"].size(), 2u);
  EXPECT_EQ(doc["players"][0]["realTeam"], 31);
  EXPECT_EQ(doc["players"][0]["realTeamName"], "Seattle Seahawks");
  EXPECT_EQ(doc["players"][1]["realTeamName"], "City 32 Nick 32");
}

TEST(ExportText, NumbersAndFields) {
  EXPECT_EQ(ShortNumber(10.5f), "10.5");
  EXPECT_EQ(ShortNumber(0.25f), "0.25");
  // Negative zero must lose its sign, and a value that is no number becomes an empty field. JSON
  // has no way to write infinity, so null stands in for it.
  EXPECT_EQ(ShortNumber(-0.0f), "0");
  EXPECT_EQ(ShortNumber(std::nanf("")), "");
  EXPECT_EQ(JsonNumber(std::numeric_limits<float>::infinity()), "null");
  EXPECT_EQ(CsvText("plain"), "plain");
  EXPECT_EQ(CsvText("a,b"), "\"a,b\"");
  // A leading @ gets the apostrophe but no quotes, whereas a leading blank gets quotes but no
  // apostrophe.
  EXPECT_EQ(CsvText("@SUM(A1)"), "'@SUM(A1)");
  EXPECT_EQ(CsvText(" lead"), "\" lead\"");
  EXPECT_EQ(JsonString("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
  EXPECT_EQ(HtmlText("<b>&'\""), "&lt;b&gt;&amp;&#39;&quot;");
}

}  // namespace
}  // namespace gv

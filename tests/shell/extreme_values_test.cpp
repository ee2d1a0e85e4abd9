// SPDX-License-Identifier: MIT
// Every printed and shown text on a league whose fields hold the extremes of their layouts: the
// largest, the smallest and the most negative value, 0, and values just past the widths the
// texts give them. No screen or printout may end in an exception (the error window); a value
// too wide for its place is written whole (the line grows) or gets the "%" mark of its format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "finance/prize_money.h"
#include "newsletter/news_letter.h"
#include "platform/printer.h"
#include "roster/player_views.h"
#include "roster/print_roster.h"
#include "session/session.h"
#include "stats/standings.h"
#include "store/player_record.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/league_session.h"
#include "support/memory_printer.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kTeams = 3;
constexpr int kPlayersPerTeam = 3;

// Values as the text a test reads them from (strtod: "nan", "inf", "3.4028235e38" ...).
const std::vector<std::string> kSingles{
    "3.4028235e38", "-3.4028235e38", "1.4e-45",  "0",     "99.95", "100",
    "999.95",       "1000",          "9999.995", "10000", "12345", "100000",
    "1e7",          "-1000",         "-12345",   "inf",   "-inf",  "nan"};
const std::vector<std::string> kDoubles{"1.7976931348623157e308",
                                        "-1.7976931348623157e308",
                                        "4.9e-324",
                                        "0",
                                        "9999.995",
                                        "10000",
                                        "1e6",
                                        "1e16",
                                        "-12345",
                                        "inf",
                                        "nan"};
const std::vector<std::string> kWholes{"32767", "-32768", "0",     "1",     "99",
                                       "100",   "9999",   "10000", "-1000", "-1"};
// What the 8 characters of an amount due can hold.
const std::vector<std::string> kAmountTexts{"99999999", "-9999999", "12345.67", " 10000", "1E+38",
                                            "-1D+300",  "9D+307",   "00 00 00", "",       "abc"};
const std::vector<std::string> kDateTexts{"99-99-9999", "", "##########", "12-31-1999"};

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
float Single(const std::string& text) { return std::strtof(text.c_str(), nullptr); }
int Whole(const std::string& text) { return std::atoi(text.c_str()); }

using Put = std::function<void(FixtureLeague&, const std::string&)>;

struct Field {
  const char* name;
  const std::vector<std::string>* values;
  Put put;
};

// Every team record (1..kTeams) edited alike.
Put EachTeam(const std::function<void(TeamRecord&, const std::string&)>& edit) {
  return [edit](FixtureLeague& lg, const std::string& v) {
    for (int t = 1; t <= kTeams; ++t) lg.Team(t, [&](TeamRecord& r) { edit(r, v); });
  };
}

// Every player of every team edited alike.
Put EachPlayer(const std::function<void(PlayerRecord&, const std::string&)>& edit) {
  return [edit](FixtureLeague& lg, const std::string& v) {
    for (int t = 1; t <= kTeams; ++t)
      for (int place = 1; place <= kPlayersPerTeam; ++place)
        lg.Player(t, place, [&](PlayerRecord& p) { edit(p, v); });
  };
}

// One statistic set of every player: its whole-number statistics, or its two reals.
Put EachStat(StatSet PlayerRecord::*set, bool reals) {
  return EachPlayer([set, reals](PlayerRecord& p, const std::string& v) {
    for (int st = 1; st <= kStatCount; ++st)
      if (IsRealStat(st) == reals) (p.*set).Set(st, reals ? Single(v) : Whole(v));
  });
}

const std::vector<Field>& Fields() {
  static const std::vector<Field> fields{
      {"team expenditures", &kDoubles,
       EachTeam([](TeamRecord& r, const std::string& v) { r.expenditures = Number(v); })},
      {"team amountDue", &kAmountTexts,
       EachTeam([](TeamRecord& r, const std::string& v) { r.amountDue = v; })},
      {"team weeklyWinnings", &kSingles,
       EachTeam([](TeamRecord& r, const std::string& v) { r.weeklyWinnings = Single(v); })},
      {"prize fund", &kDoubles,
       [](FixtureLeague& lg, const std::string& v) {
         lg.LeagueInfo([&](TeamRecord& r) { r.expenditures = Number(v); });
       }},
      {"weeks paid", &kSingles,
       [](FixtureLeague& lg, const std::string& v) {
         lg.Counters([&](TeamRecord& r) { r.standingPlace = Single(v); });
       }},
      {"weeklyPay1", &kSingles,
       [](FixtureLeague& lg, const std::string& v) {
         lg.Config([&](LeagueConfig& c) { c.weeklyPay1 = Single(v); });
       }},
      {"weeklyPay2 and 3", &kSingles,
       [](FixtureLeague& lg, const std::string& v) {
         lg.Config([&](LeagueConfig& c) { c.weeklyPay2 = c.weeklyPay3 = Single(v); });
       }},
      {"seasonWeeks", &kSingles,
       [](FixtureLeague& lg, const std::string& v) {
         lg.Config([&](LeagueConfig& c) { c.seasonWeeks = Single(v); });
       }},
      {"salary", &kSingles,
       EachPlayer([](PlayerRecord& p, const std::string& v) { p.salary = Single(v); })},
      {"contractExpires", &kWholes,
       EachPlayer([](PlayerRecord& p, const std::string& v) { p.contractExpires = Whole(v); })},
      {"position", &kWholes,
       EachPlayer([](PlayerRecord& p, const std::string& v) { p.position = Whole(v); })},
      {"realTeam", &kWholes,
       EachPlayer([](PlayerRecord& p, const std::string& v) { p.realTeam = Whole(v); })},
      {"season whole statistics", &kWholes, EachStat(&PlayerRecord::season, false)},
      {"season real statistics", &kSingles, EachStat(&PlayerRecord::season, true)},
      {"bench whole statistics", &kWholes, EachStat(&PlayerRecord::bench, false)},
      {"bench real statistics", &kSingles, EachStat(&PlayerRecord::bench, true)},
      {"last week whole statistics", &kWholes, EachStat(&PlayerRecord::lastWeek, false)},
      {"last week sacks", &kSingles,
       EachPlayer([](PlayerRecord& p, const std::string& v) { p.lastWeek.sacks = Single(v); })},
      {"released players' statistics", &kWholes,
       [](FixtureLeague& lg, const std::string& v) {
         StatSet season;
         for (int st = 1; st <= kStatCount; ++st) season.Set(st, Whole(v));
         for (int t = 1; t <= kTeams; ++t) lg.Released(t, season);
       }},
      {"league record value", &kSingles,
       [](FixtureLeague& lg, const std::string& v) {
         for (int n = 1; n <= 9; ++n) lg.LeagueRecordHeld(n, Single(v), "Team 1", "09-08-1991");
       }},
      {"league record date", &kDateTexts,
       [](FixtureLeague& lg, const std::string& v) {
         for (int n = 1; n <= 9; ++n) lg.LeagueRecordHeld(n, 150, "Team 2", v);
       }},
  };
  return fields;
}

Lines CrLfLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Lines lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// A league of three teams, each with three players on the roster, weekly payoffs and league
// records, in which one field holds one value; every screen and printout is run on it with a
// fresh session each, as the commissioner would choose them from the menu.
class ExtremeLeague {
 public:
  ExtremeLeague(const Field& field, const std::string& value) {
    lg.Teams(kTeams).Config([](LeagueConfig& c) {
      c.leagueType = kAuctionLeague;
      c.weeklyPay1 = 50;
      c.weeklyPay2 = 30;
      c.weeklyPay3 = 20;
      c.seasonWeeks = 16;
    });
    lg.LeagueRecords();
    for (int t = 1; t <= kTeams; ++t) {
      lg.Team(t, [](TeamRecord& r) {
        r.amountDue = " 25.5";
        r.weeklyWinnings = 40;
        r.expenditures = 120;
      });
      for (int place = 1; place <= kPlayersPerTeam; ++place) {
        PlayerRecord p = MakePlayer("Player " + std::to_string(t) + "-" + std::to_string(place),
                                    place == 1   ? 1
                                    : place == 2 ? 2
                                                 : 14,
                                    place);
        p.salary = 12.5f;
        p.season.passAttempts = 30;
        p.season.passCompletions = 18;
        p.season.passYards = 250;
        p.season.rushAttempts = 10;
        p.season.rushYards = 45;
        p.season.receptions = 4;
        p.season.receivingYards = 60;
        p.season.touchdowns = 2;
        p.season.sacks = 1.5f;
        p.lastWeek = p.season;
        p.lastWeek.passYards = 250;
        lg.Player(t, place, p);
      }
    }
    lg.LeagueInfo([](TeamRecord& r) { r.expenditures = 1000; });
    lg.TextFile("News.dat", {"   LEAGUE STANDINGS", "   Team 1   1-0"});
    field.put(lg, value);
    data = lg.Write(dir.path());
  }

  // A session on the league as start-up leaves it, with team 1 selected.
  struct Run {
    FlushPointTerminal term;
    FakeClock clock{"09-15-1991"};
    Session s{term, clock};
    std::shared_ptr<MemoryPrinter> printer = std::make_shared<MemoryPrinter>();

    Run(const FixtureLeague& lg, const fs::path& data) {
      test::Enter(s.files, data);
      LoadLeague(s, lg);
      s.currentDate = "09-15-1991";
      s.longDate = "Sunday, September 15,1991";
      s.currentYear = 1991;
      s.ratingTablePath = "qbag.dta";
      s.printer = printer;
      s.selectedTeam = 1;
      s.OpenRoster(1);
    }
    void Keys(std::initializer_list<int> keys) { term.PushKeys(keys); }
    void Answer(bool keep) {
      term.PushFlushPoint();
      if (!keep) term.PushKey(key::kRight);
      term.PushKey(key::kEnter);
    }
  };

  // The standings with their category windows, then the payoffs paid and their window.
  void Standings() {
    Run r(lg, data);
    r.Answer(true);
    r.Keys({key::kEnter});
    CalculateStandings(r.s);
  }

  struct Printed {
    Lines disk, printer;
  };

  // Fees, no notes, to news.prn; then fees, no notes, to the printer in the default number of
  // copies without pausing.
  Printed NewsLetters() {
    {
      Run r(lg, data);
      r.Answer(true);
      r.Answer(false);
      r.Keys({key::kEnter, key::kEnter});
      NewsLetter(r.s);
    }
    Run r(lg, data);
    r.Answer(true);
    r.Answer(false);
    r.Keys({key::kDown, key::kEnter, key::kEnter});
    r.Answer(true);
    NewsLetter(r.s);
    return {CrLfLines(data / "news.prn"), r.printer->lines};
  }

  // The contract status to Team1.prn and the active statistics to the printer.
  void RosterPrintouts() {
    {
      Run r(lg, data);
      r.Keys({key::kEnter, key::kEnter, key::kEnter});
      PrintRoster(r.s);
    }
    Run r(lg, data);
    r.Keys({key::kDown, key::kEnter, key::kDown, key::kEnter});
    PrintRoster(r.s);
    EXPECT_FALSE(r.printer->lines.empty());
  }

  // The contract and the four statistics views of each player of team 1.
  void PlayerViews() {
    for (int place = 1; place <= kPlayersPerTeam; ++place) {
      Run r(lg, data);
      const PlayerRecord player = ReadPlayerRecord(data, 1, place);
      for (int entry = 1; entry <= 5; ++entry) {
        for (int k = 1; k < entry; ++k) r.Keys({key::kDown});
        r.Keys({key::kEnter, ' '});
      }
      r.Keys({key::kEsc});
      ViewStatsMenu(r.s, player, Trim(player.name));
    }
  }

  // Expenditures, weekly winnings, the distribution, and the accounts receivable with the
  // payment dialog of team 1 (left with Esc).
  void PrizeFundScreens() {
    for (int entry = 1; entry <= 3; ++entry) {
      Run r(lg, data);
      for (int k = 1; k < entry; ++k) r.Keys({key::kDown});
      r.Keys({key::kEnter, ' '});
      PrizeMoney(r.s);
    }
    Run r(lg, data);
    r.Keys({key::kDown, key::kDown, key::kDown, key::kEnter, key::kEnter, key::kEsc});
    PrizeMoney(r.s);
  }

  TempDir dir;
  FixtureLeague lg;
  fs::path data;
};

// One test per field, each over every value of the field's layout.
class ExtremeValues : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ExtremeValues, EveryScreenAndPrintoutShowsEveryValueTheFieldHolds) {
  const Field& field = Fields()[GetParam()];
  for (const std::string& value : *field.values) {
    SCOPED_TRACE(std::string(field.name) + " = \"" + value + "\"");
    ExtremeLeague league(field, value);
    EXPECT_NO_THROW(league.Standings());
    ExtremeLeague::Printed news;
    EXPECT_NO_THROW(news = league.NewsLetters());
    EXPECT_FALSE(news.disk.empty());
    EXPECT_FALSE(news.printer.empty());
    EXPECT_NO_THROW(league.RosterPrintouts());
    EXPECT_NO_THROW(league.PlayerViews());
    EXPECT_NO_THROW(league.PrizeFundScreens());
  }
}

std::string FieldTestName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name;
  for (const char c : std::string(Fields()[info.param].name))
    if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fields, ExtremeValues, ::testing::Range<std::size_t>(0, Fields().size()),
                         FieldTestName);

// The winnings line is three blanks, the team name field, five blanks and the winnings with two
// decimals, the integer part and point filling six places; a longer number makes the line longer.
TEST(NewsLetterWinnings, AnySizeIsPrintedWhole) {
  const Field winnings{
      "team weeklyWinnings", nullptr,
      EachTeam([](TeamRecord& r, const std::string& v) { r.weeklyWinnings = Single(v); })};
  struct Case {
    const char* value;
    const char* text;
  } cases[] = {
      {"25", "   25.00"},           {"9999.99", " 9999.99"},  {"10000", " 10000.00"},
      {"12345", " 12345.00"},       {"123456", " 123456.00"}, {"-12345", "-12345.00"},
      {"12345678", " 12345680.00"}, {"0", "    0.00"},        {"-.5", "    -.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ExtremeLeague league(winnings, c.value);
    const ExtremeLeague::Printed news = league.NewsLetters();
    const std::string line = "   " + PadRight("Team 2", kTeamNameWidth) + "     " + c.text;
    EXPECT_NE(std::find(news.disk.begin(), news.disk.end(), line), news.disk.end()) << line;
    EXPECT_NE(std::find(news.printer.begin(), news.printer.end(), line), news.printer.end())
        << line;
  }
}

}  // namespace
}  // namespace gv::test

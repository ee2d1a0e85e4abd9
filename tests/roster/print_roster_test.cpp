// SPDX-License-Identifier: MIT
#include "roster/print_roster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/printer.h"
#include "roster_session.h"
#include "shell/main_menu.h"
#include "support/memory_printer.h"
#include "ui/keys.h"

namespace gv::test {
namespace {

std::vector<std::string> GoldenLines(const std::string& name) {
  std::ifstream in(std::string(GV_SOURCE_DIR) + "/tests/roster/golden/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of a print file, each ended by CR LF.
std::vector<std::string> PrintFileLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) ADD_FAILURE() << "a line without CR LF";
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return lines;
}

std::string WithCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class PrintRosterTest : public RosterSessionTest {
 protected:
  PrintRosterTest() { s.printer = printer; }

  void Start() {
    RosterSessionTest::Start();
    s.ratingTablePath = (dir.path() / "qbag.dta").string();
  }

  void Add(int place, const std::string& name, int position, float salary,
           const std::function<void(PlayerRecord&)>& stats = {}) {
    lg.Player(1, place, [&](PlayerRecord& p) {
      p = MakePlayer(name, position, 3);
      p.salary = salary;
      if (stats) stats(p);
    });
  }

  // The small roster of the golden reports: a passer, runners and receivers, a kicker, a
  // reserve whose figures all lie in the bench set, a player without a position, defenders with
  // one and a half, a half and no sacks, and a released-players record that counts.
  void GoldenRoster() {
    Add(1, "Jim Kelly", 1, 12.5f, [](PlayerRecord& p) {
      p.season.passAttempts = 300;
      p.season.passCompletions = 180;
      p.season.passYards = 2250;
      p.season.passTouchdowns = 15;
      p.season.passInterceptions = 10;
      p.season.rushAttempts = 20;
      p.season.rushYards = 50;
    });
    Add(2, "Thurman Thomas", 2, 7, [](PlayerRecord& p) {
      p.contractExpires = 1993;
      p.season.rushAttempts = 200;
      p.season.rushYards = 900;
      p.season.receptions = 40;
      p.season.receivingYards = 350;
      p.season.touchdowns = 8;
      p.bench.rushAttempts = 20;
      p.bench.rushYards = 100;
      p.bench.touchdowns = 1;
    });
    Add(4, "Andre Reed !", 4, .5f, [](PlayerRecord& p) {
      p.contractExpires = 1991;
      p.season.receptions = 50;
      p.season.receivingYards = 700;
      p.season.touchdowns = 5;
      p.season.rushAttempts = 2;
      p.season.rushYards = -5;
    });
    Add(7, "Scott Norwood", 7, 3.125f, [](PlayerRecord& p) {
      p.season.fieldGoals = 20;
      p.season.extraPoints = 30;
    });
    Add(15, "Frank Reich *", 14, 0, [](PlayerRecord& p) {
      p.season.passAttempts = p.bench.passAttempts = 20;
      p.season.passCompletions = p.bench.passCompletions = 10;
      p.season.passYards = p.bench.passYards = 120;
      p.season.passTouchdowns = p.bench.passTouchdowns = 1;
    });
    Add(18, "Rookie Nobody", 0, 1.1f, [](PlayerRecord& p) {
      p.contractExpires = 1994;
      p.season.rushAttempts = 3;
      p.season.rushYards = 12;
    });
    Add(20, "Christopher Abcdefgh", 8, 100, [](PlayerRecord& p) { p.season.sacks = 1.5f; });
    Add(21, "Half Sack Harry", 10, 2.25f, [](PlayerRecord& p) { p.season.sacks = .5f; });
    Add(22, "Dee Bee", 12, .75f, [](PlayerRecord& p) { p.season.defInterceptions = 3; });
    StatSet released;
    released.rushAttempts = 10;
    released.rushYards = 30;
    released.receptions = 2;
    released.receivingYards = 15;
    released.touchdowns = 1;
    released.sacks = 1.5f;
    lg.Released(1, released);
  }

  // Chooses the report (1 contract status, 2 active stats) and the disk file.
  void PrintToDisk(int report) {
    if (report == 2) term.PushKey(key::kDown);
    term.PushKeys({key::kEnter, key::kEnter, 'x'});
    PrintRoster(s);
  }
  void PrintToPrinter(int report) {
    if (report == 2) term.PushKey(key::kDown);
    term.PushKeys({key::kEnter, key::kDown, key::kEnter});
    PrintRoster(s);
  }

  std::string PrintFile() const {
    std::ifstream in(data / "Team1.prn", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::shared_ptr<MemoryPrinter> printer = std::make_shared<MemoryPrinter>();
};

TEST_F(PrintRosterTest, ContractStatusToDiskMatchesTheGoldenFile) {
  GoldenRoster();
  Start();
  PrintToDisk(1);

  EXPECT_EQ(PrintFile(), WithCrLf(GoldenLines("print_contract_status.txt")));
  EXPECT_TRUE(printer->lines.empty());
  EXPECT_EQ(printer->closes, 0);
}

TEST_F(PrintRosterTest, ActiveStatsToDiskMatchesTheGoldenFile) {
  GoldenRoster();
  Start();
  PrintToDisk(2);

  EXPECT_EQ(PrintFile(), WithCrLf(GoldenLines("print_active_stats.txt")));
}

// The printer gets the same lines, the page break as a line of its own, and is closed once so
// that a printer command receives the job.
TEST_F(PrintRosterTest, PrinterGetsTheSameReportsAndIsClosed) {
  GoldenRoster();
  Start();
  for (int report : {1, 2}) {
    printer->lines.clear();
    PrintToPrinter(report);
    EXPECT_EQ(printer->lines,
              GoldenLines(report == 1 ? "print_contract_status.txt" : "print_active_stats.txt"));
    EXPECT_EQ(printer->closes, report);
  }
  EXPECT_FALSE(std::filesystem::exists(data / "Team1.prn"));
}

// A printout that does not reach the printer can be saved: the print file is the one "Disk
// File" writes.
TEST_F(PrintRosterTest, AFailedPrintoutSavedToFileIsTheDiskFile) {
  GoldenRoster();
  Start();
  printer->failures = 1;
  // Contract status to the printer, then Save to File at the alert and the key for its note.
  term.PushKeys({key::kEnter, key::kDown, key::kEnter, key::kDown, key::kEnter, ' '});
  PrintRoster(s);
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_EQ(PrintFile(), WithCrLf(GoldenLines("print_contract_status.txt")));
  EXPECT_EQ(printer->discards, 1);
}

TEST_F(PrintRosterTest, PrinterNotReadyIsAskedForOnceThenPrinted) {
  Start();
  printer->ready = false;
  term.PushKeys({key::kEnter, key::kDown, key::kEnter, 'x'});
  PrintRoster(s);

  // The last key read was the one for the message, so its screen is the last one shown.
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_NE(term.RowText(11).find("Turn On Printer"), std::string::npos);
  EXPECT_EQ(printer->lines.size(), 10u);  // the headings and legend of an all-open roster
  EXPECT_EQ(printer->closes, 1);
}

// Esc at the report choice and Esc at the destination choice both cancel the printout: nothing
// is printed and no print file is written.
TEST_F(PrintRosterTest, EscapeAtEitherQuestionPrintsNothing) {
  GoldenRoster();
  Start();
  for (const std::vector<int>& keys :
       {std::vector<int>{key::kEsc}, std::vector<int>{key::kEnter, key::kEsc},
        std::vector<int>{key::kDown, key::kEnter, key::kEsc}}) {
    for (int code : keys) term.PushKey(code);
    PrintRoster(s);
    EXPECT_EQ(term.PendingKeys(), 0u);
    EXPECT_FALSE(std::filesystem::exists(data / "Team1.prn"));
    EXPECT_TRUE(printer->lines.empty());
    EXPECT_EQ(printer->closes, 0);
  }
}

TEST_F(PrintRosterTest, ChoiceScreenNamesTheTeamAndOffersBothReports) {
  Start();
  term.PushKey(key::kEsc);
  PrintRoster(s);

  EXPECT_EQ(term.RowText(11).substr(20, 39),
            std::string(16, ' ') + "Team 1" + std::string(17, ' '));
  EXPECT_EQ(term.RowText(12).substr(20, 39),
            std::string(12, ' ') + "Roster Printout" + std::string(12, ' '));
  EXPECT_EQ(term.CellAt(10, 20).ch, 201);
  EXPECT_EQ(term.CellAt(13, 60).ch, 188);
  EXPECT_EQ(term.CellAt(13, 26).ch, 203);  // the menu hangs from the box at column 26
  EXPECT_EQ(term.CellAt(14, 26).ch, 186);
  EXPECT_EQ(term.RowText(14).find("Print Contract Status"), 29u);
  EXPECT_EQ(term.RowText(15).find("Print Active Stats"), 29u);
  EXPECT_EQ(s.ui.helpTopic, 120);
}

// The file is Team<n>.prn of the selected team; an old one, in whatever spelling, is replaced.
TEST_F(PrintRosterTest, ReplacesTheOldPrintFileOfTheSelectedTeam) {
  lg.TextFile("TEAM2.PRN", {"old line one", "old line two", "old line three"});
  lg.Player(2, 3, MakePlayer("Joe Montana", 1, 3));
  Start();
  s.selectedTeam = 2;
  s.OpenRoster(2);
  term.PushKeys({key::kEnter, key::kEnter, 'x'});
  PrintRoster(s);

  // The last screen shown is the note that names the file before it is written.
  EXPECT_NE(term.RowText(16).find("Team2.prn"), std::string::npos);

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(data))
    if (entry.path().extension() == ".prn" || entry.path().extension() == ".PRN")
      names.push_back(entry.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  const std::vector<std::string> lines = PrintFileLines(data / names[0]);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[1], std::string(37, ' ') + "Team 2");
  EXPECT_EQ(lines[6].substr(0, 28), "        Joe Montana         ");
  EXPECT_EQ(RosterPrintFileName(12), "Team12.prn");
}

TEST_F(PrintRosterTest, AllOpenRosterPrintsHeadingsAndTotalsOfZero) {
  Start();
  PrintToDisk(2);

  const std::vector<std::string> lines = PrintFileLines(data / "Team1.prn");
  const std::string total = "   TOTAL" + std::string(18, ' ');
  const std::vector<std::string> expected{
      "   PASSING                ATT.  COMP.    PCT.   YARDS   TD   INT.    RATING",
      total + "   0     0      0.0      0     0    0        0.0",
      " ",
      "   RUSHING                ATT.   YDS.     AVG.",
      total + "   0     0      0.0",
      " ",
      "   RECEIVING               NO.   YDS.     AVG.",
      total + "   0     0      0.0",
      " ",
      "   POINTS SCORED           PTS.",
      total + "   0",
      " ",
      "   DEFENSE               SACKS      INT. ",
      total + "   0         0     ",
      " ",
      " ",
      "       * indicates a player signed as a free agent",
      "       ! indicates a player playing out his option",
      "\f"};
  ASSERT_EQ(lines.size(), 5 + expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()), expected);
}

// Where the active statistics break pages: every player line counts one, the end of each
// section's records two more, and past 55 a new page starts whose blank line counts one.
TEST_F(PrintRosterTest, ActiveStatsBreakPagesByTheLineCount) {
  struct Case {
    int players;
    bool everySection;  // otherwise only rushing and receiving
    // Per page break within the report: the section it falls in and the start of the line
    // printed before it.
    std::vector<std::pair<std::string, std::string>> breaks;
  };
  const std::vector<Case> cases{
      {22, false, {}},
      {23, false, {{"DEFENSE", "   DEFENSE  "}}},    // the end of the last section's records
      {25, false, {{"RECEIVING", "   Player 25"}}},  // the end of the receivers' records
      {28, false, {{"RECEIVING", "   Player 24"}}},
      {30, true, {{"RUSHING", "   Player 24"}, {"POINTS", "   Player 15"}}},
  };
  const std::vector<std::string> sections{"PASSING", "RUSHING", "RECEIVING", "POINTS", "DEFENSE"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players);
    RosterSessionTest::lg = FixtureLeague();
    lg.Teams(2).Config([](LeagueConfig& config) { config.defenseUsed = 1; });
    for (int place = 1; place <= c.players; ++place) {
      const std::string name =
          std::string("Player ") + (place < 10 ? "0" : "") + std::to_string(place);
      Add(place, name, 14, 1, [&](PlayerRecord& p) {
        p.season.rushAttempts = p.season.receptions = 1;
        if (!c.everySection) return;
        p.season.passAttempts = p.season.touchdowns = p.season.defInterceptions = 1;
      });
    }
    Start();
    PrintToDisk(2);

    const std::vector<std::string> lines = PrintFileLines(data / "Team1.prn");
    std::vector<std::pair<std::string, std::string>> breaks;
    std::string section;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      for (const std::string& word : sections)
        if (lines[i].rfind("   " + word, 0) == 0) section = word;
      if (lines[i] != "\f") continue;
      breaks.emplace_back(section, lines[i - 1].substr(0, 12));
      EXPECT_EQ(lines[i + 1], " ");
    }
    EXPECT_EQ(breaks, c.breaks);
    EXPECT_EQ(lines.back(), "\f");
    s.CloseRoster();
  }
}

// A print file that cannot be written ends in the fatal-error window.
TEST_F(PrintRosterTest, UnwritablePrintFileIsAFatalError) {
  Start();
  std::filesystem::create_directory(data / "Team1.prn");
  term.PushKeys({key::kEnter, key::kEnter, 'x'});
  try {
    PrintRoster(s);
    ADD_FAILURE() << "no error";
  } catch (const FatalError& e) {
    EXPECT_NE(e.number, 0);
  }
  EXPECT_TRUE(std::filesystem::is_directory(data / "Team1.prn"));
}

// The main menu's "Print Out Roster" runs the printout for the selected team.
TEST_F(PrintRosterTest, MainMenuCommandOpensTheReportChoice) {
  Start();
  term.PushKey(key::kEsc);
  EXPECT_TRUE(RunCommand(s, 7));
  EXPECT_NE(term.RowText(12).find("Roster Printout"), std::string::npos);
  EXPECT_EQ(s.selectedTeam, 1);
}

}  // namespace
}  // namespace gv::test

// SPDX-License-Identifier: MIT
#include "newsletter/news_letter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "roster/transaction_log.h"
#include "session/session.h"
#include "shell/startup.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/memory_printer.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace gv::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

Lines GoldenLines(const std::string& name) {
  std::ifstream in(std::string(GV_SOURCE_DIR) + "/tests/newsletter/golden/" + name);
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of a text file whose every line ends with CR LF.
Lines CrLfLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Lines lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a line without CR LF";
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

const Lines kLog{TransactionLogHeading(), "Jim Kelly released by Team 1 09-01",
                 "Joe Smith traded from Team 2 to Team 3"};

class NewsLetterTest : public ::testing::Test {
 protected:
  // Three teams: one owing nothing, one owing 25.50, one in credit; winnings 25, 112.50 and 0;
  // two league records held; a standings report and two transactions.
  NewsLetterTest() {
    lg.Teams(3)
        .Config([](LeagueConfig& c) { c.weeklyPay1 = 10; })
        .Team(2, [](TeamRecord& t) { t.amountDue = "   25.5"; })
        .Team(3, [](TeamRecord& t) { t.amountDue = "-5"; })
        .Team(1, [](TeamRecord& t) { t.weeklyWinnings = 25; })
        .Team(2, [](TeamRecord& t) { t.weeklyWinnings = 112.5f; })
        .LeagueRecordHeld(1, 312.5f, "Team 2", "09-01-1991")
        .LeagueRecordHeld(4, 301, "Team 1", "09-08-1991")
        .TextFile("News.dat", {"   LEAGUE STANDINGS - WEEK 2", "", "   Team 2        2-0"})
        .TextFile("transact.dat", kLog);
  }

  void Start() {
    data = lg.Write(dir.path());
    test::Enter(s.files, data);
    s.config = lg.config();
    s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
    FillBuiltInLists(s);
    LoadRealTeams(s);
    LoadTeams(s);
    ResetWindowStyles(s.ui);
    s.printer = printer;
  }

  // A YES/NO question: `keep` takes the answer it opens on (Enter), otherwise the other one
  // (Right, Enter). The notes question opens on the fees answer, the pause question on NO.
  void Answer(bool keep) {
    term.PushFlushPoint();
    if (!keep) term.PushKey(key::kRight);
    term.PushKey(key::kEnter);
  }
  void ToDisk() { term.PushKeys({key::kEnter, key::kEnter}); }  // "Disk File", then its note
  void ToPrinter() { term.PushKeys({key::kDown, key::kEnter}); }
  void Copies(const std::string& typed) {
    term.PushText(typed);
    term.PushKey(key::kEnter);
  }

  Lines PrintFile() const { return CrLfLines(data / "news.prn"); }
  bool LogExists() const { return fs::exists(data / "transact.dat"); }

  TempDir dir;
  FixtureLeague lg;
  fs::path data;
  FlushPointTerminal term;
  FakeClock clock;
  Session s{term, clock};
  std::shared_ptr<MemoryPrinter> printer = std::make_shared<MemoryPrinter>();
};

TEST_F(NewsLetterTest, DiskFileHoldsEverySectionAndTheLogIsClosed) {
  Start();
  Answer(true);  // fees
  Answer(true);  // notes (opens on the fees answer)
  term.PushText("Welcome to week 3");
  term.PushKeys({key::kEnter, key::kEnter});  // line 2 left empty
  term.PushText("Pay your fees");
  term.PushKeys({key::kDown, key::kEsc});
  ToDisk();
  NewsLetter(s);

  EXPECT_EQ(PrintFile(), GoldenLines("full_newsletter.txt"));
  EXPECT_FALSE(LogExists());
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_TRUE(printer->lines.empty());
}

// With only the log's heading, no fee owed, no weekly payoffs and no notes, only the standings,
// the blank line after them and the league records are left.
TEST_F(NewsLetterTest, SectionsWithNothingToShowAreLeftOut) {
  lg.Config([](LeagueConfig& c) { c.weeklyPay1 = 0; })
      .Team(2, [](TeamRecord& t) { t.amountDue = "0"; })
      .TextFile("transact.dat", {TransactionLogHeading()});
  Start();
  Answer(true);   // fees: every amount due is 0 or below ("00 00 00", "0", "-5")
  Answer(false);  // notes
  ToDisk();
  NewsLetter(s);

  const Lines golden = GoldenLines("full_newsletter.txt");
  Lines expected(golden.begin(), golden.begin() + 4);
  expected.insert(expected.end(), golden.end() - 7, golden.end());
  EXPECT_EQ(PrintFile(), expected);
  EXPECT_FALSE(LogExists());
}

TEST_F(NewsLetterTest, RunAgainAtOnceStartsANewLogWithoutTransactions) {
  Start();
  Answer(false);  // fees: NO
  Answer(true);   // notes: NO, as the fees
  ToDisk();
  NewsLetter(s);
  ASSERT_GE(PrintFile().size(), 5u);
  EXPECT_EQ(PrintFile()[4], kLog[0]);
  Answer(false);
  Answer(true);
  ToDisk();
  NewsLetter(s);

  // The weekly winnings follow the blank line at once: no transaction section.
  const Lines second = PrintFile();
  ASSERT_GE(second.size(), 6u);
  EXPECT_EQ(second[3], " ");
  EXPECT_EQ(second[4], " ");
  EXPECT_EQ(second[5], std::string(28, ' ') + "WEEKLY WINNINGS TO DATE");
  EXPECT_FALSE(LogExists());
}

TEST_F(NewsLetterTest, NotesEditorMovesBetweenLinesAndEscKeepsTheLineAsItWas) {
  Start();
  Answer(false);
  Answer(false);           // notes: YES
  term.PushKey(key::kUp);  // never above line 1
  term.PushText("first");
  term.PushKey(key::kDown);
  term.PushText("second");
  term.PushKey(key::kUp);  // back to line 1
  term.PushText("F");      // overwrites the first letter
  term.PushKey(key::kEnter);
  term.PushKey(key::kEnter);  // line 2 keeps "second"
  term.PushText("dropped");
  term.PushKey(key::kEsc);  // line 3 stays empty
  ToDisk();
  NewsLetter(s);

  const Lines out = PrintFile();
  const auto heading =
      std::find(out.begin(), out.end(), std::string(26, ' ') + "From The Commissioner's Desk");
  ASSERT_NE(heading, out.end());
  EXPECT_EQ(*(heading + 1), std::string(10, ' ') + "First");
  EXPECT_EQ(*(heading + 2), std::string(10, ' ') + "second");
  EXPECT_EQ(*(heading + 3), " ");  // the weekly winnings' blank line
}

TEST_F(NewsLetterTest, EnterOnTheLastNoteLineEndsTheEditor) {
  Start();
  Answer(false);
  Answer(false);
  for (int line = 1; line <= 15; ++line) {
    term.PushText("n" + std::to_string(line));
    term.PushKey(key::kEnter);
  }
  ToDisk();
  NewsLetter(s);

  const Lines out = PrintFile();
  const auto last = std::find(out.begin(), out.end(), std::string(10, ' ') + "n15");
  EXPECT_NE(last, out.end());
  EXPECT_EQ(term.PendingKeys(), 0u);
}

// Copies and pauses: a news file of 60 lines breaks its page after line 56; with pausing the
// prompt comes after that break and after each copy.
TEST_F(NewsLetterTest, PrinterCopiesBreakPagesAndPause) {
  Lines news;
  for (int n = 1; n <= 60; ++n) news.push_back("news " + std::to_string(n));
  lg.TextFile("News.dat", news);
  Start();
  Answer(false);
  Answer(true);
  ToPrinter();
  Copies("2");
  Answer(false);                        // pause: opens on NO, so Right, Enter is YES
  term.PushKeys({'a', 'b', 'c', 'd'});  // the four resume prompts
  NewsLetter(s);

  EXPECT_EQ(term.PendingKeys(), 0u);
  const Lines& out = printer->lines;
  ASSERT_EQ(out.size() % 2, 0u);
  const Lines first(out.begin(), out.begin() + static_cast<long>(out.size() / 2));
  EXPECT_EQ(Lines(out.begin() + static_cast<long>(out.size() / 2), out.end()), first);
  EXPECT_EQ(first[55], "news 56");
  EXPECT_EQ(first[56], "\f");
  EXPECT_EQ(first[57], "news 57");
  EXPECT_EQ(first.back(), "\f");
  EXPECT_EQ(printer->closes, 2);  // once on entry, once at the end
  EXPECT_FALSE(LogExists());
}

// A count that is no whole number ("-1", "ab") is refused with the signal and what is allowed,
// and asked again.
TEST_F(NewsLetterTest, CopiesStartFromTheTeamCountAndANegativeCountAsksAgain) {
  Start();
  Answer(false);
  Answer(true);
  ToPrinter();
  const int beeps = term.beeps();
  Copies("-1");
  term.PushKey(' ');  // the refusal
  Copies("ab");
  term.PushKey(' ');
  term.PushKey(key::kEnter);  // the team count, 3, as offered
  Answer(true);               // no pausing
  NewsLetter(s);

  EXPECT_EQ(std::count(printer->lines.begin(), printer->lines.end(), "\f"), 3);
  EXPECT_FALSE(LogExists());
  EXPECT_EQ(term.beeps() - beeps, 2);
  EXPECT_EQ(term.PendingKeys(), 0u);
}

TEST_F(NewsLetterTest, NoCopiesPrintsNothingAndKeepsTheLog) {
  Start();
  Answer(false);
  Answer(true);
  ToPrinter();
  Copies("0");
  NewsLetter(s);

  EXPECT_TRUE(printer->lines.empty());
  EXPECT_EQ(CrLfLines(data / "transact.dat"), kLog);
}

// A League Update held part-way: the newsletter asks before it prints the week, opening on NO.
TEST_F(NewsLetterTest, AHeldLeagueUpdateIsAskedForBeforePrinting) {
  lg.RealTeams(3)
      .LeagueInfo([](TeamRecord& r) { r.amountDue = "03 02 00"; })
      .Counters([](TeamRecord& r) { r.teamName = "09-08-1991"; });
  Start();
  term.PushFlushPoint();
  term.PushKey(key::kEnter);
  NewsLetter(s);
  EXPECT_NE(term.ScreenText().find("League Update Held At Nick 2 Since 09-08-1991"),
            std::string::npos);
  EXPECT_NE(term.ScreenText().find("Print Anyway?"), std::string::npos);
  EXPECT_FALSE(fs::exists(data / "news.prn"));
  EXPECT_EQ(CrLfLines(data / "transact.dat"), kLog);

  Answer(false);  // Print Anyway? YES
  Answer(true);   // fees
  Answer(false);  // notes
  ToDisk();
  NewsLetter(s);
  EXPECT_TRUE(fs::exists(data / "news.prn"));
  EXPECT_EQ(term.PendingKeys(), 0u);
}

// Esc at "Disk File or Printer?" and at "How Many Copies?" cancels the newsletter: nothing is
// written or printed, an earlier news.prn stays, and so does the transaction log.
TEST_F(NewsLetterTest, EscAtTheDestinationOrTheCopiesCancelsWithNothingWrittenPrintedOrDeleted) {
  lg.TextFile("news.prn", {"last week's newsletter"});
  Start();
  for (const bool atCopies : {false, true}) {
    SCOPED_TRACE(atCopies ? "copies" : "destination");
    Answer(false);
    Answer(true);
    if (atCopies) {
      ToPrinter();
      term.PushKey(key::kEsc);
    } else {
      term.PushKey(key::kEsc);
    }
    NewsLetter(s);
    EXPECT_EQ(term.PendingKeys(), 0u);
    EXPECT_EQ(PrintFile(), Lines{"last week's newsletter"});
    EXPECT_TRUE(printer->lines.empty());
    EXPECT_EQ(CrLfLines(data / "transact.dat"), kLog);
  }
}

// A newsletter that does not reach the printer does not close the week, whatever the
// commissioner chooses: the log stays for the next newsletter. Save to File writes one copy, as
// "Disk File" would; a retry that goes out closes the week as a printout does.
TEST_F(NewsLetterTest, APrintoutThatFailsKeepsTheLogUnlessARetryGoesOut) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // at the failure's alert
    bool logKept;
    bool saved;
  };
  const Case cases[] = {
      {"cancel", {key::kEsc}, true, false},
      {"save to file", {key::kDown, key::kEnter, ' '}, true, true},
      {"retry", {key::kEnter}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer = std::make_shared<MemoryPrinter>();
    printer->failures = 1;
    Start();
    Answer(false);
    Answer(true);
    ToPrinter();
    Copies("2");
    Answer(true);  // no pausing
    for (int k : c.keys) term.PushKey(k);
    NewsLetter(s);
    EXPECT_EQ(term.PendingKeys(), 0u);
    EXPECT_EQ(LogExists(), c.logKept);
    if (c.logKept) {
      EXPECT_EQ(CrLfLines(data / "transact.dat"), kLog);
    }
    EXPECT_EQ(fs::exists(data / "news.prn"), c.saved);
    if (c.saved) {
      const Lines saved = PrintFile();
      EXPECT_EQ(std::count(saved.begin(), saved.end(), "\f"), 1);
      EXPECT_EQ(
          static_cast<std::size_t>(std::count(printer->lines.begin(), printer->lines.end(), "\f")),
          2u);
    }
    fs::remove(data / "news.prn");
  }
}

TEST_F(NewsLetterTest, WithoutNewsFileTheNoteShowsAndTheLogIsStarted) {
  lg.Without("News.dat").Without("transact.dat");
  Start();
  term.PushKey(key::kEnter);
  NewsLetter(s);

  EXPECT_NE(term.ScreenText().find("File NEWS.DAT not found!"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("league standings before printing a newsletter."),
            std::string::npos);
  EXPECT_EQ(CrLfLines(data / "transact.dat"), Lines{TransactionLogHeading()});
  EXPECT_FALSE(fs::exists(data / "news.prn"));
}

// Every write of a newsletter to disk may fail, or the program stop before it: it then ends in
// the error of the failure, and news.prn and the log are old or new together.
TEST_F(NewsLetterTest, EveryFaultEndsInItsErrorAndLeavesWholeFiles) {
  auto calls = std::make_shared<test::FaultyFileCalls>();
  s.files.UseCalls(calls);
  test::FaultTable table(dir.path(), calls);
  table.WholeOrNothing();
  const test::FaultTableCounts counts = table.Run(
      [&] {
        s.mgmtFile.reset();
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
        term.ClearKeys();
        Start();
        Answer(true);   // fees
        Answer(false);  // notes
        ToDisk();
      },
      [&] { NewsLetter(s); });
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("faulty_runs", counts.runs);
  RecordProperty("crash_points", counts.crashes);
}

}  // namespace
}  // namespace gv::test

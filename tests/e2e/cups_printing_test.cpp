// SPDX-License-Identifier: MIT
// Printing through CUPS itself: a private cupsd (its own socket, configuration and spool in a
// temporary directory) with a raw queue whose backend writes every job into a file, and the real
// program printing a roster and the newsletter with `lp`. The printer file must receive exactly
// the print files that "Disk File" writes, in UTF-8, without the line end after the last page
// break. A second queue turns text into PDF as a real printer's queue does (cups-filters), and
// each printout must come out with as many pages as it has page breaks: no blank sheet at the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/cp437.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

extern char** environ;

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::ShellQuote;
using test::TmuxSession;

const std::string kGridvane = GV_BINARY_DIR "/gridvane";
const std::string kSetup = GV_BINARY_DIR "/gridvane-setup";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text, fs::perms perms = fs::perms::none) {
  std::ofstream(path, std::ios::binary) << text;
  if (perms != fs::perms::none) fs::permissions(path, perms);
}

// What a print file becomes on its way to CUPS: its cp437 characters in UTF-8, the control
// bytes (CR LF, form feed) as they are.
std::string AsPrinted(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x20)
      out.push_back(c);
    else
      AppendUtf8(out, Cp437ToUnicode(byte));
  }
  return out;
}

// What a print command receives of a print file: nothing after the last page break but text.
std::string AsSent(const std::string& cp437) {
  std::string bytes = AsPrinted(cp437);
  const auto lastPage = bytes.rfind('\f');
  if (lastPage != std::string::npos &&
      bytes.find_first_not_of("\r\n", lastPage + 1) == std::string::npos)
    bytes.resize(lastPage + 1);
  return bytes;
}

int PageBreaks(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\f'));
}

// A cupsd of the test's own. Why it cannot run is kept in `problem`.
class PrivateCups {
 public:
  explicit PrivateCups(const fs::path& dir) : dir_(dir), socket_(dir / "cups.sock") {
    for (const char* program :
         {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/lp", "/usr/bin/lpstat"})
      if (!fs::exists(program)) {
        problem =
            std::string(program) + " is not installed (scripts/deps.sh installs cups and cups-bsd)";
        return;
      }
    Configure();
    Start();
  }
  ~PrivateCups() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }

  std::string problem;
  fs::path Socket() const { return socket_; }
  fs::path PrinterFile() const { return dir_ / "out" / "printer.out"; }
  // Where the PDF queue's backend puts job n: job-n.pdf.
  fs::path PdfDirectory() const { return dir_ / "pdf"; }

  // A second queue, gvpdf, whose jobs go through the text-to-PDF filters of cups-filters as on a
  // PDF printer; empty, or why it cannot be added.
  std::string AddPdfQueue() {
    const char* ppd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
    for (const char* file : {ppd, "/usr/lib/cups/filter/texttopdf", "/usr/bin/pdfinfo"})
      if (!fs::exists(file))
        return std::string(file) +
               " is not installed (scripts/deps.sh installs cups-filters and poppler-utils)";
    fs::create_directories(PdfDirectory());
    const std::string added =
        Client("lpadmin -p gvpdf -E -v gvfile:" + ShellQuote(PdfDirectory().string() + "/") +
               " -P " + ppd);
    if (Client("lpstat -p gvpdf").find("enabled") == std::string::npos)
      return "lpadmin could not add the PDF queue: " + added;
    return {};
  }

  // Runs a CUPS client command on this server; its output and errors.
  std::string Client(const std::string& command) const {
    return test::CommandOutput("CUPS_SERVER=" + ShellQuote(socket_) + " " + command + " 2>&1");
  }

 private:
  void Configure() {
    for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "out", "bin/backend"})
      fs::create_directories(dir_ / sub);
    // Filters run as CUPS's own user (lp) when cupsd runs as root, and write their work files here.
    fs::permissions(dir_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
    // cupsd hands jobs to programs of its ServerBin: the system's, and the test's backend.
    for (const char* sub : {"daemon", "filter", "cgi-bin", "monitor", "notifier", "driver"})
      fs::create_directory_symlink(fs::path("/usr/lib/cups") / sub, dir_ / "bin" / sub);
    // As root cupsd runs a backend as root only when others may not run it, and then the
    // temporary directory must be open to it; as anyone else everything runs as that user.
    WriteFile(dir_ / "bin" / "backend" / "gvfile",
              "#!/bin/sh\n"
              "if [ $# -eq 0 ]; then echo 'direct gvfile \"Unknown\" \"Gridvane test file\"'; exit "
              "0; fi\n"
              "out=${DEVICE_URI#gvfile:}\n"
              "if [ $# -ge 6 ]; then exec < \"$6\"; fi\n"
              "case $out in\n"
              "  */) cat > \"$out.job-$1\" && mv \"$out.job-$1\" \"${out}job-$1.pdf\" ;;\n"
              "  *) cat >> \"$out\" ;;\n"
              "esac\n",
              fs::perms::owner_all);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const std::string d = dir_.string();
    WriteFile(
        dir_ / "etc" / "cupsd.conf",
        "Listen " + socket_.string() +
            "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
            "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
            "</Policy>\n");
    WriteFile(dir_ / "etc" / "cups-files.conf",
              "ServerRoot " + d + "/etc\nServerBin " + d + "/bin\nRequestRoot " + d +
                  "/spool\n"
                  "TempDir " +
                  d + "/tmp\nCacheDir " + d + "/cache\nStateDir " + d +
                  "/state\n"
                  "ErrorLog " +
                  d + "/log/error_log\nAccessLog " + d +
                  "/log/access_log\n"
                  "PageLog " +
                  d + "/log/page_log\n");
  }

  void Start() {
    const std::string conf = (dir_ / "etc" / "cupsd.conf").string();
    const std::string files = (dir_ / "etc" / "cups-files.conf").string();
    const std::string log = (dir_ / "log" / "cupsd.out").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> args{"/usr/sbin/cupsd", "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid_ = -1;
      problem = "cupsd could not be started";
      return;
    }
    for (int tries = 0; tries < 100; ++tries) {
      if (Client("lpstat -r").find("scheduler is running") != std::string::npos) {
        const std::string added =
            Client("lpadmin -p gvtest -E -v gvfile:" + ShellQuote(PrinterFile()) + " -m raw");
        if (Client("lpstat -p gvtest").find("enabled") == std::string::npos)
          problem = "lpadmin could not add the test queue: " + added;
        return;
      }
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    problem = "cupsd did not come up as user " + std::to_string(getuid()) + ": " +
              FileText(dir_ / "log" / "cupsd.out") + FileText(dir_ / "log" / "error_log");
  }

  fs::path dir_;
  fs::path socket_;
  pid_t pid_ = -1;
};

// The standings report that "Calculate League Standings" leaves for the newsletter.
void WriteStandingsReport(const fs::path& data) {
  WriteFile(data / "News.dat",
            "   LEAGUE STANDINGS - WEEK 6\r\n\r\n   Montr\x82"
            "al Mavericks      61\r\n"
            "   Blitz Brigade           58\r\n");
}

// Waits for the screen to show `text`; the screen it shows otherwise.
::testing::AssertionResult Shows(TmuxSession& tmux, const std::string& text) {
  if (tmux.WaitForText(text)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "never showed \"" << text << "\":\n" << tmux.Screen();
}

// Waits until the printer file holds `bytes` (CUPS prints a job a moment after lp returns).
bool WaitForPrinterFile(const fs::path& file, std::size_t bytes) {
  for (int tries = 0; tries < 200; ++tries) {
    std::error_code ec;
    if (fs::exists(file, ec) && fs::file_size(file, ec) >= bytes) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(E2eCups, ARosterAndTheNewsletterReachThePrinterAsTheirPrintFilesInUtf8) {
  test::TempDir cupsDir, leagueDir;
  PrivateCups cups(cupsDir.path());
  if (!cups.problem.empty()) {
    // Where the tests must show printing works (CI runs as root), a cupsd that does not run is a
    // failure; elsewhere the test says why it cannot run.
    if (getuid() == 0) FAIL() << cups.problem;
    GTEST_SKIP() << cups.problem;
  }

  const fs::path league = leagueDir.path();
  const std::string out = test::CommandOutput(kSetup + " --demo " + ShellQuote(league) + " 2>&1");
  ASSERT_TRUE(fs::exists(league / "gvn.cfg")) << out;
  // Team 1 gets a name beyond ASCII: cp437 130 is é.
  {
    std::fstream mgmt(league / "DATA" / "Mgmt.dat",
                      std::ios::in | std::ios::out | std::ios::binary);
    const std::string name =
        "Montr\x82"
        "al Mavericks";
    mgmt.write((name + std::string(30 - name.size(), ' ')).data(), 30);
  }
  // Quotes and a trailing comment, as a commissioner writes them.
  WriteFile(league / "gridvane.ini",
            "printer.command = lp -d gvtest -t \"Gridvane printout\"   # the test queue\n");
  const std::string log = FileText(league / "DATA" / "transact.dat");
  WriteStandingsReport(league / "DATA");

  TmuxSession tmux(league, {kGridvane}, "tmux-256color",
                   {"CUPS_SERVER=" + cups.Socket().string(),
                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
  ASSERT_TRUE(Shows(tmux, "Press Any Key"));
  tmux.Keys({"Space"});
  ASSERT_TRUE(Shows(tmux, "Select Team"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows(tmux, "Dana Whitfield"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows(tmux, "Selected Team : Montr\u00e9al Mavericks"));

  // The roster's contract status, first into Team1.prn, then to the printer.
  for (const bool toDisk : {true, false}) {
    tmux.Keys({"Down", "Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(Shows(tmux, "Roster Printout"));
    tmux.Keys({"Enter"});
    ASSERT_TRUE(Shows(tmux, "Print To Disk File or Printer?"));
    if (toDisk) {
      tmux.Keys({"Enter"});
      ASSERT_TRUE(Shows(tmux, "File will be saved as"));
      tmux.Keys({"Space"});
    } else {
      tmux.Keys({"Down", "Enter"});
    }
    ASSERT_TRUE(Shows(tmux, "Selected Team :"));
  }
  const std::string roster = FileText(league / "DATA" / "Team1.prn");
  ASSERT_FALSE(roster.empty());
  ASSERT_TRUE(WaitForPrinterFile(cups.PrinterFile(), AsSent(roster).size()))
      << cups.Client("lpstat -W all -o") << FileText(cupsDir.path() / "log" / "error_log");
  EXPECT_EQ(FileText(cups.PrinterFile()), AsSent(roster));
  EXPECT_NE(FileText(cups.PrinterFile()).find("Montr\u00e9al Mavericks"), std::string::npos);

  // The newsletter, first into news.prn (which closes the week's log), then, with the same log
  // back in place, to the printer: one copy, no pauses.
  tmux.Keys({"Right"});
  ASSERT_TRUE(Shows(tmux, "Print NewsLetter"));
  for (const bool toDisk : {true, false}) {
    tmux.Keys({"Down", "Enter"});
    ASSERT_TRUE(Shows(tmux, "Print Fees Due"));
    tmux.Keys({"Enter"});
    ASSERT_TRUE(Shows(tmux, "Commissioner's Notes"));
    tmux.Keys({"Right", "Enter"});
    ASSERT_TRUE(Shows(tmux, "Print To Disk File or Printer?"));
    if (toDisk) {
      tmux.Keys({"Enter"});
      ASSERT_TRUE(Shows(tmux, "File will be saved as"));
      tmux.Keys({"Space"});
      ASSERT_TRUE(Shows(tmux, "Print NewsLetter"));
      ASSERT_FALSE(fs::exists(league / "DATA" / "transact.dat"));
      WriteFile(league / "DATA" / "transact.dat", log);
    } else {
      tmux.Keys({"Down", "Enter"});
      ASSERT_TRUE(Shows(tmux, "How Many Copies?"));
      tmux.Type("01");  // over the two places of the offered number of teams
      tmux.Keys({"Enter"});
      ASSERT_TRUE(Shows(tmux, "Pause Between Pages?"));
      tmux.Keys({"Enter"});
      ASSERT_TRUE(Shows(tmux, "Print NewsLetter"));
    }
  }
  const std::string news = FileText(league / "DATA" / "news.prn");
  ASSERT_FALSE(news.empty());
  const std::string expected = AsSent(roster) + AsSent(news);
  ASSERT_TRUE(WaitForPrinterFile(cups.PrinterFile(), expected.size()))
      << cups.Client("lpstat -W all -o") << FileText(cupsDir.path() / "log" / "error_log");
  EXPECT_EQ(FileText(cups.PrinterFile()), expected);
  // A newsletter that reached the printer closes the week.
  EXPECT_FALSE(fs::exists(league / "DATA" / "transact.dat"));
  // Two jobs, under the title the command gave.
  EXPECT_NE(cups.Client("lpstat -W completed -o gvtest").find("gvtest-2"), std::string::npos);
}

// The pages of the PDF that the PDF queue made of job n; 0 while it is not there yet.
int PdfPages(const PrivateCups& cups, int job) {
  const fs::path pdf = cups.PdfDirectory() / ("job-" + std::to_string(job) + ".pdf");
  std::error_code ec;
  if (!fs::exists(pdf, ec)) return 0;
  const std::string info = test::CommandOutput("pdfinfo " + ShellQuote(pdf) + " 2>/dev/null");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

int WaitForPdfPages(const PrivateCups& cups, int job) {
  for (int tries = 0; tries < 400; ++tries) {
    if (const int pages = PdfPages(cups, job)) return pages;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

// From the main menu with a team selected: the roster's contract status, to disk or printer.
void PrintContractStatus(TmuxSession& tmux, bool toDisk) {
  tmux.Keys({"Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(Shows(tmux, "Roster Printout"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows(tmux, "Print To Disk File or Printer?"));
  if (toDisk) {
    tmux.Keys({"Enter"});
    ASSERT_TRUE(Shows(tmux, "File will be saved as"));
    tmux.Keys({"Space"});
  } else {
    tmux.Keys({"Down", "Enter"});
  }
  ASSERT_TRUE(Shows(tmux, "Selected Team :"));
}

// From the Commissioner's Options menu: the newsletter with the fees, without notes, to disk or
// in `copies` copies ("01" to "99") to the printer without pauses.
void PrintNewsletter(TmuxSession& tmux, const std::string& copies) {
  tmux.Keys({"Down", "Enter"});
  ASSERT_TRUE(Shows(tmux, "Print Fees Due"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows(tmux, "Commissioner's Notes"));
  tmux.Keys({"Right", "Enter"});
  ASSERT_TRUE(Shows(tmux, "Print To Disk File or Printer?"));
  if (copies.empty()) {
    tmux.Keys({"Enter"});
    ASSERT_TRUE(Shows(tmux, "File will be saved as"));
    tmux.Keys({"Space"});
  } else {
    tmux.Keys({"Down", "Enter"});
    ASSERT_TRUE(Shows(tmux, "How Many Copies?"));
    tmux.Type(copies);
    tmux.Keys({"Enter"});
    ASSERT_TRUE(Shows(tmux, "Pause Between Pages?"));
    tmux.Keys({"Enter"});
  }
  ASSERT_TRUE(Shows(tmux, "Print NewsLetter"));
}

// On a queue that makes PDF of text, as most printers' queues do, a printout has as many pages as
// page breaks: the roster one, the newsletter one per page break of news.prn and each copy.
TEST(E2eCups, APdfQueuePrintsNoBlankPageAfterARosterOrTheNewsletter) {
  test::TempDir cupsDir, leagueDir;
  PrivateCups cups(cupsDir.path());
  if (cups.problem.empty()) cups.problem = cups.AddPdfQueue();
  if (!cups.problem.empty()) {
    if (getuid() == 0) FAIL() << cups.problem;
    GTEST_SKIP() << cups.problem;
  }
  const fs::path league = leagueDir.path();
  const std::string out = test::CommandOutput(kSetup + " --demo " + ShellQuote(league) + " 2>&1");
  ASSERT_TRUE(fs::exists(league / "gvn.cfg")) << out;
  WriteFile(league / "gridvane.ini", "printer.command = lp -d gvpdf\n");
  const std::string log = FileText(league / "DATA" / "transact.dat");
  WriteStandingsReport(league / "DATA");
  TmuxSession tmux(league, {kGridvane}, "tmux-256color",
                   {"CUPS_SERVER=" + cups.Socket().string(),
                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
  ASSERT_TRUE(Shows(tmux, "Press Any Key"));
  tmux.Keys({"Space"});
  ASSERT_TRUE(Shows(tmux, "Select Team"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows(tmux, "Dana Whitfield"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows(tmux, "Selected Team :"));

  ASSERT_NO_FATAL_FAILURE(PrintContractStatus(tmux, true));
  ASSERT_NO_FATAL_FAILURE(PrintContractStatus(tmux, false));
  const int rosterPages = PageBreaks(FileText(league / "DATA" / "Team1.prn"));
  EXPECT_EQ(rosterPages, 1);
  EXPECT_EQ(WaitForPdfPages(cups, 1), rosterPages)
      << cups.Client("lpstat -W all -o") << FileText(cupsDir.path() / "log" / "error_log");

  // The newsletter to disk (which closes the week's log), then with the log back in two copies.
  tmux.Keys({"Right"});
  ASSERT_TRUE(Shows(tmux, "Print NewsLetter"));
  ASSERT_NO_FATAL_FAILURE(PrintNewsletter(tmux, ""));
  WriteFile(league / "DATA" / "transact.dat", log);
  ASSERT_NO_FATAL_FAILURE(PrintNewsletter(tmux, "02"));
  const int newsPages = PageBreaks(FileText(league / "DATA" / "news.prn"));
  EXPECT_GE(newsPages, 1);
  EXPECT_EQ(WaitForPdfPages(cups, 2), 2 * newsPages)
      << cups.Client("lpstat -W all -o") << FileText(cupsDir.path() / "log" / "error_log");
}

// A queue that refuses the job: lp's own message, its exit status and the three choices, and
// nothing of the league changed when the commissioner cancels.
TEST(E2eCups, AFailingLpShowsItsMessageAndCancelChangesNothing) {
  test::TempDir cupsDir, leagueDir;
  PrivateCups cups(cupsDir.path());
  if (!cups.problem.empty()) {
    if (getuid() == 0) FAIL() << cups.problem;
    GTEST_SKIP() << cups.problem;
  }
  const fs::path league = leagueDir.path();
  test::CommandOutput(kSetup + " --demo " + ShellQuote(league) + " 2>&1");
  WriteFile(league / "gridvane.ini", "printer.command = lp -d no-such-queue\n");
  const std::string log = FileText(league / "DATA" / "transact.dat");
  WriteStandingsReport(league / "DATA");
  TmuxSession tmux(league, {kGridvane}, "tmux-256color",
                   {"CUPS_SERVER=" + cups.Socket().string(),
                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
  ASSERT_TRUE(Shows(tmux, "Press Any Key"));
  tmux.Keys({"Space"});
  ASSERT_TRUE(Shows(tmux, "Select Team"));
  tmux.Keys({"Right"});
  ASSERT_TRUE(Shows(tmux, "Print NewsLetter"));
  tmux.Keys({"Down", "Enter"});
  ASSERT_TRUE(Shows(tmux, "Print Fees Due"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows(tmux, "Commissioner's Notes"));
  tmux.Keys({"Right", "Enter"});
  ASSERT_TRUE(Shows(tmux, "Print To Disk File or Printer?"));
  tmux.Keys({"Down", "Enter"});
  ASSERT_TRUE(Shows(tmux, "How Many Copies?"));
  tmux.Type("01");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows(tmux, "Pause Between Pages?"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows(tmux, "Printing Failed"));
  const std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("lp -d no-such-queue"), std::string::npos) << screen;
  EXPECT_NE(screen.find("The printer or class does not exist."), std::string::npos) << screen;
  EXPECT_NE(screen.find("It ended with exit status 1."), std::string::npos) << screen;
  tmux.Keys({"Down", "Down", "Enter"});  // Cancel
  ASSERT_TRUE(Shows(tmux, "Print NewsLetter"));
  EXPECT_EQ(FileText(league / "DATA" / "transact.dat"), log);
  EXPECT_FALSE(fs::exists(league / "DATA" / "news.prn"));
  EXPECT_TRUE(tmux.Running());
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
// Printing through CUPS itself: a private cupsd (its own socket, configuration and spool in a
// temporary directory) with a queue whose backend writes every job into a file, and the real
// program printing a roster and the newsletter with `lp`. The printer file must receive exactly
// the print files that "Disk File" writes, in UTF-8.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

  // Runs a CUPS client command on this server; its output and errors.
  std::string Client(const std::string& command) const {
    return test::CommandOutput("CUPS_SERVER=" + ShellQuote(socket_) + " " + command + " 2>&1");
  }

 private:
  void Configure() {
    for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "out", "bin/backend"})
      fs::create_directories(dir_ / sub);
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
              "if [ $# -ge 6 ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n",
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
  ASSERT_TRUE(WaitForPrinterFile(cups.PrinterFile(), AsPrinted(roster).size()))
      << cups.Client("lpstat -W all -o") << FileText(cupsDir.path() / "log" / "error_log");
  EXPECT_EQ(FileText(cups.PrinterFile()), AsPrinted(roster));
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
  const std::string expected = AsPrinted(roster) + AsPrinted(news);
  ASSERT_TRUE(WaitForPrinterFile(cups.PrinterFile(), expected.size()))
      << cups.Client("lpstat -W all -o") << FileText(cupsDir.path() / "log" / "error_log");
  EXPECT_EQ(FileText(cups.PrinterFile()), expected);
  // A newsletter that reached the printer closes the week.
  EXPECT_FALSE(fs::exists(league / "DATA" / "transact.dat"));
  // Two jobs, under the title the command gave.
  EXPECT_NE(cups.Client("lpstat -W completed -o gvtest").find("gvtest-2"), std::string::npos);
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

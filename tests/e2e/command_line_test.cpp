// SPDX-License-Identifier: MIT
// The programs' command lines and their refusals, run as a commissioner would: --help and
// --version without a terminal, usage errors, no terminal or a terminal that cannot draw the
// screen, a league started from anywhere, and the console line a failed start leaves behind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/version.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::ShellQuote;
using test::TmuxSession;

// Runs the two built programs as separate processes and judges them by exit status, output and
// files left behind. RunDetached serves the cases without a terminal and captures both streams,
// while InPane and TmuxSession give the program a real terminal whose screen is searched for text.
// Tests that need a league first have the setup program write a demo one, and stop there if that
// fails.
const std::string kGridvane = GV_BINARY_DIR "/gridvane";
const std::string kSetup = GV_BINARY_DIR "/gridvane-setup";

struct Outcome {
  // Stays -1 unless the command exits by itself, so a crash can't pass for an exit status of 0 or
  // 2.
  int status = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command line with no terminal anywhere: input from /dev/null, output to files.
Outcome RunDetached(const std::string& commandLine) {
  // The directory goes away on return, after both files have been read into the Outcome.
  test::TempDir dir;
  const fs::path out = dir.path() / "out", err = dir.path() / "err";
  // The redirections bind to the last command of the line only, so pass a single command, not a
  // list or a pipeline.
  const std::string full =
      commandLine + " </dev/null >" + ShellQuote(out) + " 2>" + ShellQuote(err);
  const int raw = std::system(full.c_str());
  // std::system returns a wait status, not the exit code: an exit with 2 has to be unpacked by
  // WEXITSTATUS, and an end by signal has no code at all.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int LineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

const std::string kTool = GV_BINARY_DIR "/gridvane-tool";

// --help and --version of the three programs, without a terminal: the help starts with the usage
// line, fits 80 columns, lists values as values (no parser types) and ends with where to report
// bugs; the version names the copyright and the licence; anything beside --version is refused.
TEST(CommandLine, HelpAndVersionNeedNoTerminal) {
  const std::string version(ProgramVersion());
  const std::pair<std::string, std::string> programs[] = {
      {kGridvane, "gridvane"}, {kSetup, "gridvane-setup"}, {kTool, "gridvane-tool"}};
  for (const auto& [path, name] : programs) {
    SCOPED_TRACE(name);
    const Outcome v = RunDetached(path + " --version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.substr(0, v.out.find('\n') + 1), name + " " + version + "\n");
    EXPECT_NE(v.out.find("\nCopyright (C) "), std::string::npos) << v.out;
    EXPECT_NE(v.out.find("\nLicense MIT"), std::string::npos) << v.out;
    EXPECT_EQ(v.err, "");
    const Outcome extra = RunDetached(path + " --version extra");
    EXPECT_EQ(extra.status, 2);
    EXPECT_EQ(extra.out, "");
    EXPECT_EQ(extra.err, name + ": --version takes no other arguments\nTry '" + name +
                             " --help' for more information.\n");
    std::vector<std::string> helps = {path + " --help"};
    if (name == "gridvane-tool")
      for (const char* sub : {"check", "export", "import-week", "snapshots", "restore", "backup"})
        helps.push_back(path + " " + sub + " --help");
    for (const std::string& command : helps) {
      SCOPED_TRACE(command);
      const Outcome h = RunDetached(command);
      EXPECT_EQ(h.status, 0);
      EXPECT_EQ(h.err, "");
      EXPECT_EQ(h.out.rfind("Usage: " + name, 0), 0u) << h.out;
      EXPECT_NE(h.out.find("--help"), std::string::npos) << h.out;
      std::istringstream lines(h.out);
      for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
      for (const char* parserWord : {"TEXT", "ENUM", "{", "REQUIRED", "Excludes"})
        EXPECT_EQ(h.out.find(parserWord), std::string::npos) << parserWord << " in\n" << h.out;
      EXPECT_EQ(h.out.substr(h.out.rfind('\n', h.out.size() - 2) + 1).rfind("Report bugs to: ", 0),
                0u)
          << h.out;
    }
  }
  const Outcome setup = RunDetached(kSetup + " --help");
  EXPECT_NE(setup.out.find("--type draft|fee|auction"), std::string::npos) << setup.out;
  const Outcome exporting = RunDetached(kTool + " export --help");
  EXPECT_NE(exporting.out.find("--format csv|json|html"), std::string::npos) << exporting.out;
}

// Every usage error: "PROGRAM: what" and the line that points to --help on standard error,
// nothing on standard output, status 2.
TEST(CommandLine, UsageErrorsExitTwoWithTheMessageOnStandardError) {
  test::TempDir dir;
  const std::string missing = ShellQuote(dir.path() / "no-such-league");
  const std::string twice = ShellQuote(dir.path()) + " " + ShellQuote(dir.path());
  const std::string out = ShellQuote(dir.path() / "out");
  const std::pair<std::string, std::string> cases[] = {
      {kGridvane + " --colour", "gridvane: unrecognized option '--colour'"},
      {kGridvane + " " + missing,
       "gridvane: DIR: no such directory: " + (dir.path() / "no-such-league").string()},
      {kGridvane + " " + twice, "gridvane: unexpected argument '" + dir.path().string() + "'"},
      {kSetup, "gridvane-setup: DIR is required"},
      {kSetup + " --teams 99 x", "gridvane-setup: --teams: value 99 not in range 1 to 15"},
      {kSetup + " --type lottery x", "gridvane-setup: --type must be draft, fee or auction"},
      {kSetup + " --frobnicate x", "gridvane-setup: unrecognized option '--frobnicate'"},
      {kSetup + " --demo --teams 4 x",
       "gridvane-setup: --teams describes a new league; the demo league brings its own (only "
       "--force, --season, --data-dir and --real-teams nfl go with --demo)"},
      {kTool,
       "gridvane-tool: a command is required: check, export, import-week, snapshots, "
       "restore, backup, leagues or settings"},
      {kTool + " frobnicate",
       "gridvane-tool: unknown command 'frobnicate': check, export, import-week, snapshots, "
       "restore, backup, leagues or settings"},
      {kTool + " export x --format xml --out " + out,
       "gridvane-tool: --format must be csv, json or html"},
      // A number is no format (the table behind the names is not asked).
      {kTool + " export x --format 1 --out " + out,
       "gridvane-tool: --format must be csv, json or html"},
      {kTool + " export x --out " + out, "gridvane-tool: --format is required"},
      {kTool + " restore x", "gridvane-tool: restore needs a SNAPSHOT or --from FILE.tar.gz"},
  };
  for (const auto& [command, said] : cases) {
    SCOPED_TRACE(command);
    const Outcome r = RunDetached(command);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const std::string program = said.substr(0, said.find(':'));
    EXPECT_EQ(r.err, said + "\nTry '" + program + " --help' for more information.\n");
  }
}

// gridvane-tool: refusals and errors on standard error with the program's name, status 1.
TEST(CommandLine, ToolRefusalsGoToStandardErrorWithTheProgramsName) {
  test::TempDir dir;
  const std::string missing = ShellQuote(dir.path() / "nowhere");
  for (const std::string& command :
       {kTool + " check " + missing, kTool + " snapshots " + missing,
        kTool + " export " + missing + " --format csv --out " + ShellQuote(dir.path() / "o")}) {
    SCOPED_TRACE(command);
    const Outcome r = RunDetached(command);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("gridvane-tool: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("nowhere"), std::string::npos) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
  }
}

TEST(CommandLine, WithoutATerminalTheProgramRefusesInOneLine) {
  test::TempDir dir;
  // With a real league in place, the refusal below can only be about the terminal, not about a
  // missing directory.
  ASSERT_EQ(RunDetached(kSetup + " --demo " + ShellQuote(dir.path())).status, 0);
  const Outcome r = RunDetached(kGridvane + " " + ShellQuote(dir.path()));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");  // no screen written into a file or a pipe
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("standard input and output are not a terminal"), std::string::npos) << r.err;
}

// Shell command lines run in a real terminal (tmux); the pane stays open to be read.
std::string InPane(const fs::path& dir, const std::string& commandLine) {
  // The status is echoed after the command ends, so waiting for "exit=" also waits for the
  // program's own message to be on the screen. The sleep outlasts the reading of the pane.
  TmuxSession tmux(dir, {"sh", "-c", commandLine + "; echo \"exit=$?\"; sleep 60"});
  EXPECT_TRUE(tmux.WaitForText("exit=")) << tmux.Screen();
  return tmux.Screen();
}

TEST(CommandLine, ATerminalThatCannotShowTheScreenIsNamed) {
  test::TempDir dir;
  ASSERT_EQ(RunDetached(kSetup + " --demo " + ShellQuote(dir.path())).status, 0);
  const std::string program = ShellQuote(kGridvane);
  // In the piped case the echo sits inside the parentheses, because $? after a pipeline is the
  // status of cat. The pane then shows exit=2 from the program and exit=0 from the outer echo, and
  // the search finds the first.
  const std::pair<std::string, std::string> cases[] = {
      {"(" + program + "; echo exit=$?) | cat", "standard output is not a terminal"},
      {program + " </dev/null", "standard input is not a terminal"},
      {"env -u TERM " + program, "TERM is not set"},
      {"TERM=no-such-terminal " + program, "TERM=no-such-terminal is a terminal type this system"},
      {"TERM=dumb " + program, "TERM=dumb cannot draw a full screen"},
  };
  for (const auto& [command, said] : cases) {
    SCOPED_TRACE(command);
    const std::string screen = InPane(dir.path(), command);
    // The prefix ties the message to the program, so an error from the shell or from env does not
    // match.
    EXPECT_NE(screen.find("gridvane: " + said), std::string::npos) << screen;
    EXPECT_NE(screen.find("exit=2"), std::string::npos) << screen;
  }
}

TEST(CommandLine, ALeagueStartsFromAnyDirectory) {
  // Two separate directories, so a file written to the wrong one shows up.
  test::TempDir home, elsewhere;
  const fs::path league = home.path() / "leagues" / "lakeshore";
  const Outcome setup = RunDetached(kSetup + " --demo " + ShellQuote(league));
  ASSERT_EQ(setup.status, 0) << setup.err;
  // The setup program says how to start the league it wrote.
  EXPECT_NE(setup.out.find("gridvane " + league.string()), std::string::npos) << setup.out;
  TmuxSession tmux(elsewhere.path(), {kGridvane, league.string()});
  ASSERT_TRUE(tmux.WaitForText("Press Any Key")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Release " + std::string(ProgramVersion())), std::string::npos)
      << tmux.Screen();
  tmux.Keys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("Select Team")) << tmux.Screen();
  // Together these two checks show that the running program writes its work file under the
  // league's DATA and leaves nothing in the directory it was started from. They run while the
  // session is still open.
  EXPECT_TRUE(fs::exists(league / "DATA" / "temp.tmp"));
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

}  // namespace
}  // namespace gv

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

TEST(CommandLine, HelpAndVersionNeedNoTerminal) {
  const std::string version(ProgramVersion());
  const std::pair<std::string, std::string> programs[] = {{kGridvane, "gridvane"},
                                                          {kSetup, "gridvane-setup"}};
  for (const auto& [path, name] : programs) {
    SCOPED_TRACE(name);
    const Outcome v = RunDetached(path + " --version");
    EXPECT_EQ(v.status, 0);
    // The whole output is compared, so an extra line or a missing final newline fails.
    EXPECT_EQ(v.out, name + " " + version + "\n");
    EXPECT_EQ(v.err, "");
    const Outcome h = RunDetached(path + " --help");
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("DIR"), std::string::npos) << h.out;
    EXPECT_NE(h.out.find("--version"), std::string::npos) << h.out;
  }
}

TEST(CommandLine, UsageErrorsExitTwoWithTheMessageOnStandardError) {
  test::TempDir dir;
  // Only the path is made up; the directory is never created, and that is what the program must
  // refuse.
  const std::string missing = ShellQuote(dir.path() / "no-such-league");
  const std::string twice = ShellQuote(dir.path()) + " " + ShellQuote(dir.path());
  const std::pair<std::string, std::string> cases[] = {
      {kGridvane + " --colour", "--colour"},     {kGridvane + " " + missing, "no-such-league"},
      {kGridvane + " " + twice, "not expected"}, {kSetup, "DIR is required"},
      {kSetup + " --teams 99 x", "--teams"},     {kSetup + " --frobnicate x", "--frobnicate"},
  };
  for (const auto& [command, named] : cases) {
    SCOPED_TRACE(command);
    const Outcome r = RunDetached(command);
    EXPECT_EQ(r.status, 2);
    // Usage messages must stay off standard output, where a script would take them for results.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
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

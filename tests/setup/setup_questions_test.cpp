// SPDX-License-Identifier: MIT
// gridvane-setup without arguments, on a pseudo-terminal as a commissioner types at it, and
// without a terminal.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "setup/setup_run.h"
#include "support/scoped_home.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Drives the built setup program through a pseudo-terminal, since it asks its questions only when
// it has one. A test alternates WaitFor, which gathers output until a prompt appears, with Answer,
// which types a line, and ends with Status, which reads the rest and collects the exit code. One
// test goes through the whole dialogue, then runs the command line it was shown in-process and
// compares the files of both leagues. The other breaks off early or answers no and checks that no
// league was written.
const std::string kSetup = GV_BINARY_DIR "/gridvane-setup";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The setup program on a pseudo-terminal: what it wrote so far, and answers typed at it.
class SetupOnTerminal {
 public:
  explicit SetupOnTerminal(const fs::path& directory) {
    // The child gets the terminal side as its standard input, output and error; the parent keeps
    // master_ to read and type.
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      // The child leaves with _exit so that it does not run the test program's exit handlers or
      // flush its copied buffers. 126 and 127 then reach Status as exit codes.
      if (::chdir(directory.c_str()) != 0) ::_exit(126);
      ::execl(kSetup.c_str(), kSetup.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~SetupOnTerminal() {
    // Once Status has collected the child, its process number may belong to another process, so
    // ended_ prevents a kill.
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  // A copy would kill the same child and close the same descriptor a second time.
  SetupOnTerminal(const SetupOnTerminal&) = delete;
  SetupOnTerminal& operator=(const SetupOnTerminal&) = delete;

  bool Started() const { return pid_ > 0 && master_ >= 0; }
  // Waits until the program has written `text` (after what was waited for before).
  bool WaitFor(const std::string& text) {
    // The limit is looked at between reads, and each read waits at most 200 ms, so a silent
    // program cannot hold the test much longer than 20 seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output_.find(text, seen_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end || !ReadSome()) return false;
    }
    // Moving past the match makes a prompt that is asked twice, like the number of teams after a
    // wrong answer, appear twice before it counts twice.
    seen_ = output_.find(text, seen_) + text.size();
    return true;
  }
  void Answer(const std::string& text) {
    // Enter sends a carriage return on a terminal, not a newline.
    const std::string line = text + "\r";
    ASSERT_EQ(::write(master_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }
  // Ctrl-D, which a terminal in line mode turns into end of input when nothing has been typed on
  // the line yet.
  void EndInput() { ASSERT_EQ(::write(master_, "\x04", 1), 1); }
  int Status() {
    // The output is read to its end before waiting; a child blocked on a full terminal buffer
    // would otherwise never exit.
    while (ReadSome()) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ended_ = true;
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Output() const { return output_; }

 private:
  bool ReadSome() {
    pollfd p{master_, POLLIN, 0};
    // A quiet interval counts as true, "go on"; false is kept for the end of output.
    if (::poll(&p, 1, 200) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    // On Linux, reading the master fails with an error once the child's side is closed, so a
    // negative count means the end just as zero does.
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  std::string output_;
  std::size_t seen_ = 0;
};

// Line by line, a wrong answer asked again, the defaults taken with Enter; the command line it
// shows writes the same league.
TEST(SetupQuestions, AskedOnATerminalAndTheCommandLineShownDoesTheSame) {
  test::ScopedHome home;
  test::TempDir here;
  SetupOnTerminal setup(here.path());
  ASSERT_TRUE(setup.Started());
  // Each row is a text to wait for and the answer to type; an empty answer takes the default in
  // brackets. 16 is one team too many, so the row after it is the complaint, followed by the same
  // question again.
  const std::vector<std::pair<std::string, std::string>> dialogue = {
      {"or directory [league]: ", "keeper"},
      {"The league's title [Gridvane Fantasy League]: ", "Keeper League"},
      {"The commissioner [Commissioner]: ", "Pat Morrison"},
      {"Number of teams (1 to 15) [10]: ", "16"},
      {"a number from 1 to 15", ""},
      {"Number of teams (1 to 15) [10]: ", "3"},
      {"Team 1 [Team 1]: ", "Amber Aces"},
      {"Owner of Amber Aces [Owner 1]: ", "Ann Lee"},
      {"Team 2 [Team 2]: ", ""},
      {"Owner of Team 2 [Owner 2]: ", "Bo"},
      {"Team 3 [Team 3]: ", ""},
      {"Owner of Team 3 [Owner 3]: ", ""},
      {"League type (draft, fee, auction) [draft]: ", "auction"},
      {"Roster size (1 to 30) [18]: ", "20"},
      {"Lineups with defence (yes, no) [yes]: ", ""},
      {"Categories (all, none or a list with commas) [the usual]: ", "qb-rating, points"},
      {"Real teams (nfl for today's 32 clubs, a list file, or none) [none]: ", "nfl"},
  };
  for (const auto& [question, answer] : dialogue) {
    ASSERT_TRUE(setup.WaitFor(question)) << question << "\n" << setup.Output();
    // The complaint takes no answer. An Enter typed here would go to the repeated question and
    // shift every later answer by one.
    if (question.find("a number") == std::string::npos) setup.Answer(answer);
  }
  // Answers equal to the default are left out, such as team 3 and the defence. Team 2 kept its
  // name but not its owner, so it is spelled out. The space typed after the comma in the
  // categories is gone.
  const std::string shown =
      "gridvane-setup --league-name 'Keeper League' --commissioner 'Pat Morrison' --teams 3 "
      "--team 'Amber Aces:Ann Lee' --team 'Team 2:Bo' --type auction --roster-size 20 "
      "--categories qb-rating,points --real-teams nfl keeper";
  ASSERT_TRUE(setup.WaitFor("The same as one command line:")) << setup.Output();
  ASSERT_TRUE(setup.WaitFor("Write the league (yes, no) [yes]: ")) << setup.Output();
  std::string output = setup.Output();
  // The line breaks are taken out so that a command shown over several lines still matches as one
  // text.
  std::erase(output, '\r');
  std::erase(output, '\n');
  EXPECT_NE(output.find(shown), std::string::npos) << setup.Output();
  setup.Answer("");
  ASSERT_TRUE(setup.WaitFor("Start the league manager on it: ")) << setup.Output();
  EXPECT_EQ(setup.Status(), 0) << setup.Output();
  // A plain name is taken as a league under the league home, not under the directory the program
  // was started in.
  const fs::path written = home.LeagueHome() / "keeper";
  ASSERT_TRUE(fs::exists(written / "gvn.cfg"));

  // The same command line, for another directory, writes the same league.
  const fs::path again = here.path() / "again";
  const auto run = test::RunSetupWith(
      {"--league-name", "Keeper League", "--commissioner", "Pat Morrison", "--teams", "3", "--team",
       "Amber Aces:Ann Lee", "--team", "Team 2:Bo", "--type", "auction", "--roster-size", "20",
       "--categories", "qb-rating,points", "--real-teams", "nfl", again.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* file : {"gvn.cfg", "stats.cfg", "talent.dat", "DATA/Mgmt.dat", "DATA/team1.dat"})
    EXPECT_EQ(Slurp(written / file), Slurp(again / file)) << file;
}

TEST(SetupQuestions, EndOfInputOrNoWritesNothing) {
  test::ScopedHome home;
  test::TempDir here;
  {
    SetupOnTerminal setup(here.path());
    ASSERT_TRUE(setup.WaitFor("or directory [league]: ")) << setup.Output();
    setup.Answer("office");
    ASSERT_TRUE(setup.WaitFor("The league's title")) << setup.Output();
    // The input ends after the place was already given, so the program knows where to write and
    // still must not.
    setup.EndInput();
    EXPECT_EQ(setup.Status(), 1);
    EXPECT_NE(setup.Output().find("nothing was written"), std::string::npos) << setup.Output();
  }
  {
    SetupOnTerminal setup(here.path());
    ASSERT_TRUE(setup.WaitFor("or directory [league]: ")) << setup.Output();
    // With ./ in front the answer is a path from the current directory, the other kind of place
    // the first question takes.
    setup.Answer("./office");
    // Title, commissioner, one team, its name and owner, type, roster, defence, categories and
    // real teams as their defaults.
    for (const std::string answer : {"", "", "1", "", "", "", "", "", "", ""}) {
      // The end of a prompt that shows its default is enough here, since only the number of
      // questions matters.
      ASSERT_TRUE(setup.WaitFor("]: ")) << setup.Output();
      setup.Answer(answer);
    }
    ASSERT_TRUE(setup.WaitFor("Write the league (yes, no) [yes]: ")) << setup.Output();
    setup.Answer("no");
    EXPECT_EQ(setup.Status(), 1);
  }
  // Both places are checked, as the two runs named the league in different ways.
  EXPECT_FALSE(fs::exists(here.path() / "office"));
  EXPECT_FALSE(fs::exists(home.LeagueHome() / "office"));
  // Without a terminal, no questions: the usage message, as before.
  const std::string said = test::CommandOutput(kSetup + " </dev/null 2>&1; echo \"status $?\"");
  EXPECT_NE(said.find("DIR is required"), std::string::npos) << said;
  EXPECT_NE(said.find("status 2"), std::string::npos) << said;
}

}  // namespace
}  // namespace gv

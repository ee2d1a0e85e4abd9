// SPDX-License-Identifier: MIT
// The real program on the demo league in an 80x25 tmux window, as a commissioner uses it.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TmuxSession;

const std::string kGridvane = GV_BINARY_DIR "/gridvane";
const std::string kSetup = GV_BINARY_DIR "/gridvane-setup";

// A fresh demo league, and the program started on it with a fixed league date.
struct E2eProgram : ::testing::Test {
  test::TempDir dir;
  std::unique_ptr<TmuxSession> tmux;

  void SetUp() override {
    const std::string out = test::CommandOutput(kSetup + " --demo " + test::ShellQuote(dir.path()) +
                                                " --season 1991 2>&1");
    ASSERT_TRUE(fs::exists(dir.path() / "gvn.cfg")) << out;
  }
  void Start() {
    // The league date comes from the system clock: libfaketime sets it to the demo season's. It
    // is preloaded before the sanitizer runtime in a sanitizer build, which is fine.
    tmux = std::make_unique<TmuxSession>(
        dir.path(), test::OnDate("1991-09-01 12:00:00", {kGridvane}), "tmux-256color",
        std::vector<std::string>{"ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
    ASSERT_TRUE(tmux->WaitForText("Press Any Key")) << tmux->Screen();
    tmux->Keys({"Space"});
    ASSERT_TRUE(tmux->WaitForText("Select Team")) << tmux->Screen();
  }
  fs::path Data() const { return dir.path() / "DATA"; }

  // Exit to DOS from the main menu on Manager's Options; the program ends.
  void ExitToDos() {
    tmux->Keys({"Right", "Right", "Down", "Enter"});
    ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
  }

  // Every file of the data directory with its bytes, but the lock file, which names the
  // program that holds it.
  std::map<std::string, std::string> DataFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(Data())) {
      if (entry.path().filename() == "gridvane.lck") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }
};

TEST_F(E2eProgram, OpensTheDemoLeagueOnManagersOptions) {
  Start();
  const std::string screen = tmux->Screen();
  EXPECT_NE(screen.find("Lakeshore Fantasy League    Commissioner: Pat Morrison"),
            std::string::npos);
  EXPECT_NE(screen.find("F1=Help"), std::string::npos);
  EXPECT_NE(screen.find("» Select Team «"), std::string::npos);
  EXPECT_NE(screen.find("Trade Players"), std::string::npos);
  EXPECT_TRUE(fs::exists(Data() / "lgrecord.dat"));
  EXPECT_TRUE(fs::exists(Data() / "temp.tmp"));
}

TEST_F(E2eProgram, WalksTheMenusWithHelpSelectTeamResetDateAndExit) {
  Start();
  // Left from Manager's Options: Update Stats; Left again wraps to End Program.
  tmux->Keys({"Left"});
  ASSERT_TRUE(tmux->WaitForText("League Update")) << tmux->Screen();
  tmux->Keys({"Left"});
  ASSERT_TRUE(tmux->WaitForText("Exit to DOS")) << tmux->Screen();
  tmux->Keys({"Right", "Right", "Right"});  // Update Stats, Manager's, Commissioner's
  ASSERT_TRUE(tmux->WaitForText("Close Out 1991 Season")) << tmux->Screen();

  // F1 on a drop-down entry shows its help in the help window; a key closes it.
  tmux->Keys({"F1"});
  ASSERT_TRUE(tmux->WaitForText("Gridvane Help")) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForTextGone("Gridvane Help")) << tmux->Screen();

  // Reset Date to 01/02/92: the frame and the Close Out entry follow the new date.
  tmux->Keys({"Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForText("Input New Date Using Format MM/DD/YY")) << tmux->Screen();
  tmux->Type("010292");
  tmux->Keys({"Enter"});
  ASSERT_TRUE(tmux->WaitForText("Close Out 1992 Season")) << tmux->Screen();
  EXPECT_NE(tmux->Screen().find("Thursday, January 02,1992"), std::string::npos);

  // Select Team: the team chooser, then the selected team under Manager's Options.
  tmux->Keys({"Left"});
  ASSERT_TRUE(tmux->WaitForText("Trade Players"));
  tmux->Keys({"Enter"});
  ASSERT_TRUE(tmux->WaitForText("Gridiron Gophers")) << tmux->Screen();
  tmux->Keys({"Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForText("Selected Team : Blitz Brigade")) << tmux->Screen();

  // Exit to DOS: the program ends, the work files are gone, the terminal is given back.
  tmux->Keys({"Right", "Right", "Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
  for (const auto& e : fs::directory_iterator(Data()))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  EXPECT_EQ(tmux->Screen().find("░"), std::string::npos) << tmux->Screen();
}

TEST_F(E2eProgram, AManagersCommandWithoutATeamSaysSo) {
  Start();
  tmux->Keys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForText("Must Choose Team First")) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForTextGone("Must Choose Team First")) << tmux->Screen();
  EXPECT_NE(tmux->Screen().find("Trade Players"), std::string::npos);
}

TEST_F(E2eProgram, ASignalRestoresTheTerminal) {
  Start();
  const int pid = test::ProgramPid(*tmux, "gridvane");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
  EXPECT_EQ(tmux->Screen().find("Select Team"), std::string::npos) << tmux->Screen();
}

// Two programs on one league: the second is refused and names the first, which goes on; once
// the first has ended (here by a signal) the league opens again.
TEST_F(E2eProgram, ASecondProgramIsRefusedUntilTheFirstHasEnded) {
  Start();
  const int pid = test::ProgramPid(*tmux, "gridvane");
  ASSERT_GT(pid, 0);
  const auto startAgain = [&] {
    return std::make_unique<TmuxSession>(
        dir.path(),
        std::vector<std::string>{
            "sh", "-c", test::ShellQuote(kGridvane) + " 2>err.txt; echo exit=$?; sleep 60"});
  };
  const auto before = DataFiles();
  auto second = startAgain();
  ASSERT_TRUE(second->WaitForText("Press Any Key")) << second->Screen();
  second->Keys({"Space"});
  ASSERT_TRUE(second->WaitForText("This League Is Already In Use")) << second->Screen();
  EXPECT_NE(second->Screen().find("gridvane process " + std::to_string(pid) + ", started "),
            std::string::npos)
      << second->Screen();
  second->Keys({"Space"});
  ASSERT_TRUE(second->WaitForText("exit=1")) << second->Screen();
  std::ifstream err(dir.path() / "err.txt");
  std::stringstream said;
  said << err.rdbuf();
  EXPECT_NE(said.str().find("is in use by gridvane process " + std::to_string(pid)),
            std::string::npos)
      << said.str();
  // The refused program changed nothing, not even the first one's work file, and the first
  // goes on working: it selects a team and ends as it should.
  EXPECT_EQ(DataFiles(), before);
  EXPECT_TRUE(fs::exists(Data() / "temp.tmp"));
  tmux->Keys({"Enter"});
  ASSERT_TRUE(tmux->WaitForText("Gridiron Gophers")) << tmux->Screen();
  tmux->Keys({"Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForText("Selected Team : Blitz Brigade")) << tmux->Screen();
  ExitToDos();
  EXPECT_FALSE(fs::exists(Data() / "temp.tmp"));
  auto third = startAgain();
  ASSERT_TRUE(third->WaitForText("Press Any Key")) << third->Screen();
  third->Keys({"Space"});
  ASSERT_TRUE(third->WaitForText("Select Team")) << third->Screen();
}

TEST_F(E2eProgram, AMissingHelpFileEndsWithItsMessage) {
  fs::remove(dir.path() / "gvn.hlp");
  tmux = std::make_unique<TmuxSession>(
      dir.path(), std::vector<std::string>{"sh", "-c", test::ShellQuote(kGridvane) + " 2>err.txt"});
  ASSERT_TRUE(tmux->WaitForText("Press Any Key")) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForText("File gvn.HLP not found")) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
  // With the screen gone, the console keeps one line naming the file and the directory.
  std::ifstream err(dir.path() / "err.txt");
  std::stringstream said;
  said << err.rdbuf();
  EXPECT_EQ(said.str(),
            "gridvane: the help file gvn.hlp is missing from the league's start "
            "directory " +
                dir.path().string() + " (gridvane-setup writes it)\n");
}

// The lock goes with the program however it ends: after each ending a new copy opens the
// league. The fatal-error window is reached through a roster file taken away while the program
// runs (put back before the next start).
TEST_F(E2eProgram, TheLockIsReleasedAtEveryEnding) {
  struct Ending {
    const char* name;
    std::function<void(E2eProgram&)> end;
  };
  const auto bySignal = [](int signal) {
    return [signal](E2eProgram& t) {
      const int pid = test::ProgramPid(*t.tmux, "gridvane");
      ASSERT_GT(pid, 0);
      ASSERT_EQ(::kill(pid, signal), 0);
      ASSERT_TRUE(t.tmux->WaitForExit()) << t.tmux->Screen();
    };
  };
  const Ending endings[] = {
      {"Exit to DOS", [](E2eProgram& t) { t.ExitToDos(); }},
      {"the fatal-error window",
       [](E2eProgram& t) {
         fs::rename(t.Data() / "team2.dat", t.dir.path() / "team2.away");
         t.tmux->Keys({"Enter"});
         ASSERT_TRUE(t.tmux->WaitForText("Gridiron Gophers")) << t.tmux->Screen();
         t.tmux->Keys({"Down", "Enter"});
         ASSERT_TRUE(t.tmux->WaitForText("ERROR 53 IN MODULE")) << t.tmux->Screen();
         t.tmux->Keys({"Space"});
         ASSERT_TRUE(t.tmux->WaitForExit()) << t.tmux->Screen();
         EXPECT_FALSE(fs::exists(t.Data() / "team2.dat")) << "no empty roster in its place";
         fs::rename(t.dir.path() / "team2.away", t.Data() / "team2.dat");
       }},
      {"SIGTERM", bySignal(SIGTERM)},
      {"SIGHUP", bySignal(SIGHUP)},
      {"SIGSEGV, a crash", bySignal(SIGSEGV)},
      {"SIGKILL", bySignal(SIGKILL)},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    Start();
    ending.end(*this);
    tmux.reset();
  }
  Start();  // the last ending let the league go too
  ExitToDos();
}

// A damaged league in the real program: the window names the file and what is wrong, the
// console line says it once more after the screen is gone, and no file of the league changes.
TEST_F(E2eProgram, ADamagedLeagueIsNamedAndLeftAsItIs) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& start)> damage;
    const char* file;
    const char* fault;
  };
  const Case cases[] = {
      {"Mgmt.dat cut by a byte",
       [](const fs::path& st) { fs::resize_file(st / "DATA" / "Mgmt.dat", 17 * 84 - 1); },
       "DATA/Mgmt.dat", "1427 bytes, should be at least 1428 (17 records of 84 bytes)"},
      {"a rating term beyond the rating's scale",
       [](const fs::path& st) {
         std::fstream table(st / "qbag.dta", std::ios::binary | std::ios::in | std::ios::out);
         const float term = 1e30f;
         table.seekp(599 * 4);
         table.write(reinterpret_cast<const char*>(&term), sizeof term);  // little-endian host
       },
       "qbag.dta", "record 600 yardsTerm: 1E+30, should be 0 to 2.375"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir league;
    ASSERT_EQ(std::system((kSetup + " --demo " + test::ShellQuote(league.path()) +
                           " --season 1991 >/dev/null 2>&1")
                              .c_str()),
              0);
    c.damage(league.path());
    std::map<std::string, std::string> before;
    const auto files = [&] {
      std::map<std::string, std::string> all;
      for (const auto& entry : fs::recursive_directory_iterator(league.path()))
        if (entry.is_regular_file() && entry.path().filename() != "gridvane.lck" &&
            entry.path().filename() != "err.txt") {
          std::ifstream in(entry.path(), std::ios::binary);
          all[entry.path().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
      return all;
    };
    before = files();
    TmuxSession run(
        league.path(),
        {"sh", "-c", test::ShellQuote(kGridvane) + " 2>err.txt; echo exit=$?; sleep 60"});
    ASSERT_TRUE(run.WaitForText("Press Any Key")) << run.Screen();
    run.Keys({"Space"});
    ASSERT_TRUE(run.WaitForText("A League File Is Damaged")) << run.Screen();
    EXPECT_NE(run.Screen().find(c.fault), std::string::npos) << run.Screen();
    EXPECT_NE(run.Screen().find("The League Has Been Left As It Is"), std::string::npos);
    run.Keys({"Space"});
    ASSERT_TRUE(run.WaitForText("exit=1")) << run.Screen();
    std::ifstream err(league.path() / "err.txt");
    std::stringstream said;
    said << err.rdbuf();
    EXPECT_EQ(
        said.str().rfind("gridvane: " + (league.path() / c.file).string() + ": " + c.fault, 0), 0u)
        << said.str();
    EXPECT_EQ(files(), before);
  }
}

}  // namespace
}  // namespace gv

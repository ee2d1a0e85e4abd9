// SPDX-License-Identifier: MIT
// The real program with a home of its own: leagues opened by name, the league list where no
// league is, the line it says where there is none at all, and a backup taken while the program
// has the league open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "store/league_snapshots.h"
#include "support/scoped_home.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TmuxSession;

const std::string kGridvane = GV_BINARY_DIR "/gridvane";
const std::string kSetup = GV_BINARY_DIR "/gridvane-setup";
const std::string kTool = GV_BINARY_DIR "/gridvane-tool";

struct E2eLeagueHome : ::testing::Test {
  test::ScopedHome home;
  test::TempDir here;  // a directory that holds no league
  std::unique_ptr<TmuxSession> tmux;

  std::string Env() const {
    std::string env = "env";
    for (const std::string& e : home.Environment()) env += " " + test::ShellQuote(e);
    return env + " ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 ";
  }
  // Runs a program of the build with the test's home; its output, standard error included.
  std::string Run(const std::string& program, const std::string& arguments) const {
    return test::CommandOutput("cd " + test::ShellQuote(here.path().string()) + " && " + Env() +
                               program + " " + arguments + " 2>&1; echo \"status $?\"");
  }
  void Start(const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> command{kGridvane};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = home.Environment();
    environment.emplace_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
    tmux = std::make_unique<TmuxSession>(here.path(), test::OnDate("1991-09-01 12:00:00", command),
                                         "tmux-256color", environment);
  }
  // Every file of a league made older by `hoursAgo`, so the list's order does not hang on the
  // second each was written in.
  void Age(const fs::path& league, int hoursAgo) const {
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo);
    for (const auto& entry : fs::recursive_directory_iterator(league))
      if (entry.is_regular_file()) fs::last_write_time(entry.path(), when);
  }
};

TEST_F(E2eLeagueHome, WithoutAnyLeagueOneLineAndStatusOne) {
  EXPECT_EQ(Run(kGridvane, ""),
            "No league here or in ~/.local/share/gridvane/leagues: make one with gridvane-setup "
            "NAME (or --demo NAME)\nstatus 1\n");
  EXPECT_NE(Run(kGridvane, "keeper").find("no league keeper in ~/.local/share/gridvane/leagues"),
            std::string::npos);
}

// Three leagues listed, the latest used first; Enter on the second opens it, and the next
// time Esc ends the list with status 0.
TEST_F(E2eLeagueHome, TheListOpensTheLeagueChosenAndEscEnds) {
  ASSERT_NE(Run(kSetup, "--teams 4 --league-name 'Keeper League' keeper").find("status 0"),
            std::string::npos);
  ASSERT_NE(Run(kSetup, "--demo --season 1991 lakeshore").find("status 0"), std::string::npos);
  const fs::path office = here.path() / "elsewhere" / "office";
  ASSERT_NE(
      Run(kSetup, "--teams 8 --league-name 'Office Pool' " + office.string()).find("status 0"),
      std::string::npos);
  Age(home.LeagueHome() / "keeper", 30);
  Age(home.LeagueHome() / "lakeshore", 20);
  // The office league is one opened before by its path.
  Start({office.string()});
  ASSERT_TRUE(tmux->WaitForText("Press Any Key")) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForText("Office Pool    Commissioner")) << tmux->Screen();
  tmux->Keys({"Right", "Right", "Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
  EXPECT_EQ(tmux->ExitStatus(), 0);

  Start();
  ASSERT_TRUE(tmux->WaitForText("Choose A League")) << tmux->Screen();
  const std::vector<std::string> rows = tmux->Lines();
  ASSERT_GE(rows.size(), 25u);
  const auto rowOf = [&](const std::string& text) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (rows[r].find(text) != std::string::npos) return static_cast<int>(r);
    return -1;
  };
  const int first = rowOf("Office Pool");
  ASSERT_GE(first, 0) << tmux->Screen();
  EXPECT_EQ(rowOf("Lakeshore Fantasy League"), first + 1) << tmux->Screen();
  EXPECT_EQ(rowOf("Keeper League"), first + 2) << tmux->Screen();
  EXPECT_NE(rows[static_cast<std::size_t>(first)].find("» Office Pool"), std::string::npos);
  EXPECT_NE(rows[static_cast<std::size_t>(first) + 1].find("lakeshore"), std::string::npos)
      << tmux->Screen();
  EXPECT_NE(tmux->Screen().find("Enter=Open  F1=Help  Esc=End"), std::string::npos);

  // F1: the list's own help, though no league (and so no help file) is open.
  tmux->Keys({"F1"});
  ASSERT_TRUE(tmux->WaitForText("Gridvane Help")) << tmux->Screen();
  EXPECT_NE(tmux->Screen().find("Your leagues"), std::string::npos) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForTextGone("Gridvane Help")) << tmux->Screen();

  tmux->Keys({"Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForText("Press Any Key")) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForText("Lakeshore Fantasy League    Commissioner: Pat Morrison"))
      << tmux->Screen();
  tmux->Keys({"Right", "Right", "Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
  EXPECT_EQ(tmux->ExitStatus(), 0);

  Start();
  ASSERT_TRUE(tmux->WaitForText("Choose A League")) << tmux->Screen();
  tmux->Keys({"Escape"});
  ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
  EXPECT_EQ(tmux->ExitStatus(), 0);
}

// A league opened by its name; a directory that holds a league opens as it always did, even
// where the home has a league of the same name.
TEST_F(E2eLeagueHome, ANameOpensTheHomesLeagueAndADirectoryStaysAPath) {
  ASSERT_NE(Run(kSetup, "--demo --season 1991 lakeshore").find("status 0"), std::string::npos);
  ASSERT_NE(Run(kSetup, "--teams 3 --league-name 'Here League' ./lakeshore").find("status 0"),
            std::string::npos);
  Start({"lakeshore"});
  ASSERT_TRUE(tmux->WaitForText("Press Any Key")) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForText("Here League    Commissioner")) << tmux->Screen();
  tmux->Keys({"Right", "Right", "Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
  fs::remove_all(here.path() / "lakeshore");
  Start({"lakeshore"});
  ASSERT_TRUE(tmux->WaitForText("Press Any Key")) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForText("Lakeshore Fantasy League    Commissioner")) << tmux->Screen();
  tmux->Keys({"Right", "Right", "Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
}

// A backup taken while the program has the league open: the newest snapshot, named in what
// the tool says, restored elsewhere byte for byte and sound.
TEST_F(E2eLeagueHome, ABackupWhileTheLeagueIsOpenIsItsNewestSnapshot) {
  ASSERT_NE(Run(kSetup, "--demo --season 1991 lakeshore").find("status 0"), std::string::npos);
  // A first run leaves the league's snapshot at its exit.
  Start({"lakeshore"});
  ASSERT_TRUE(tmux->WaitForText("Press Any Key")) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForText("Select Team")) << tmux->Screen();
  tmux->Keys({"Right", "Right", "Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
  const fs::path league = home.LeagueHome() / "lakeshore";
  const LeagueFolders folders{league, league / "DATA"};
  const std::vector<Snapshot> snapshots = ListSnapshots(folders);
  ASSERT_FALSE(snapshots.empty());

  Start({"lakeshore"});
  ASSERT_TRUE(tmux->WaitForText("Press Any Key")) << tmux->Screen();
  tmux->Keys({"Space"});
  ASSERT_TRUE(tmux->WaitForText("Select Team")) << tmux->Screen();
  const int pid = test::ProgramPid(*tmux, "gridvane");
  ASSERT_GT(pid, 0);
  const fs::path archive = here.path() / "lakeshore-2026-10-14.tar.gz";
  const std::string said = Run(kTool, "backup lakeshore --to " + archive.string() + " --keep 3");
  EXPECT_NE(said.find("the league is open in process " + std::to_string(pid) +
                      ": backed up as it was after its last run, " + snapshots.back().stamp.date +
                      " " + snapshots.back().stamp.time),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("status 0"), std::string::npos) << said;
  EXPECT_TRUE(tmux->Running());

  const fs::path restored = here.path() / "restored";
  ASSERT_NE(
      Run(kTool, "restore " + restored.string() + " --from " + archive.string()).find("status 0"),
      std::string::npos);
  EXPECT_NE(Run(kTool, "check " + restored.string()).find("status 0"), std::string::npos);
  const auto bytes = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const fs::path newest = ListSnapshots(folders).back().folder;
  int compared = 0;
  for (const auto& [part, into] : {std::pair{"start", restored}, {"data", restored / "DATA"}}) {
    for (const auto& entry : fs::directory_iterator(newest / part)) {
      EXPECT_EQ(bytes(entry.path()), bytes(into / entry.path().filename())) << entry.path();
      ++compared;
    }
  }
  EXPECT_GT(compared, 10);
  tmux->Keys({"Right", "Right", "Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForExit()) << tmux->Screen();
}

// --settings names the file each value comes from: the machine's, the user's, the league's.
TEST_F(E2eLeagueHome, SettingsNameTheFileOfEachValue) {
  ASSERT_NE(Run(kSetup, "--teams 2 keeper").find("status 0"), std::string::npos);
  fs::create_directories(home.SystemSettings().parent_path());
  fs::create_directories(home.UserSettings().parent_path());
  std::ofstream(home.SystemSettings()) << "backup.keep = 10\nreport.line1 = Call the office\n";
  std::ofstream(home.UserSettings()) << "backup.keep = 20\nprinter.command = lp -d den\n";
  const fs::path own = home.LeagueHome() / "keeper" / "gridvane.ini";
  std::ofstream(own) << "backup.keep = 30\n";
  for (const std::string& program : {kGridvane + " --settings", kTool + " settings"}) {
    const std::string said = Run(program, "keeper");
    SCOPED_TRACE(said);
    EXPECT_NE(said.find("backup.keep = 30    (" + own.string() + ")"), std::string::npos);
    EXPECT_NE(said.find("printer.command = lp -d den    (" + home.UserSettings().string() + ")"),
              std::string::npos);
    EXPECT_NE(
        said.find("report.line1 = Call the office    (" + home.SystemSettings().string() + ")"),
        std::string::npos);
    EXPECT_NE(said.find("status 0"), std::string::npos);
  }
  std::ofstream(home.UserSettings(), std::ios::app) << "printer.device\n";
  EXPECT_EQ(Run(kGridvane, "keeper"), "gridvane: " + home.UserSettings().string() +
                                          ":3: \"printer.device\" is no setting: a line is key = "
                                          "value, or a comment after # or ;\nstatus 1\n");
}

}  // namespace
}  // namespace gv

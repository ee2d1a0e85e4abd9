// SPDX-License-Identifier: MIT
// gridvane-tool import-week: the preview of the demo's sample week, --apply writing the same
// roster bytes as the week typed into League Update, the refusals that write nothing, and a
// kill at any moment of --apply followed by a run that finishes the week.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "session/session.h"
#include "setup/setup_run.h"
#include "shell/startup.h"
#include "stats/stat_update.h"
#include "store/player_record.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/temp_dir.h"
#include "tool_run.h"
#include "ui/keys.h"
#include "ui/text.h"

extern char** environ;

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::MakePlayer;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Split(const std::string& line, char by = ',') {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, by)) fields.push_back(field);
  if (!line.empty() && line.back() == by) fields.emplace_back();
  return fields;
}

// Every league data file's bytes by name (the journals left out).
std::map<std::string, std::string> DataFiles(const fs::path& data) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().extension() == ".dat")
      files[entry.path().filename().string()] = Slurp(entry.path());
  return files;
}

fs::path WriteDemo(const fs::path& where) {
  const auto run = test::RunSetupWith({"--demo", where.string(), "--season", "2024"});
  EXPECT_EQ(run.status, 0) << run.err;
  return where;
}

test::ToolRun Import(const fs::path& league, const fs::path& csv,
                     std::vector<std::string> more = {}) {
  std::vector<std::string> args{"import-week", league.string(), csv.string()};
  args.insert(args.end(), more.begin(), more.end());
  return test::RunToolWith(args, "09-01-2024");
}

// The keys a commissioner types on the statistics entry screen (as in the entry's own tests).
class Keys {
 public:
  Keys& Menu(int n) {
    for (int i = 1; i < n; ++i) keys_.push_back(key::kDown);
    keys_.push_back(key::kEnter);
    return *this;
  }
  Keys& Finish() { return Menu(1); }
  Keys& Fields(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      if (!text.empty()) {
        keys_.push_back(key::kCtrlY);
        for (unsigned char c : text) keys_.push_back(c);
      }
      keys_.push_back(key::kEnter);
    }
    return *this;
  }
  Keys& Yes() {
    keys_.push_back(kFlushPoint);
    keys_.push_back(key::kEnter);
    return *this;
  }
  void PushTo(test::FlushPointTerminal& terminal) const {
    for (int code : keys_) {
      if (code == kFlushPoint)
        terminal.PushFlushPoint();
      else
        terminal.PushKey(code);
    }
  }

 private:
  static constexpr int kFlushPoint = -1;
  std::vector<int> keys_;
};

// The entries of each statistics screen (menu entries 2 to 5), by the sample's columns.
const std::vector<std::vector<int>> kScreenEntries = {
    {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12}, {13, 14, 15}};

std::string MarksRemoved(std::string name) {
  name = RTrim(name);
  while (!name.empty() && (name.back() == '!' || name.back() == '*' || name.back() == ' '))
    name.pop_back();
  return name;
}

// Types the sample's figures into League Update, player by player in its order.
void TypeWeekIntoLeagueUpdate(const fs::path& league, const fs::path& csv) {
  std::map<std::string, std::vector<std::string>> lines;  // "name|team" -> fields
  std::vector<std::string> rows;
  std::istringstream in(Slurp(csv));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto fields = Split(rows[i]);
    lines[fields[0] + "|" + fields[1]] = fields;
  }

  test::FlushPointTerminal terminal;
  FakeClock clock("09-01-2024");
  Session s(terminal, clock);
  test::Enter(s.files, league);
  terminal.PushKey(' ');  // the title
  StartUp(s);
  Keys keys;
  const int size = s.RosterSize();
  int typed = 0;
  for (int r = 1; r <= s.realTeamCount; ++r) {
    for (int t = 1; t <= s.teamCount; ++t) {
      RecordFile roster(s.files, TeamFileName(t), PlayerRecord::kSize,
                        RecordFile::IfMissing::kFail);
      for (int k = 1; k <= size; ++k) {
        const auto p = ReadRecord<PlayerRecord>(roster, k);
        if (IsOpenPlace(p) || p.realTeam != r) continue;
        const auto line =
            lines.find(MarksRemoved(p.name) + "|" + s.realTeamNames[static_cast<std::size_t>(r)]);
        if (line != lines.end()) {
          ++typed;
          for (std::size_t screen = 0; screen < kScreenEntries.size(); ++screen) {
            std::vector<std::string> texts;
            bool any = false;
            for (int e : kScreenEntries[screen]) {
              const std::string& f = line->second[static_cast<std::size_t>(e) + 1];
              texts.push_back(f);
              any = any || !f.empty();
            }
            if (any) keys.Menu(static_cast<int>(screen) + 2).Fields(texts).Yes();
          }
        }
        keys.Finish();
      }
    }
    if (r < s.realTeamCount) keys.Yes();  // "Begin <next real team>?"
  }
  EXPECT_EQ(typed, static_cast<int>(lines.size())) << "every line of the sample is a player";
  keys.PushTo(terminal);
  StatUpdate(s, 1);
  EXPECT_EQ(terminal.PendingKeys(), 0u) << "keys left over";
}

TEST(ImportWeek, PreviewOfTheSampleWritesNothing) {
  test::TempDir dir;
  const fs::path league = WriteDemo(dir.path() / "demo");
  const auto before = DataFiles(league / "DATA");
  const auto run = Import(league, league / "week-sample.csv");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(
      run.out.find("Week from week-sample.csv for Lakeshore Fantasy League, the week's figures:"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Players matched (154):"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Players of the league who get nothing (an empty week) ("),
            std::string::npos);
  EXPECT_EQ(run.out.find("match nobody"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Preview only: nothing was written."), std::string::npos);
  EXPECT_EQ(DataFiles(league / "DATA"), before);
  EXPECT_FALSE(fs::exists(league / "DATA" / "imported.jnl"));
}

TEST(ImportWeek, ApplyWritesWhatLeagueUpdateWritesForTheSameFigures) {
  test::TempDir dir;
  const fs::path imported = WriteDemo(dir.path() / "imported");
  const fs::path typed = WriteDemo(dir.path() / "typed");
  ASSERT_EQ(DataFiles(imported / "DATA"), DataFiles(typed / "DATA"));
  const auto before = DataFiles(imported / "DATA");

  const auto run = Import(imported, imported / "week-sample.csv", {"--apply"});
  ASSERT_EQ(run.status, 0) << run.out;
  TypeWeekIntoLeagueUpdate(typed, typed / "week-sample.csv");

  // The roster files and the team records; start-up gave the typed league its record file.
  const auto a = DataFiles(imported / "DATA"), b = DataFiles(typed / "DATA");
  ASSERT_EQ(a.size(), 12u) << "ten rosters, Mgmt.dat, transact.dat";
  for (const auto& [name, bytes] : a) EXPECT_TRUE(bytes == b.at(name)) << name << " differs";
  EXPECT_NE(a.at("team1.dat"), before.at("team1.dat")) << "the week was entered";
  EXPECT_FALSE(fs::exists(imported / "DATA" / "import.jnl"));
}

// A small league in season-to-date entry: the totals typed and imported agree too.
TEST(ImportWeek, SeasonToDateEntryAppliesTheTotals) {
  test::TempDir dir;
  FixtureLeague league;
  league.Teams(2).RealTeams(3).Config(
      [](LeagueConfig& c) { c.statEntryMode = kEnterSeasonTotals; });
  league.Player(1, 1, [](PlayerRecord& p) {
    p = MakePlayer("Joe Montana!", 1, 2);
    p.season.passAttempts = 100;
    p.season.passYards = 800.5f;
    p.season.touchdowns = 2;
  });
  league.Player(2, 4, [](PlayerRecord& p) {
    p = MakePlayer("Roger Craig *", 14, 3);
    p.season.rushYards = 300;
    p.bench.rushYards = 300;
  });
  league.Player(2, 5, MakePlayer("Untouched Player", 2, 3));
  const fs::path data = league.Write(dir.path());
  std::ofstream(dir.path() / "week.csv") << "Player,Team,pass_att,pass_yds,rush_yds,td,def_td\r\n"
                                            "joe montana,City 2,130,1050,,3,1\r\n"
                                            "Roger Craig,Nick 3,,,385,,\r\n";
  const auto run = test::RunToolWith(
      {"import-week", dir.path().string(), (dir.path() / "week.csv").string(), "--apply"});
  ASSERT_EQ(run.status, 0) << run.out;
  const auto joe = test::ReadPlayerRecord(data, 1, 1);
  EXPECT_EQ(joe.season.passAttempts, 130);
  EXPECT_EQ(joe.season.passYards, 1050.0f);
  EXPECT_EQ(joe.season.touchdowns, 4) << "three and the defensive one";
  EXPECT_EQ(joe.lastWeek.passAttempts, 30);
  EXPECT_EQ(joe.lastWeek.passYards, 250.0f) << "1050 - 800.5, whole";
  EXPECT_EQ(joe.lastWeek.touchdowns, 2);
  const auto roger = test::ReadPlayerRecord(data, 2, 4);
  EXPECT_EQ(roger.season.rushYards, 385);
  EXPECT_EQ(roger.bench.rushYards, 385) << "a reserve's change goes to his bench";
  EXPECT_EQ(roger.lastWeek, StatSet{});
  EXPECT_EQ(test::ReadPlayerRecord(data, 2, 5), MakePlayer("Untouched Player", 2, 3));
}

// A player of real team 31 is found by that team's name, nickname or number.
TEST(ImportWeek, RealTeamsPast28AreMatched) {
  test::TempDir dir;
  FixtureLeague league;
  league.Teams(1).RealTeams(32).RealTeam(31, "Seattle", "Seahawks");
  league.Player(1, 1, MakePlayer("Steve Largent", 4, 31))
      .Player(1, 2, MakePlayer("Art Monk", 5, 32))
      .Player(1, 3, MakePlayer("Jerry Rice", 6, 29));
  const fs::path data = league.Write(dir.path());
  std::ofstream(dir.path() / "week.csv") << "player,team,rec,rec_yds\n"
                                            "Steve Largent,Seahawks,6,91\n"
                                            "Art Monk,32,4,40\n"
                                            "Jerry Rice,City 29 Nick 29,9,140\n";
  const auto run = test::RunToolWith(
      {"import-week", dir.path().string(), (dir.path() / "week.csv").string(), "--apply"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Steve Largent, Seattle Seahawks (Team 1, place 1, WR): rec 6"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(test::ReadPlayerRecord(data, 1, 1).season.receivingYards, 91);
  EXPECT_EQ(test::ReadPlayerRecord(data, 1, 2).season.receivingYards, 40);
  EXPECT_EQ(test::ReadPlayerRecord(data, 1, 3).season.receivingYards, 140);
}

struct RefusalCase {
  const char* what;
  std::string line;  // the one line after the sample's header
  std::string said;
};

TEST(ImportWeek, RefusalsWriteNothing) {
  test::TempDir dir;
  const fs::path league = WriteDemo(dir.path() / "demo");
  std::string header = Split(Slurp(league / "week-sample.csv"), '\n')[0];
  header.pop_back();  // its CR
  const RefusalCase cases[] = {
      {"a name that matches nobody", "Nobody Atall,Redstone Rams,10",
       "Lines that match nobody (1):\n  line 2: Nobody Atall, Redstone Rams: no player of the "
       "league"},
      {"a real team that is no team", "Aaron Abbott,Nowhere Nine,10",
       "line 2: Aaron Abbott, Nowhere Nine: no such real team"},
      {"a line given twice", "Aaron Abbott,Redstone Rams,10\r\naaron abbott,14,12",
       "line 3: aaron abbott, 14: the same player as line 2"},
      {"a value that does not fit", "Aaron Abbott,Redstone Rams,40000",
       "line 2: Aaron Abbott, Redstone Rams: Season Pass Attempts Would Be 40194 (Statistics Are "
       "Kept From -32768 To 32767)"},
      {"a value that is no number", "Aaron Abbott,Redstone Rams,12x",
       "line 2: Aaron Abbott, Redstone Rams: not a number: pass_att \"12x\""},
  };
  const auto before = DataFiles(league / "DATA");
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path csv = dir.path() / "week.csv";
    std::ofstream(csv, std::ios::trunc) << header << "\r\n" << c.line << "\r\n";
    const auto run = Import(league, csv, {"--apply"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE((run.out + run.err).find(c.said), std::string::npos) << run.out << run.err;
    // The report on standard output, the refusal on standard error.
    EXPECT_EQ(run.err, "gridvane-tool: refused: nothing was written.\n") << run.out;
    EXPECT_EQ(DataFiles(league / "DATA"), before);
    EXPECT_FALSE(fs::exists(league / "DATA" / "imported.jnl"));
  }
  // An ambiguous name: two players of one name and real team.
  test::TempDir twin;
  FixtureLeague l;
  l.Teams(2)
      .RealTeams(3)
      .Player(1, 1, MakePlayer("Sam Same", 1, 2))
      .Player(2, 1, MakePlayer("Sam Same!", 1, 2));
  const fs::path data = l.Write(twin.path());
  std::ofstream(twin.path() / "w.csv") << "player,team,pass_att\nSam Same,City 2,5\n";
  const auto files = DataFiles(data);
  const auto run = test::RunToolWith(
      {"import-week", twin.path().string(), (twin.path() / "w.csv").string(), "--apply"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("line 2: Sam Same, City 2: 2 players (Team 1 place 1; Team 2 place 1)"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(DataFiles(data), files);
  // --skip-unmatched leaves the line out and enters the rest of the week.
  const auto skipped =
      test::RunToolWith({"import-week", twin.path().string(), (twin.path() / "w.csv").string(),
                         "--apply", "--skip-unmatched"});
  EXPECT_EQ(skipped.status, 0) << skipped.out;
  EXPECT_EQ(test::ReadPlayerRecord(data, 1, 1).season.passAttempts, 0);
}

TEST(ImportWeek, TheSameFileTwiceAndAHeldDraftAreRefused) {
  test::TempDir dir;
  const fs::path league = WriteDemo(dir.path() / "demo");
  ASSERT_EQ(Import(league, league / "week-sample.csv", {"--apply"}).status, 0);
  const auto after = DataFiles(league / "DATA");
  fs::copy_file(league / "week-sample.csv", dir.path() / "renamed.csv");
  for (const fs::path& again : {league / "week-sample.csv", dir.path() / "renamed.csv"}) {
    const auto run = Import(league, again, {"--apply"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("was entered already, on 09-01-2024 as week-sample.csv"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(DataFiles(league / "DATA"), after);
  }

  for (const std::string held : {"draft", "update"}) {
    SCOPED_TRACE(held);
    test::TempDir other;
    FixtureLeague l;
    l.Teams(2).RealTeams(3).Player(1, 1, MakePlayer("Joe Montana", 1, 2));
    l.LeagueInfo([&](TeamRecord& r) {
      if (held == "draft")
        r.standingPlace = 1.0f;
      else
        r.amountDue = "03 02 00";
    });
    const fs::path data = l.Write(other.path());
    std::ofstream(other.path() / "w.csv") << "player,team,pass_att\nJoe Montana,City 2,5\n";
    const auto files = DataFiles(data);
    const auto run = test::RunToolWith(
        {"import-week", other.path().string(), (other.path() / "w.csv").string(), "--apply"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(held == "draft" ? "Player Draft In Progress"
                                           : "a League Update is held before real team 2"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(DataFiles(data), files);
  }
}

// Starts the built tool on the league and, unless `delay` is none, kills it after that long;
// true when it was killed before it ended by itself.
bool RunAndKill(const fs::path& league, const fs::path& csv,
                std::optional<std::chrono::microseconds> delay) {
  const std::string tool = GV_BINARY_DIR "/gridvane-tool";
  std::vector<std::string> args{tool, "import-week", league.string(), csv.string(), "--apply"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  if (delay) {
    std::this_thread::sleep_for(*delay);
    ::kill(pid, SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status);
}

TEST(ImportWeek, AKillAtAnyMomentLeavesWholeRecordsAndARerunFinishesTheWeek) {
  test::TempDir dir;
  const fs::path pristine = WriteDemo(dir.path() / "pristine");
  const fs::path reference = dir.path() / "reference";
  fs::copy(pristine, reference, fs::copy_options::recursive);
  ASSERT_EQ(Import(reference, reference / "week-sample.csv", {"--apply"}).status, 0);
  const auto before = DataFiles(pristine / "DATA");
  const auto after = DataFiles(reference / "DATA");

  // How long a whole run takes, to spread the kills over it.
  const fs::path timing = dir.path() / "timing";
  fs::copy(pristine, timing, fs::copy_options::recursive);
  const auto start = std::chrono::steady_clock::now();
  RunAndKill(timing, timing / "week-sample.csv", std::nullopt);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  EXPECT_EQ(DataFiles(timing / "DATA"), after);

  std::mt19937 random(20240901);
  // Half the kills anywhere in the run, half in its last part, where the records are written.
  std::uniform_int_distribution<long> anywhere(0, whole.count());
  std::uniform_int_distribution<long> late(whole.count() * 6 / 10, whole.count());
  int killed = 0, halfway = 0;
  // Rounds until 60 kills have landed while the tool ran (a kill after its end is a round too).
  for (int round = 0; killed < 60 && round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path league = dir.path() / "kill";
    fs::remove_all(league);
    fs::copy(pristine, league, fs::copy_options::recursive);
    const long at = round % 2 ? late(random) : anywhere(random);
    killed += RunAndKill(league, league / "week-sample.csv", std::chrono::microseconds(at));

    // Each record wholly old or wholly new.
    bool changed = false, unchanged = false;
    for (const auto& [name, bytes] : DataFiles(league / "DATA")) {
      const std::string& old = before.at(name);
      const std::string& now = after.at(name);
      ASSERT_EQ(bytes.size(), old.size()) << name;
      const std::size_t length = name == "Mgmt.dat"       ? TeamRecord::kSize
                                 : name == "transact.dat" ? bytes.size()
                                                          : PlayerRecord::kSize;
      for (std::size_t at = 0; at < bytes.size(); at += length) {
        const std::string record = bytes.substr(at, length);
        const bool isOld = record == old.substr(at, length),
                   isNew = record == now.substr(at, length);
        ASSERT_TRUE(isOld || isNew) << name << " record " << at / length + 1 << " is neither";
        changed = changed || (isNew && !isOld);
        unchanged = unchanged || (isOld && !isNew);
      }
    }
    halfway += changed && unchanged;
    if (fs::exists(league / "DATA" / "import.jnl")) {
      const auto check = test::RunToolWith({"check", league.string()});
      EXPECT_NE(check.out.find("import.jnl: the import of week-sample.csv was interrupted"),
                std::string::npos)
          << check.out;
    }
    // The re-run finishes the week (or finds it done) without counting anyone twice.
    const auto rerun = Import(league, league / "week-sample.csv", {"--apply"});
    EXPECT_TRUE(rerun.status == 0 || rerun.err.find("entered already") != std::string::npos)
        << rerun.err;
    EXPECT_EQ(DataFiles(league / "DATA"), after);
    EXPECT_FALSE(fs::exists(league / "DATA" / "import.jnl"));
  }
  EXPECT_GE(killed, 60) << "kills that landed while the tool ran";
  std::cout << killed << " kills during the run, " << halfway << " with the week half written\n";
}

}  // namespace
}  // namespace gv

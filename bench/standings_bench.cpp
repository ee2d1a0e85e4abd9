// SPDX-License-Identifier: MIT
// The standings run and the newsletter on a full league: 15 teams of 30 players with statistics in
// every category, weekly payoffs confirmed, the category pauses skipped by the fake clock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "newsletter/news_letter.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "roster/transaction_log.h"
#include "session/session.h"
#include "stats/league_records.h"
#include "stats/standings.h"
#include "store/leader_flags.h"
#include "store/league_record.h"
#include "store/rating_table.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/flush_point_terminal.h"
#include "support/scripted_terminal.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr int kTeams = 15;
constexpr int kPlayers = 30;

// Answers every wait for a key with Enter (YES to the payoffs, then the winners window); a poll
// finds nothing waiting.
class EnterTerminal : public ScriptedTerminal {
 public:
  int ReadKey(int timeoutMs) override { return timeoutMs == 0 ? 0 : key::kEnter; }
};

StatSet Figures(int team, int place, int scale) {
  StatSet set;
  const int seed = team * 31 + place * 7;
  set.passAttempts = (seed % 9) * scale;
  set.passCompletions = (seed % 5) * scale;
  set.passYards = static_cast<float>((seed % 13) * 9 * scale);
  set.passTouchdowns = seed % 2;
  set.passInterceptions = seed % 3 == 0 ? 1 : 0;
  set.rushAttempts = (seed % 7) * scale;
  set.rushYards = (seed % 11) * 4 * scale;
  set.receptions = (seed % 6) * scale;
  set.receivingYards = (seed % 17) * 3 * scale;
  set.touchdowns = seed % 4 == 0 ? 1 : 0;
  set.fieldGoals = seed % 3;
  set.extraPoints = seed % 4;
  set.sacks = static_cast<float>(seed % 5) * 0.5f;
  set.defInterceptions = seed % 2;
  return set;
}

void WriteLeague(FileSystem& files) {
  LeaderFlagTable flags{};
  for (int n = 1; n <= kStatsCfgRecords; ++n) flags[static_cast<std::size_t>(n)] = 1;
  flags[kKickerSwitch] = -1;
  WriteLeaderFlags(files, "stats.cfg", flags);
  const auto table = StandardYardsTable();
  WriteYardsTable(files, "qbag.dta", table);

  RecordFile mgmt(files, "Mgmt.dat", TeamRecord::kSize);
  for (int t = 1; t <= kMgmtRecords; ++t) {
    TeamRecord team = FreeTeamRecord(0);
    if (t <= kTeams) team.teamName = "Bench Team " + std::to_string(t);
    if (t == kLeagueInfoRecord) team.teamName = "Bench League";
    WriteRecord(mgmt, t, team);
  }
  RecordFile records(files, kLeagueRecordFileName, LeagueRecord::kSize);
  for (int n = 1; n <= kLeagueRecordCount; ++n)
    records.Write(n, NewLeagueRecordBytes("RECORD " + std::to_string(n)));

  for (int t = 1; t <= kTeams; ++t) {
    CreateRosterFile(files, TeamFileName(t));
    RecordFile roster(files, TeamFileName(t), PlayerRecord::kSize);
    for (int place = 1; place <= kPlayers; ++place) {
      PlayerRecord p = NewRosterRecord(place);
      p.name = "Player " + std::to_string(place);
      p.position = place <= 13 ? place : kPositionReserve;
      p.season = Figures(t, place, 6);
      p.bench = Figures(t, place, 1);
      p.lastWeek = Figures(t + 1, place, 1);
      WriteRecord(roster, place, p);
    }
  }
}

// The session as start-up leaves it for the league written in `dir`, on the 15th of September.
void LoadLeague(Session& s, const std::filesystem::path& dir) {
  s.files.ChangeDirectory(s.files.ToDosPath(dir));
  ResetWindowStyles(s.ui);
  s.leaderFlags = ReadLeaderFlags(s.files, "stats.cfg");
  s.leaderFlags[kLeagueStandingsCategory] = 1;
  s.ratingTablePath = (dir / "qbag.dta").string();
  s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
  s.teamCount = kTeams;
  for (int t = 1; t <= kTeams; ++t)
    s.teamNames[static_cast<std::size_t>(t)] = "Bench Team " + std::to_string(t);
  s.currentDate = "09-15-1991";
  s.longDate = "Sunday, September 15,1991";
}

void BM_CalculateStandings(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("gv-bench-standings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    FileSystem files(dir);
    WriteLeague(files);
  }
  {
    EnterTerminal terminal;
    FakeClock clock("09-15-1991");
    Session s(terminal, clock);
    LoadLeague(s, dir);
    s.config.weeklyPay1 = 50;
    s.config.weeklyPay2 = 30;
    s.config.weeklyPay3 = 20;
    for (auto _ : state) CalculateStandings(s);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CalculateStandings)->Unit(benchmark::kMillisecond);

// The newsletter to its disk file after that standings run: the standings text, a week of 60
// transactions, every team's fees and winnings, the league records; the log is written again
// before each run, since a newsletter that went out deletes it.
void RunNewsLetter(benchmark::State& state, bool printer) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("gv-bench-news-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    FileSystem files(dir);
    WriteLeague(files);
  }
  {
    test::FlushPointTerminal terminal;
    FakeClock clock("09-15-1991");
    Session s(terminal, clock);
    if (printer) {
      Settings device;
      device.Set("printer.device", (dir / "lp0").string());
      s.printer = MakePrinter(device, dir);
    }
    LoadLeague(s, dir);
    CalculateStandings(s);
    std::vector<std::string> log{TransactionLogHeading()};
    for (int k = 1; k <= 60; ++k)
      log.push_back("Player " + std::to_string(k) + " released by Bench Team " +
                    std::to_string(k % kTeams + 1) + " 09-15-1991");
    for (auto _ : state) {
      if (printer) {
        std::ofstream(dir / "lp0", std::ios::trunc);
      }
      s.files.WriteTextFileAtomic(kTransactionLogName, log);
      for (const bool yes : {true, false}) {  // fees due: YES; notes: NO
        terminal.PushFlushPoint();
        if (!yes) terminal.PushKey(key::kRight);
        terminal.PushKey(key::kEnter);
      }
      if (printer) {
        terminal.PushKeys({key::kDown, key::kEnter, '1', '5', key::kEnter});  // 15 copies
        terminal.PushFlushPoint();
        terminal.PushKey(key::kEnter);  // no pause between them
      } else {
        terminal.PushKeys({key::kEnter, key::kEnter});  // "Disk File", then its note
      }
      NewsLetter(s);
    }
    const auto out = dir / (printer ? "lp0" : "news.prn");
    state.counters["bytes_out"] = static_cast<double>(std::filesystem::file_size(out));
  }
  std::filesystem::remove_all(dir);
}
void BM_NewsLetterToDisk(benchmark::State& state) { RunNewsLetter(state, false); }
BENCHMARK(BM_NewsLetterToDisk)->Unit(benchmark::kMillisecond);

// The same newsletter to a printer device, 15 copies.
void BM_NewsLetterFifteenCopiesToADevice(benchmark::State& state) { RunNewsLetter(state, true); }
BENCHMARK(BM_NewsLetterFifteenCopiesToADevice)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gv

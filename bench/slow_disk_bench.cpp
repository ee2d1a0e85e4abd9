// SPDX-License-Identifier: MIT
// The commands that write the league, on a plain disk and on a slow one where every sync takes
// 10 ms (an SD card, a USB stick, a network share): the time of each command from its first key
// to its last screen, and the syncs it made (counter "syncs"), on a 15-team league with its
// snapshots kept, as the main menu runs a command (the newest snapshot the league as the last
// run left it). The syncs are counted and slowed in the file layer's own calls.
//
//   build/bench/gridvane_bench --benchmark_filter=SlowDisk
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/files.h"
#include "roster/free_agent.h"
#include "roster/player_trades.h"
#include "season/end_season.h"
#include "session/session.h"
#include "shell/snapshot_keeper.h"
#include "shell/startup.h"
#include "shell/undo.h"
#include "stats/standings.h"
#include "stats/stat_update.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using namespace gv::key;
using test::FixtureLeague;
using test::MakePlayer;

constexpr int kTeams = 15;
constexpr int kPlayers = 12;

// The host's calls, every sync made to take `delayMs` longer, and counted.
class SlowSyncCalls : public FileCalls {
 public:
  explicit SlowSyncCalls(int delayMs) : delayMs_(delayMs) {}
  int Sync(int fd) override {
    ++syncs;
    if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
    return FileCalls::Sync(fd);
  }
  int syncs = 0;

 private:
  int delayMs_;
};

// A 15-team auction league with weekly payoffs, 12 players on each roster (the QB and reserves
// of real team 1 .. 3) with statistics; with `expired`, every contract has run out (the
// close-out releases them all without a question).
FixtureLeague League(bool expired) {
  FixtureLeague league;
  league.Teams(kTeams).DataDirectory("DATA").Config([](LeagueConfig& c) {
    c.leagueType = kAuctionLeague;
    c.signingFee = 25;
    c.tradeFee = 2.5f;
    c.weeklyPay1 = 50;
    c.weeklyPay2 = 30;
    c.weeklyPay3 = 20;
  });
  for (int t = 1; t <= kTeams; ++t)
    for (int p = 1; p <= kPlayers; ++p)
      league.Player(t, p, [t, p, expired](PlayerRecord& r) {
        r = MakePlayer("Player " + std::to_string(t) + "-" + std::to_string(p),
                       p == 1 ? 1 : kPositionReserve, 1 + p % 3);
        r.season.rushYards = static_cast<float>(10 * t + p);
        r.lastWeek.rushYards = static_cast<float>(t + p);
        r.season.receptions = p % 4;
        if (expired) r.contractExpires = 2000;
      });
  return league;
}

// The program as the main menu runs a command, on a fresh league.
struct Run {
  test::TempDir dir;
  test::FlushPointTerminal term;
  FakeClock clock{"10-14-2026"};
  Session s{term, clock};
  std::shared_ptr<SlowSyncCalls> calls;
  std::optional<SnapshotKeeper> keeper;

  Run(const FixtureLeague& league, int delayMs) : calls(std::make_shared<SlowSyncCalls>(delayMs)) {
    league.Write(dir.path());
    s.files.UseCalls(calls);
    test::Enter(s.files, dir.path());
    term.PushKey(' ');  // the title
    StartUp(s);
    keeper.emplace(s);
  }
  void Answer(bool yes, bool startsOnYes) {
    term.PushFlushPoint();
    if (yes != startsOnYes) term.PushKey(startsOnYes ? kRight : kLeft);
    term.PushKey(kEnter);
  }
  void Type(const std::string& text) {
    for (unsigned char c : text) term.PushKey(c);
  }
  void Command(const std::string& name, const std::function<void()>& operation) {
    keeper->BeginCommand(name);
    operation();
    keeper->EndCommand();
    s.selectedTeam = 0;
    s.CloseRoster();
  }
  void Sign() {
    Command("Sign Free Agent", [&] {
      s.selectedTeam = 1;
      s.OpenRoster(1);
      Type("Joe Example");
      term.PushKeys({kEnter});
      Type("10");
      term.PushKeys({kEnter});
      Answer(true, true);                       // Is Data Correct
      term.PushKeys({kEnter, kEnter, kEnter});  // real team 1, the first place, no statistics
      SignFreeAgent(s);
    });
  }
};

using Action = std::function<void(Run&)>;

void Measure(benchmark::State& state, bool expired, const Action& before, const Action& action) {
  const int delayMs = static_cast<int>(state.range(0));
  long syncs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>(League(expired), delayMs);
    // The league as the last run left it is the newest snapshot, as after any exit.
    run->keeper->AtExit();
    if (before) before(*run);
    run->calls->syncs = 0;
    state.ResumeTiming();
    action(*run);
    state.PauseTiming();
    syncs += run->calls->syncs;
    run.reset();
    state.ResumeTiming();
  }
  state.counters["syncs"] =
      benchmark::Counter(static_cast<double>(syncs), benchmark::Counter::kAvgIterations);
}

void BM_SlowDisk_Signing(benchmark::State& state) {
  Measure(state, false, nullptr, [](Run& r) { r.Sign(); });
}

void BM_SlowDisk_Trade(benchmark::State& state) {
  Measure(state, false, nullptr, [](Run& r) {
    r.Command("Trade Players", [&] {
      r.s.selectedTeam = 1;
      r.s.OpenRoster(1);
      r.term.PushKeys({kEnter, kDown, kEnter, kEsc});  // team 1 gives two players
      r.Answer(true, true);
      r.term.PushKeys({kDown, kEnter});  // the partner: team 2
      r.term.PushKeys({kEnter, kEsc});   // who gives his first
      r.Answer(true, true);
      r.Type("0");  // the partner's share of the fee
      r.term.PushKeys({kEnter});
      r.Answer(true, true);
      PlayerTrades(r.s);
    });
  });
}

void BM_SlowDisk_StandingsWithPayoff(benchmark::State& state) {
  Measure(state, false, nullptr, [](Run& r) {
    r.Command("Calculate League Standings", [&] {
      r.term.PushFlushPoint();
      r.term.PushKeys({kEnter, kEnter});  // YES to the payoff, then the winners window
      CalculateStandings(r.s);
    });
  });
}

void BM_SlowDisk_LeagueUpdateOfOneRealTeam(benchmark::State& state) {
  Measure(state, false, nullptr, [](Run& r) {
    r.Command("League Update", [&] {
      r.Answer(true, true);  // the incomplete rosters: continue
      // Real team 2: places 1, 4, 7 and 10 of every roster.
      for (int k = 0; k < 4 * kTeams; ++k) {
        // Rushing / Receiving Stats, rushing yards 385, confirm, finish.
        r.term.PushKeys(
            {kDown, kDown, kEnter, kEnter, kCtrlY, '3', '8', '5', kEnter, kEnter, kEnter, kEnter});
        r.Answer(true, true);
        r.term.PushKey(kEnter);
      }
      r.Answer(false, true);  // no second real team
      StatUpdate(r.s, 2);
    });
  });
}

void BM_SlowDisk_CloseOut(benchmark::State& state) {
  Measure(state, true, nullptr, [](Run& r) {
    r.Command("Close Out 2026 Season", [&] {
      r.Answer(true, false);  // the warning, opening on NO
      r.term.PushKey(' ');    // the last chance
      r.term.PushKey(' ');    // the prize fund's distribution
      r.term.PushFlushPoint();
      for (int t = 0; t < kTeams; ++t) r.term.PushKey(kEsc);  // every roster empty: no marking
      r.Answer(false, true);                                  // no printout of the released players
      EndSeason(r.s, r.s.currentYear);
    });
  });
}

void BM_SlowDisk_UndoOfASigning(benchmark::State& state) {
  Measure(
      state, false, [](Run& r) { r.Sign(); },
      [](Run& r) {
        r.Answer(true, false);
        r.term.PushKey(' ');
        UndoLastChange(r.s, r.keeper->Folders(), 50);
      });
}

// Argument: how long each sync takes beyond the disk's own time, in milliseconds.
#define GV_SLOW_DISK(name) \
  BENCHMARK(name)->Arg(0)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond)
GV_SLOW_DISK(BM_SlowDisk_Signing);
GV_SLOW_DISK(BM_SlowDisk_Trade);
GV_SLOW_DISK(BM_SlowDisk_StandingsWithPayoff);
GV_SLOW_DISK(BM_SlowDisk_LeagueUpdateOfOneRealTeam);
GV_SLOW_DISK(BM_SlowDisk_CloseOut);
GV_SLOW_DISK(BM_SlowDisk_UndoOfASigning);

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
// What the data safety costs the disk: every unit of the rollback journal syncs its journal
// once, each file it changed once and its directory a few times, however many records it
// writes; a command's snapshot adds the syncs of the files it copies.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "store/rollback_journal.h"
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

// Host calls that note every sync, grouped by the unit of the journal it falls in.
class CountingCalls : public FileCalls {
 public:
  struct Unit {
    std::map<std::string, int> syncs;  // by path relative to the data directory
  };

  // A unit runs from the journal's creation to the sync of its directory after its removal.
  int Open(const char* path, int flags, mode_t mode) override {
    const int fd = FileCalls::Open(path, flags, mode);
    if (fd >= 0) paths_[fd] = path;
    if (fd >= 0 && (flags & O_CREAT) != 0 && fs::path(path).filename() == kJournalName) {
      units.emplace_back();
      inUnit_ = true;
    }
    return fd;
  }
  int MakeTemporary(char* pattern) override {
    const int fd = FileCalls::MakeTemporary(pattern);
    // ".News.dat.AbC123" is synced for News.dat.
    const fs::path temp(pattern);
    const std::string name = temp.filename().string();
    if (fd >= 0) paths_[fd] = temp.parent_path() / name.substr(1, name.size() - 8);
    return fd;
  }
  int Sync(int fd) override {
    ++total;
    const fs::path path = fs::path(paths_[fd]).lexically_normal();
    if (path.string().find(".snapshots") != std::string::npos) {
      ++snapshot;
    } else if (inUnit_) {
      std::string name = path.lexically_relative(data).string();
      ++units.back().syncs[name];
      if (removed_ && name == ".") inUnit_ = removed_ = false;
    } else {
      ++outside;
    }
    return FileCalls::Sync(fd);
  }
  int Unlink(const char* path) override {
    if (fs::path(path).filename() == kJournalName) removed_ = true;
    return FileCalls::Unlink(path);
  }
  void Reset() {
    units.clear();
    total = snapshot = outside = 0;
  }

  fs::path data;
  std::vector<Unit> units;
  int total = 0;
  int snapshot = 0;  // syncs of the snapshot beside the league
  int outside = 0;   // syncs outside any unit and snapshot

 private:
  std::map<int, fs::path> paths_;
  bool inUnit_ = false;
  bool removed_ = false;
};

// A league started as the program starts it, with the keeper of snapshots around each command.
struct Program {
  test::TempDir dir;
  test::FlushPointTerminal term;
  FakeClock clock{"10-14-2026"};
  Session s{term, clock};
  fs::path data;
  std::shared_ptr<CountingCalls> calls = std::make_shared<CountingCalls>();
  std::optional<SnapshotKeeper> keeper;

  void Open(const FixtureLeague& league) {
    data = league.Write(dir.path());
    s.files.UseCalls(calls);
    test::Enter(s.files, dir.path());
    term.PushKey(' ');  // the title
    StartUp(s);
    calls->data = fs::canonical(data);
    keeper.emplace(s);
    calls->Reset();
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
    calls->Reset();
    keeper->BeginCommand(name);
    operation();
    keeper->EndCommand();
    s.selectedTeam = 0;
    s.CloseRoster();
    EXPECT_EQ(term.PendingKeys(), 0u) << term.ScreenText();
  }
};

// A unit syncs its journal once, every file it changed at most once, and the data directory at
// most three times (the new journal, the names that changed, the journal's removal).
void ExpectUnitBound(const CountingCalls& calls) {
  ASSERT_FALSE(calls.units.empty());
  for (const CountingCalls::Unit& unit : calls.units) {
    std::string listed;
    for (const auto& [name, count] : unit.syncs) listed += " " + name + " " + std::to_string(count);
    SCOPED_TRACE("the unit's syncs:" + listed);
    for (const auto& [name, count] : unit.syncs) {
      SCOPED_TRACE(name);
      if (name == kJournalName)
        EXPECT_EQ(count, 1);
      else if (name == ".")
        EXPECT_LE(count, 3);
      else
        EXPECT_EQ(count, 1);
    }
  }
}

int UnitSyncs(const CountingCalls& calls) {
  int n = 0;
  for (const CountingCalls::Unit& unit : calls.units)
    for (const auto& [name, count] : unit.syncs) n += count;
  return n;
}

// One line of the test's output per command, so that a run shows what each costs.
void Report(const std::string& command, const CountingCalls& calls) {
  std::cout << "[sync count] " << command << ": " << calls.units.size() << " units, "
            << UnitSyncs(calls) << " syncs in them, " << calls.snapshot << " of the snapshot, "
            << calls.outside << " elsewhere\n";
}

FixtureLeague FeeLeague(int players) {
  FixtureLeague league;
  league.Teams(3).DataDirectory("DATA").Config([](LeagueConfig& c) {
    c.leagueType = kAuctionLeague;
    c.signingFee = 25;
    c.tradeFee = 2.5f;
    c.weeklyPay1 = 50;
    c.weeklyPay2 = 30;
    c.weeklyPay3 = 20;
  });
  for (int t = 1; t <= 3; ++t)
    for (int p = 1; p <= players; ++p)
      league.Player(t, p, [t, p](PlayerRecord& r) {
        r = MakePlayer("Player " + std::to_string(t) + "-" + std::to_string(p),
                       p == 1 ? 1 : kPositionReserve, 1);
        r.season.rushYards = static_cast<float>(10 * t + p);
        r.lastWeek.rushYards = static_cast<float>(10 * t + p);
      });
  return league;
}

struct SyncCountTest : ::testing::Test, Program {};

TEST_F(SyncCountTest, ASigningATradeAndTheStandingsEachSyncAFewTimes) {
  Open(FeeLeague(3));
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
  Report("signing", *calls);
  ExpectUnitBound(*calls);
  EXPECT_EQ(calls->units.size(), 1u);
  EXPECT_LE(UnitSyncs(*calls),
            7);  // journal, Mgmt.dat, the roster, transact.dat, three of the directory

  Command("Trade Players", [&] {
    s.selectedTeam = 1;
    s.OpenRoster(1);
    term.PushKeys({kEnter, kDown, kEnter, kEsc});  // team 1 gives two players
    Answer(true, true);
    term.PushKeys({kDown, kEnter});  // the partner: team 2
    term.PushKeys({kEnter, kEsc});   // who gives his first
    Answer(true, true);
    Type("0");  // the partner's share of the fee
    term.PushKeys({kEnter});
    Answer(true, true);
    PlayerTrades(s);
  });
  Report("trade", *calls);
  ExpectUnitBound(*calls);
  EXPECT_EQ(calls->units.size(), 1u);
  EXPECT_LE(UnitSyncs(*calls), 8);  // two rosters

  Command("Calculate League Standings", [&] {
    term.PushFlushPoint();
    term.PushKeys({kEnter, kEnter});  // YES to the payoff, then the winners window
    CalculateStandings(s);
  });
  Report("standings with payoff", *calls);
  ExpectUnitBound(*calls);
  EXPECT_EQ(calls->units.size(), 2u);  // the standings run, the payoff
  EXPECT_LE(UnitSyncs(*calls), 14);
}

// A real team of the weekly update is one unit: its syncs are the same for one player of it
// on each roster as for ten.
TEST(SyncCount, ALeagueUpdateOfARealTeamSyncsAsOftenForTenPlayersAsForOne) {
  std::vector<int> syncs;
  for (const int players : {1, 10}) {
    SCOPED_TRACE(players);
    Program p;
    p.Open(FeeLeague(players));
    p.Command("League Update", [&] {
      p.Answer(true, true);  // the incomplete rosters: continue
      for (int k = 0; k < 3 * players; ++k) {
        // Rushing / Receiving Stats, rushing yards 385, confirm, finish.
        p.term.PushKeys(
            {kDown, kDown, kEnter, kEnter, kCtrlY, '3', '8', '5', kEnter, kEnter, kEnter, kEnter});
        p.Answer(true, true);
        p.term.PushKey(kEnter);
      }
      p.Answer(false, true);  // no second real team
      StatUpdate(p.s, 1);
    });
    Report("League Update, " + std::to_string(3 * players) + " players", *p.calls);
    ExpectUnitBound(*p.calls);
    syncs.push_back(UnitSyncs(*p.calls));
  }
  EXPECT_EQ(syncs[0], syncs[1]);
}

}  // namespace
}  // namespace gv

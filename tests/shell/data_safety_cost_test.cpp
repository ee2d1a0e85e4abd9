// SPDX-License-Identifier: MIT
// What the data safety costs: every unit of the rollback journal syncs its journal once, each
// file it changed once and its directory a few times, however many records it writes; a
// command's snapshot costs the same however many snapshots are kept, and keeping one still
// leaves the last change to undo.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "roster/charge_fee.h"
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

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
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

  void Open(const FixtureLeague& league, const std::string& keep = "50") {
    s.settings.Set("backup.keep", keep);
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
  EXPECT_EQ(calls->units.size(), 1u);  // the standings run with its payoff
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

// The calls that read or write (as /proc/self/io counts them) made by `work`; nothing when the
// kernel does not count them.
std::optional<long long> ReadWriteCalls(const std::function<void()>& work) {
  const auto now = []() -> std::optional<long long> {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0, total = 0;
    int found = 0;
    while (io >> key >> value)
      if (key == "syscr:" || key == "syscw:") {
        total += value;
        ++found;
      }
    if (found != 2) return std::nullopt;
    return total;
  };
  const std::optional<long long> before = now();
  work();
  const std::optional<long long> after = now();
  if (!before || !after) return std::nullopt;
  return *after - *before;
}

// A signing with 50 snapshots kept costs what it costs with one: no snapshot but the newest is
// read, and pruning removes the oldest alone.
TEST(SnapshotCost, ACommandCostsTheSameWithFiftySnapshotsKeptAsWithOne) {
  std::vector<long long> calls;
  for (const int kept : {1, 50}) {
    SCOPED_TRACE(kept);
    Program p;
    p.Open(FeeLeague(3), std::to_string(kept));
    for (int k = 1; k < kept; ++k)
      TakeSnapshot(*p.calls, p.keeper->Folders(), {"10-13-2026", "20:00", "before", "earlier", 0});
    const auto sign = [&](const std::string& name) {
      p.Command("Sign Free Agent", [&] {
        p.s.selectedTeam = 1;
        p.s.OpenRoster(1);
        p.Type(name);
        p.term.PushKeys({kEnter});
        p.Type("10");
        p.term.PushKeys({kEnter});
        p.Answer(true, true);
        p.term.PushKeys({kEnter, kEnter, kEnter});
        SignFreeAgent(p.s);
      });
    };
    sign("Joe Example");
    ASSERT_EQ(ListSnapshots(p.keeper->Folders()).size(), static_cast<std::size_t>(kept));
    const std::optional<long long> n = ReadWriteCalls([&] { sign("Jim Example"); });
    if (!n) GTEST_SKIP() << "the kernel counts no calls in /proc/self/io";
    ASSERT_EQ(ListSnapshots(p.keeper->Folders()).size(), static_cast<std::size_t>(kept));
    std::cout << "[snapshot cost] a signing with " << kept << " snapshots kept: " << *n
              << " reads and writes\n";
    calls.push_back(*n);
  }
  EXPECT_LE(static_cast<double>(calls[1]), 1.2 * static_cast<double>(calls[0]));
}

// With backup.keep = 1 a command that changes nothing leaves the one snapshot there is, so the
// last change can still be undone.
TEST(SnapshotCost, KeepingOneSnapshotAChangeOfNothingLeavesTheUndo) {
  Program p;
  p.Open(FeeLeague(3), "1");
  p.Command("Team Fee", [&] { ChargeTeamFee(p.s, 3, 12.5); });
  const std::string charged = Slurp(p.data / "Mgmt.dat");
  p.Command("League Editor", [&] {
    // A unit that writes every team record back as it was.
    RollbackJournal unit(p.s.files, "change of names", "League Editor: names of Team 1");
    for (int t = 1; t <= 3; ++t) {
      const std::vector<std::uint8_t> record = p.s.Mgmt().Read(t);
      p.s.Mgmt().Write(t, record);
    }
    unit.Commit();
  });
  EXPECT_EQ(Slurp(p.data / "Mgmt.dat"), charged);
  ASSERT_EQ(ListSnapshots(p.keeper->Folders()).size(), 1u);
  p.Answer(true, false);
  p.term.PushKey(' ');
  UndoLastChange(p.s, p.keeper->Folders(), 1);
  EXPECT_NE(p.term.ScreenText().find("The League Is Back As It Was Before"), std::string::npos)
      << p.term.ScreenText();
  EXPECT_NE(Slurp(p.data / "Mgmt.dat"), charged);
}

}  // namespace
}  // namespace gv

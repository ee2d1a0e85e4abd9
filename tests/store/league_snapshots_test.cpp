// SPDX-License-Identifier: MIT
#include "store/league_snapshots.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "store/rollback_journal.h"
#include "support/faulty_file_calls.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Takes snapshots of a small league, changes the league, and checks what the snapshots list,
// share, restore and survive. A snapshot is a numbered folder beside the data folder, with the
// files under start/ and data/ and a snapshot.txt that describes it. The tests compare whole trees
// as maps from relative path to content, so a missing, extra or altered file makes them differ.
// Changes go through one shared FaultyFileCalls, which counts them and can fail or stop them, so
// it is Reset before a test counts, fills the disk or sets a stop.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rewrites an existing file in place and keeps its inode. A snapshot file that was a hard link to
// the league's file would therefore change along with it, which the tests rely on to tell copies
// from links.
void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every regular file below `dir`, by relative path.
Files Tree(const fs::path& dir) {
  Files files;
  // recursive_directory_iterator throws on a missing folder; an empty map lets such a folder
  // compare like an empty one.
  if (!fs::exists(dir)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), dir).string()] = Slurp(entry.path());
  return files;
}

// Two names with the same inode on one file system are one file, which is how the tests recognise
// a hard link. A path that cannot be examined gives 0, so equal results mean a link only when both
// files exist.
ino_t Inode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A small league: start files in the start directory, the data files in DATA below it, and
// beside them files that are not the league's.
struct LeagueSnapshotsTest : ::testing::Test {
  // Must stay declared before league, whose initialiser calls dir.path(); members are built in the
  // order of declaration.
  test::TempDir dir;
  LeagueFolders league{dir.path(), dir.path() / "DATA"};
  // Shared because the FileSystem objects made in the restore tests hold the same calls, so their
  // changes are counted and stopped too.
  std::shared_ptr<test::FaultyFileCalls> calls = std::make_shared<test::FaultyFileCalls>();

  LeagueSnapshotsTest() {
    // Has to come before the Put calls, as opening a stream does not create folders.
    fs::create_directories(league.data);
    Put(league.start / "gvn.cfg", std::string(60, 'c'));
    Put(league.start / "talent.dat", "talent");
    Put(league.start / "gvn.hlp", "help");
    Put(league.start / "gridvane.ini", "printer.command = lp");
    Put(league.start / "notes.txt", "the commissioner's own notes");
    Put(league.data / "Mgmt.dat", std::string(200, 'm'));
    Put(league.data / "team1.dat", std::string(300, '1'));
    Put(league.data / "team2.dat", std::string(300, '2'));
    Put(league.data / "transact.dat", "TRANSACTIONS\r\n");
    // The printout, the work file and the lock lie in the data folder among the league's files,
    // yet no snapshot may hold them.
    Put(league.data / "news.prn", "printed");
    Put(league.data / "sort.tmp", "work");
    Put(league.data / "gridvane.lck", "gridvane process 1");
  }
  SnapshotStamp Before(const std::string& label) {
    // The date and time are fixed, so folder names can be predicted and snapshots in one test
    // differ by serial alone.
    return {"10-14-2026", "21:05", std::string(kSnapshotBefore), label, 0};
  }
  // The league's own files, by the names a snapshot gives them.
  Files LeagueNow() const {
    Files files;
    for (const auto& [name, path] : LeagueFiles(league)) files[name] = Slurp(path);
    return files;
  }
};

TEST_F(LeagueSnapshotsTest, ASnapshotHoldsTheLeaguesFilesAndSaysWhatFollowed) {
  const Snapshot taken =
      TakeSnapshot(*calls, league, Before("Trade Players: Amber Aces <-> Blue Bisons"));
  // The name is the serial padded to six digits, the date turned from 10-14-2026 into 20261014,
  // and the time without its colon.
  EXPECT_EQ(taken.folder, dir.path() / "DATA.snapshots" / "000001-20261014-2105");
  const Files kept = Tree(taken.folder);
  EXPECT_EQ(kept, (Files{{"start/gvn.cfg", std::string(60, 'c')},
                         {"start/talent.dat", "talent"},
                         {"start/gvn.hlp", "help"},
                         {"data/Mgmt.dat", std::string(200, 'm')},
                         {"data/team1.dat", std::string(300, '1')},
                         {"data/team2.dat", std::string(300, '2')},
                         {"data/transact.dat", "TRANSACTIONS\r\n"},
                         {"snapshot.txt",
                          "date 10-14-2026\ntime 21:05\nkind before\nlabel Trade Players: Amber "
                          "Aces <-> Blue Bisons\n"}}));
  const std::vector<Snapshot> list = ListSnapshots(league);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].serial, 1);
  EXPECT_EQ(list[0].Description(), "before Trade Players: Amber Aces <-> Blue Bisons");
  EXPECT_EQ(list[0].stamp.date, "10-14-2026");
  EXPECT_EQ(list[0].stamp.time, "21:05");
  // Stays empty until RecordAfter is called for this snapshot.
  EXPECT_FALSE(list[0].after.has_value());
  EXPECT_TRUE(SameAsLeague(league, list[0]));
}

// Only the files that changed since the newest snapshot take room: the others are second
// names of that snapshot's files.
TEST_F(LeagueSnapshotsTest, UnchangedFilesAreLinkedAndChangedOnesCopied) {
  const Snapshot first = TakeSnapshot(*calls, league, Before("one"));
  // Still 300 bytes long, so comparing sizes would not reveal the change and would link the old
  // content.
  Put(league.data / "team1.dat", std::string(300, 'x'));
  const Snapshot second = TakeSnapshot(*calls, league, Before("two"));
  EXPECT_EQ(Inode(first.folder / "data/team2.dat"), Inode(second.folder / "data/team2.dat"));
  EXPECT_EQ(Inode(first.folder / "start/gvn.cfg"), Inode(second.folder / "start/gvn.cfg"));
  EXPECT_NE(Inode(first.folder / "data/team1.dat"), Inode(second.folder / "data/team1.dat"));
  EXPECT_EQ(Slurp(first.folder / "data/team1.dat"), std::string(300, '1'));
  EXPECT_EQ(Slurp(second.folder / "data/team1.dat"), std::string(300, 'x'));
}

TEST_F(LeagueSnapshotsTest, TheSnapshotBeyondTheNumberKeptRemovesTheOldest) {
  // Pruning runs after each snapshot but has something to remove only in the last round, when the
  // 51st exceeds the 50 kept. Serial 1 then goes and the others keep their numbers.
  for (int k = 1; k <= 51; ++k) {
    Put(league.data / "team1.dat", std::to_string(k));
    TakeSnapshot(*calls, league, Before("change " + std::to_string(k)));
    PruneSnapshots(*calls, league, kDefaultSnapshotsKept);
  }
  const std::vector<Snapshot> list = ListSnapshots(league);
  ASSERT_EQ(list.size(), 50u);
  EXPECT_EQ(list.front().serial, 2);
  EXPECT_EQ(list.front().stamp.label, "change 2");
  EXPECT_EQ(list.back().serial, 51);
  // Files the removed snapshot shared with the next one stay with that one.
  EXPECT_EQ(Slurp(list.front().folder / "data/Mgmt.dat"), std::string(200, 'm'));
  // Counts the entries on disk, so a leftover folder that ListSnapshots does not report is noticed
  // as well.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(SnapshotsFolder(league)), fs::directory_iterator()), 50);
}

// A restore gives back every league file byte for byte, removes the league files the snapshot
// did not hold, and leaves alone what is not the league's.
TEST_F(LeagueSnapshotsTest, ARestoreGivesBackTheLeagueAsItWas) {
  const Files before = LeagueNow();
  const Snapshot taken = TakeSnapshot(*calls, league, Before("Sign Free Agent: Joe to Team 1"));
  // The changes from here on cover the cases a restore meets: a file rewritten in either folder,
  // one added, one deleted, and one that is not the league's.
  Put(league.data / "team1.dat", std::string(300, 'j'));
  Put(league.data / "Draft.Dat", "draft");
  Put(league.start / "gvn.cfg", std::string(60, 'e'));
  fs::remove(league.data / "transact.dat");
  Put(league.data / "news.prn", "printed again");
  FileSystem files(league.data, calls);
  RestoreSnapshot(files, league, taken, "Undo: Sign Free Agent: Joe to Team 1");
  EXPECT_EQ(LeagueNow(), before);
  EXPECT_FALSE(fs::exists(league.data / "Draft.Dat"));
  // The journal belongs to a restore in progress and must be gone when it has finished.
  EXPECT_FALSE(fs::exists(league.data / kJournalName));
  EXPECT_EQ(Slurp(league.data / "news.prn"), "printed again");
  EXPECT_EQ(Slurp(league.start / "notes.txt"), "the commissioner's own notes");
  EXPECT_EQ(Slurp(league.start / "gridvane.ini"), "printer.command = lp");

  // The league's files are its own again: a record written in place does not reach the snapshot.
  std::fstream(league.data / "team2.dat", std::ios::in | std::ios::out | std::ios::binary)
      .write("Z", 1);
  // The write above opened team2.dat without truncating it, so it kept its inode. Had the restore
  // linked the file, the "Z" would now be in the snapshot too.
  EXPECT_EQ(Slurp(taken.folder / "data/team2.dat"), std::string(300, '2'));
}

TEST_F(LeagueSnapshotsTest, WhatAnOperationLeftIsRecordedAndComparedByItsFingerprint) {
  const Snapshot taken = TakeSnapshot(*calls, league, Before("fee"));
  Put(league.data / "Mgmt.dat", std::string(200, 'n'));
  RecordAfter(*calls, league, taken);
  // Listed again because RecordAfter takes the snapshot as a constant and records the fingerprint
  // on disk; `taken` does not show it.
  const Snapshot listed = ListSnapshots(league).back();
  ASSERT_TRUE(listed.after.has_value());
  EXPECT_EQ(*listed.after, LeagueFingerprint(league));
  Put(league.data / "Mgmt.dat", std::string(200, 'o'));
  EXPECT_NE(*listed.after, LeagueFingerprint(league));
  // The snapshot still holds the state before the operation, with 'm' in Mgmt.dat, so it matches
  // neither the recorded result nor the league now.
  EXPECT_FALSE(SameAsLeague(league, listed));
}

TEST_F(LeagueSnapshotsTest, ASnapshotIsFoundByItsSerialOrItsName) {
  TakeSnapshot(*calls, league, Before("one"));
  const Snapshot second = TakeSnapshot(*calls, league, Before("two"));
  for (const std::string name : {"2", "000002", "000002-20261014-2105"}) {
    const std::optional<Snapshot> found = FindSnapshot(league, name);
    ASSERT_TRUE(found.has_value()) << name;
    EXPECT_EQ(found->folder, second.folder) << name;
  }
  // "../DATA" leads to a folder that exists but is no snapshot, and "000002-x" has a valid serial
  // with the wrong rest: a name must match in full.
  for (const std::string name : {"3", "", "../DATA", "000002-x"})
    EXPECT_FALSE(FindSnapshot(league, name).has_value()) << name;
}

TEST_F(LeagueSnapshotsTest, AFailedSnapshotLeavesNoneBehind) {
  TakeSnapshot(*calls, league, Before("one"));
  // Gives the second snapshot a file to copy, not just files to link.
  Put(league.data / "team1.dat", "changed");
  calls->Reset();
  calls->FillDisk(1);
  EXPECT_THROW(TakeSnapshot(*calls, league, Before("two")), FatalError);
  EXPECT_EQ(ListSnapshots(league).size(), 1u);
  // The list alone could hide a half-made folder, so the entries on disk are counted too.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(SnapshotsFolder(league)), fs::directory_iterator()), 1);
}

// A file of the data directory that is none of the league's (the commissioner's notes.dat) is
// neither kept nor put back nor removed: a restore's journal names only the league's own files.
TEST_F(LeagueSnapshotsTest, AFileOfAnotherNameIsLeftToItsOwner) {
  Put(league.data / "notes.dat", "the commissioner's own");
  const Snapshot taken = TakeSnapshot(*calls, league, Before("one"));
  EXPECT_FALSE(fs::exists(taken.folder / "data" / "notes.dat"));
  Put(league.data / "team1.dat", "changed");
  Put(league.data / "notes.dat", "changed too");
  FileSystem files(league.data);
  RestoreSnapshot(files, league, taken, "Undo: one");
  EXPECT_EQ(Slurp(league.data / "team1.dat"), std::string(300, '1'));
  EXPECT_EQ(Slurp(league.data / "notes.dat"), "changed too");
}

// The snapshots folder lies beside the data directory, where others may write: a hidden
// "leftover" planted as a link to a directory outside, and a link where the fingerprint's
// temporary goes, are removed as links; nothing is written or removed through them.
TEST_F(LeagueSnapshotsTest, LinksPlantedInTheSnapshotsFolderAreNotFollowed) {
  const test::TempDir outside;
  Put(outside.path() / "victim.dat", "the commissioner's own");
  const Snapshot first = TakeSnapshot(*calls, league, Before("one"));
  fs::create_symlink(outside.path(), SnapshotsFolder(league) / ".new-2");
  fs::create_symlink(outside.path() / "victim.dat", first.folder / ".after.txt.new");
  RecordAfter(*calls, league, first);
  TakeSnapshot(*calls, league, Before("two"));
  EXPECT_EQ(Slurp(outside.path() / "victim.dat"), "the commissioner's own");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::is_symlink(SnapshotsFolder(league) / ".new-2"));
  EXPECT_EQ(ListSnapshots(league).size(), 2u);
}

// The program stopped (killed) before each change a snapshot or a restore makes, in a child
// process. Afterwards the snapshots listed are the old ones or the old ones and the new one,
// each whole; the league, once the next start-up has rolled back what was left, is as it was
// or as restored; and the next snapshot can be taken and clears what the stop left.
struct StoppedSnapshot : LeagueSnapshotsTest {
  // Runs `operation` in a child that ends before change k; false when the child got through.
  bool StopBefore(int k, const std::function<void()>& operation) {
    // fork copies unwritten stdio buffers, so they are emptied first to keep output from appearing
    // twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      // The child works on its own copy of `calls`, so neither this Reset nor the hook below
      // reaches the parent; the files on disk are shared. Reset comes first so that change numbers
      // start afresh for the operation.
      calls->Reset();
      calls->BeforeChange = [k](int change) {
        // _exit runs no destructors and unwinds nothing, so no clean-up code gets a chance, as
        // with a killed process. It also keeps the child from deleting the temporary directory the
        // parent still uses.
        if (change == k) ::_exit(9);
      };
      try {
        operation();
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 9 is the planned stop. An operation that finished (0), threw (1) or died by a signal
    // counts as no stop, and the caller's final comparison of stops with changes then fails.
    return WIFEXITED(status) && WEXITSTATUS(status) == 9;
  }
  // Runs the operation for real in this process, so callers must put the files back before they
  // try the stops.
  int ChangesOf(const std::function<void()>& operation) {
    calls->Reset();
    operation();
    return calls->Changes();
  }
};

TEST_F(StoppedSnapshot, AStopDuringASnapshotLeavesTheSnapshotsUsable) {
  const Snapshot first = TakeSnapshot(*calls, league, Before("one"));
  Put(league.data / "team1.dat", "changed");
  const Files league0 = LeagueNow();
  const Files first0 = Tree(first.folder);
  const test::TempDir copy;
  // Saved before ChangesOf takes the second snapshot, so that each round can start with the first
  // one alone.
  fs::copy(dir.path(), copy.path(), fs::copy_options::recursive);
  const auto take = [&] { TakeSnapshot(*calls, league, Before("two")); };
  const int changes = ChangesOf(take);
  // Guards the loop below, which would check nothing if no changes were counted.
  ASSERT_GT(changes, 5);
  int stops = 0;
  for (int k = 1; k <= changes; ++k) {
    // Putting back the snapshots folder is enough, since taking a snapshot must not alter the
    // league; the LeagueNow comparison below confirms that.
    fs::remove_all(SnapshotsFolder(league));
    fs::copy(copy.path() / "DATA.snapshots", SnapshotsFolder(league), fs::copy_options::recursive);
    if (!StopBefore(k, take)) continue;
    ++stops;
    const std::vector<Snapshot> list = ListSnapshots(league);
    ASSERT_GE(list.size(), 1u) << k;
    // One snapshot means the stop came before the new one counted, two that it came after; in that
    // case the new one must be complete.
    ASSERT_LE(list.size(), 2u) << k;
    EXPECT_EQ(Tree(list[0].folder), first0) << k;
    if (list.size() == 2) {
      EXPECT_TRUE(SameAsLeague(league, list[1])) << k;
    }
    EXPECT_EQ(LeagueNow(), league0) << k;
    const Snapshot next = TakeSnapshot(*calls, league, Before("three"));
    EXPECT_TRUE(SameAsLeague(league, next)) << k;
    // Names with a leading dot are unfinished work, which the snapshot just taken must have
    // cleared away.
    for (const auto& entry : fs::directory_iterator(SnapshotsFolder(league)))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << k << " " << entry.path();
  }
  EXPECT_EQ(stops, changes);
  RecordProperty("crash_points", stops);
}

TEST_F(StoppedSnapshot, AStopDuringARestoreIsRolledBackByTheNextStart) {
  const Snapshot taken = TakeSnapshot(*calls, league, Before("one"));
  const Files restored = LeagueNow();
  Put(league.data / "team1.dat", std::string(300, 'j'));
  Put(league.data / "Draft.Dat", "draft");
  Put(league.start / "gvn.cfg", std::string(60, 'e'));
  const Files league0 = LeagueNow();
  const test::TempDir copy;
  fs::copy(dir.path(), copy.path(), fs::copy_options::recursive);
  const auto reset = [&] {
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    fs::copy(copy.path(), dir.path(), fs::copy_options::recursive);
  };
  const auto restore = [&] {
    FileSystem files(league.data, calls);
    RestoreSnapshot(files, league, taken, "Undo: one");
  };
  const int changes = ChangesOf(restore);
  ASSERT_GT(changes, 5);
  int stops = 0;
  for (int k = 1; k <= changes; ++k) {
    reset();
    if (!StopBefore(k, restore)) continue;
    ++stops;
    FileSystem files(league.data);
    RollBackUnfinished(files, league.start);
    files.DeleteLeftoverTemporaries(".");
    const Files now = LeagueNow();
    EXPECT_TRUE(now == league0 || now == restored) << "stopped before change " << k;
    EXPECT_TRUE(SameAsLeague(league, taken) == (now == restored)) << k;
    EXPECT_EQ(Tree(taken.folder).size(), 8u) << k;
  }
  EXPECT_EQ(stops, changes);
  RecordProperty("crash_points", stops);
}

}  // namespace
}  // namespace gv

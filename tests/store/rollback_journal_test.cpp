// SPDX-License-Identifier: MIT
// The rollback journal: a unit of work is whole or not at all, whatever moment the program is
// stopped at.
#include "store/rollback_journal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/files.h"
#include "store/record_file.h"
#include "support/faulty_file_calls.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

void Put(const fs::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary) << content;
}

std::vector<std::uint8_t> Record(char fill) { return std::vector<std::uint8_t>(4, fill); }

struct RollbackJournalTest : ::testing::Test {
  test::TempDir dir;

  void WriteLeague() {
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    Put(dir.path() / "Mgmt.dat", "AAAABBBBCCCC");
    Put(dir.path() / "transact.dat", "heading\r\n");
    Put(dir.path() / "team2.dat", "two");
    Put(dir.path() / "team3.dat", "three");
  }
  // Every kind of change a unit makes: records rewritten and added, a line appended, a new
  // record file, a file copied over another, a file deleted, a whole file written.
  static void Unit(FileSystem& files, bool commit) {
    RollbackJournal unit(files, "trade");
    RecordFile mgmt(files, "Mgmt.dat", 4);
    mgmt.Write(2, Record('X'));
    mgmt.Write(4, Record('D'));
    mgmt.Write(2, Record('Y'));
    files.AppendTextLine("transact.dat", "A traded by T to U");
    RecordFile traded(files, "traded1.tmp", 4);
    traded.Write(1, Record('T'));
    files.CopyFile("team3.dat", "team2.dat");
    files.DeleteFile("team3.dat");
    const std::vector<std::string> news{"standings"};
    files.WriteTextFileAtomic("News.dat", news);
    if (commit) unit.Commit();
  }
  Files Snapshot() const {
    Files files;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                 std::istreambuf_iterator<char>()};
    }
    return files;
  }
};

TEST_F(RollbackJournalTest, ACommittedUnitStandsAndLeavesNoJournal) {
  WriteLeague();
  FileSystem files(dir.path());
  Unit(files, true);
  const Files after = Snapshot();
  EXPECT_EQ(after.at("Mgmt.dat"), "AAAAYYYYCCCCDDDD");
  EXPECT_EQ(after.at("transact.dat"), "heading\r\nA traded by T to U\r\n");
  EXPECT_EQ(after.at("team2.dat"), "three");
  EXPECT_EQ(after.count("team3.dat"), 0u);
  EXPECT_EQ(after.count(std::string(kJournalName)), 0u);
  EXPECT_FALSE(RollBackUnfinished(files));
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(RollbackJournalTest, AUnitLeftWithoutCommitIsUndoneAtOnce) {
  WriteLeague();
  const Files before = Snapshot();
  FileSystem files(dir.path());
  Unit(files, false);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(files.Watcher(), nullptr);
}

TEST_F(RollbackJournalTest, AUnitInsideAnotherIsPartOfIt) {
  WriteLeague();
  const Files before = Snapshot();
  FileSystem files(dir.path());
  {
    RollbackJournal outer(files, "close-out");
    Unit(files, true);  // its commit is the outer unit's to make
  }
  EXPECT_EQ(Snapshot(), before);
}

// The program stopped (killed) before each of the unit's changes, the journal's own included:
// the next start-up's rollback (and its removal of half-written temporary files) leaves the
// league as it was before the unit or as the unit left it, and says which unit it undid.
TEST_F(RollbackJournalTest, AStopBeforeAnyChangeIsUndoneByTheNextStartUp) {
  WriteLeague();
  const Files before = Snapshot();
  int changes = 0;
  {
    auto calls = std::make_shared<test::FaultyFileCalls>();
    FileSystem files(dir.path(), calls);
    Unit(files, true);
    changes = calls->Changes();
  }
  const Files after = Snapshot();
  ASSERT_GT(changes, 10);
  for (int k = 1; k <= changes + 1; ++k) {
    SCOPED_TRACE(k);
    WriteLeague();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto calls = std::make_shared<test::FaultyFileCalls>();
      calls->BeforeChange = [k](int change) {
        if (change == k) ::_exit(0);
      };
      FileSystem files(dir.path(), calls);
      Unit(files, true);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    FileSystem files(dir.path());
    const bool journalLeft = fs::exists(dir.path() / kJournalName);
    const std::optional<std::string> undone = RollBackUnfinished(files);
    if (undone) {
      EXPECT_EQ(*undone, "trade");
    }
    files.DeleteLeftoverTemporaries(".");
    Files now = Snapshot();
    now.erase("traded1.tmp");  // a work file, deleted at the exit in any case
    Files whole = after;
    whole.erase("traded1.tmp");
    EXPECT_TRUE(now == before || now == whole) << ::testing::PrintToString(now);
    EXPECT_EQ(now == before, journalLeft || k == 1);
    EXPECT_FALSE(fs::exists(dir.path() / kJournalName));
  }
}

// The calls of a unit in order, each with the path it concerns (a temporary file stands for
// the file it replaces), to judge what a power cut at any moment could leave: a change reaches
// the disk only as far as a sync after it made it.
class OrderCalls : public FileCalls {
 public:
  struct Call {
    char kind;  // 'w' write, 's' sync, 'n' a name made, changed or removed
    fs::path path;
  };
  int Open(const char* path, int flags, mode_t mode) override {
    const bool made = (flags & O_CREAT) != 0 && !fs::exists(path);
    const int fd = FileCalls::Open(path, flags, mode);
    if (fd >= 0) paths_[fd] = path;
    if (fd >= 0 && made) Note('n', path);
    return fd;
  }
  int MakeTemporary(char* pattern) override {
    const int fd = FileCalls::MakeTemporary(pattern);
    const fs::path temp(pattern);
    const std::string name = temp.filename().string();
    if (fd >= 0) paths_[fd] = temp.parent_path() / name.substr(1, name.size() - 8);
    return fd;
  }
  ssize_t Write(int fd, const void* data, std::size_t size, off_t offset) override {
    Note('w', paths_[fd]);
    return FileCalls::Write(fd, data, size, offset);
  }
  int Truncate(int fd, off_t length) override {
    Note('w', paths_[fd]);
    return FileCalls::Truncate(fd, length);
  }
  int Allocate(int fd, off_t offset, off_t length) override {
    Note('w', paths_[fd]);
    return FileCalls::Allocate(fd, offset, length);
  }
  int Sync(int fd) override {
    Note('s', paths_[fd]);
    return FileCalls::Sync(fd);
  }
  int Rename(const char* from, const char* to) override {
    Note('n', to);
    return FileCalls::Rename(from, to);
  }
  int Unlink(const char* path) override {
    Note('n', path);
    return FileCalls::Unlink(path);
  }
  std::vector<Call> calls;

 private:
  void Note(char kind, const fs::path& path) {
    calls.push_back({kind, fs::path(path).lexically_normal()});
  }
  std::map<int, fs::path> paths_;
};

// The order a power cut needs: the journal and its name are synced before the first change of
// a league file; every changed file and every changed name is synced before the journal goes;
// and the journal's removal is synced. The journal is synced once for the changes it holds back,
// and once more before the one new record file the unit creates at once; its directory three
// times at most, however many records the unit writes.
TEST_F(RollbackJournalTest, TheSyncsComeInTheOrderAPowerCutNeeds) {
  WriteLeague();
  auto calls = std::make_shared<OrderCalls>();
  {
    FileSystem files(dir.path(), calls);
    Unit(files, true);
  }
  const fs::path journal = (dir.path() / kJournalName).lexically_normal();
  const fs::path directory = dir.path().lexically_normal();
  bool journalWritten = false, journalNamed = false;  // since the journal's last syncs
  std::set<fs::path> unsynced;                        // league files changed since their last sync
  bool namesUnsynced = false;
  bool removed = false;
  int journalSyncs = 0, directorySyncs = 0;
  for (const OrderCalls::Call& c : calls->calls) {
    const bool isJournal = c.path == journal;
    const bool isDirectory = c.path == directory;
    if (c.kind == 's') {
      if (isJournal) {
        ++journalSyncs;
        journalWritten = false;
      } else if (isDirectory) {
        ++directorySyncs;
        journalNamed = false;
        namesUnsynced = false;
        removed = false;
      } else {
        unsynced.erase(c.path);
      }
      continue;
    }
    if (isJournal) {
      if (c.kind == 'w') journalWritten = true;
      if (c.kind == 'n' && journalSyncs == 0) journalNamed = true;
      if (c.kind == 'n' && journalSyncs > 0) {
        EXPECT_TRUE(unsynced.empty())
            << "the journal removed before " << unsynced.begin()->string() << " was synced";
        EXPECT_FALSE(namesUnsynced) << "the journal removed before the names were synced";
        removed = true;
      }
      continue;
    }
    if (c.path.filename().string().ends_with(".tmp")) continue;  // work files need no journal
    EXPECT_TRUE(journalSyncs > 0 && !journalWritten && !journalNamed)
        << c.kind << " " << c.path << " before the journal was synced";
    if (c.kind == 'w') unsynced.insert(c.path);
    if (c.kind == 'n') namesUnsynced = true;
  }
  EXPECT_FALSE(removed) << "the journal's removal was not synced";
  EXPECT_EQ(journalSyncs, 2);
  EXPECT_LE(directorySyncs, 3);
}

}  // namespace
}  // namespace gv

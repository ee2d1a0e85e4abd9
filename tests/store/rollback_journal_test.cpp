// The rollback journal: a unit of work is whole or not at all, whatever moment the program is
// stopped at.
#include "store/rollback_journal.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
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

}  // namespace
}  // namespace gv

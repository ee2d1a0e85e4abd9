// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Checks DOS-style paths and drives laid over two temporary directories, with C: current at the
// start and D: mapped to the second directory. Each file system object holds its own drive map,
// its selected drive and a current directory for each drive. Relative names resolve through that
// state, so the tests change it step by step and look at what the same calls then return.
struct DrivesFixture : ::testing::Test {
  test::TempDir start, disk;
  FileSystem files{start.path()};
  void SetUp() override {
    // The directory is lower case on disk while the tests ask for LEAGUE, so lookups must ignore
    // case.
    fs::create_directories(disk.path() / "league");
    files.MapDrive('D', disk.path());
  }
};

TEST_F(DrivesFixture, AMappedDriveResolvesBelowItsDirectory) {
  // The existing directory takes its spelling from the disk; team1.dat was never created and keeps
  // the spelling given.
  EXPECT_EQ(files.ResolvePath("D:\\LEAGUE\\team1.dat"), disk.path() / "league" / "team1.dat");
  EXPECT_EQ(files.ToDosPath(disk.path() / "league"), "D:\\league");
  EXPECT_EQ(files.ToDosPath(disk.path()), "D:\\");
  EXPECT_EQ(files.CurrentDirectory("d:"), "D:\\");
  EXPECT_EQ(files.CurrentDirectory("E"), "");
  // An unmapped drive makes resolving throw, whereas the existence check just answers false.
  EXPECT_THROW(files.ResolvePath("E:\\X"), FatalError);
  EXPECT_FALSE(files.FileExists("E:\\X"));
}

TEST_F(DrivesFixture, EachDriveKeepsItsCurrentDirectory) {
  const std::string startDos = files.CurrentDirectory();
  EXPECT_EQ(files.ChangeDirectory("D:\\LEAGUE"), 0);  // another drive: the current one stays
  EXPECT_EQ(files.CurrentDrive(), "C:");
  EXPECT_EQ(files.CurrentDirectory(), startDos);
  EXPECT_EQ(files.CurrentDirectory("D"), "D:\\league");
  files.SelectDrive("d");
  EXPECT_EQ(files.CurrentDrive(), "D:");
  std::ofstream(disk.path() / "league" / "Mgmt.dat") << "x";
  // The bare name is found only because D: is now selected and its directory was set to league
  // earlier.
  EXPECT_TRUE(files.FileExists("MGMT.DAT"));
  files.SelectDrive("C:");
  EXPECT_EQ(files.CurrentDirectory(), startDos);
}

TEST_F(DrivesFixture, SelectingAnUnmappedDriveChangesNothing) {
  files.SelectDrive("");  // A:, not mapped
  EXPECT_EQ(files.CurrentDrive(), "C:");
  files.SelectDrive("Q");
  EXPECT_EQ(files.CurrentDrive(), "C:");
}

// Two file systems in one process keep their own drives and directories, and neither follows
// the process's working directory.
TEST_F(DrivesFixture, EachFileSystemKeepsItsOwnStateWhateverTheWorkingDirectory) {
  std::ofstream(start.path() / "gvn.cfg") << "x";
  FileSystem other{disk.path()};
  {
    // Moves the process's working directory while in scope, so a lookup that used it instead of
    // the object's own state would give different results here.
    test::ScopedCurrentDirectory elsewhere(disk.path() / "league");
    EXPECT_EQ(files.ResolvePath("gvn.cfg"), start.path() / "gvn.cfg");
    EXPECT_TRUE(files.FileExists("GVN.CFG"));
    EXPECT_FALSE(other.FileExists("gvn.cfg"));
    EXPECT_EQ(files.ToDosPath("sub"), start.Dos() + "\\sub");
  }
  files.SelectDrive("D");
  EXPECT_EQ(other.CurrentDrive(), "C:");
  EXPECT_EQ(other.CurrentDirectory("D"), "");
}

TEST_F(DrivesFixture, CreateDirectoriesMakesTheMissingOnes) {
  files.CreateDirectories("D:\\LEAGUE\\BACKUP\\WEEK1");
  // Created levels keep the upper case of the request, while the existing league is reused and not
  // duplicated as LEAGUE.
  EXPECT_TRUE(fs::is_directory(disk.path() / "league" / "BACKUP" / "WEEK1"));
  files.CreateDirectories("D:\\LEAGUE\\BACKUP");  // already there: nothing to do
  std::ofstream(start.path() / "file") << "x";
  try {
    files.CreateDirectories("file\\sub");
    // Reached only if nothing was thrown; without it the test would pass silently.
    ADD_FAILURE() << "a file in the way was not refused";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.number, err::kPathNotFound);
  }
}

}  // namespace
}  // namespace gv

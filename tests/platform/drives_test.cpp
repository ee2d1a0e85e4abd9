#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

struct DrivesFixture : ::testing::Test {
  test::TempDir start, disk;
  std::optional<test::ScopedCurrentDirectory> cd;
  void SetUp() override {
    cd.emplace(start.path());
    fs::create_directories(disk.path() / "league");
    MapDrive('D', disk.path());
  }
  void TearDown() override {
    SelectDrive("C");
    ResetDrives();
  }
};

TEST_F(DrivesFixture, AMappedDriveResolvesBelowItsDirectory) {
  EXPECT_EQ(ResolvePath("D:\\LEAGUE\\team1.dat"), disk.path() / "league" / "team1.dat");
  EXPECT_EQ(ToDosPath(disk.path() / "league"), "D:\\league");
  EXPECT_EQ(ToDosPath(disk.path()), "D:\\");
  EXPECT_EQ(CurrentDirectory("d:"), "D:\\");
  EXPECT_EQ(CurrentDirectory("E"), "");
  EXPECT_THROW(ResolvePath("E:\\X"), FatalError);
  EXPECT_FALSE(FileExists("E:\\X"));
}

TEST_F(DrivesFixture, EachDriveKeepsItsCurrentDirectory) {
  const std::string startDos = CurrentDirectory();
  EXPECT_EQ(ChangeDirectory("D:\\LEAGUE"), 0);  // another drive: the current one stays
  EXPECT_EQ(CurrentDrive(), "C:");
  EXPECT_EQ(CurrentDirectory(), startDos);
  EXPECT_EQ(CurrentDirectory("D"), "D:\\league");
  SelectDrive("d");
  EXPECT_EQ(CurrentDrive(), "D:");
  EXPECT_EQ(fs::current_path(), fs::canonical(disk.path() / "league"));
  std::ofstream(fs::current_path() / "Mgmt.dat") << "x";
  EXPECT_TRUE(FileExists("MGMT.DAT"));
  SelectDrive("C:");
  EXPECT_EQ(CurrentDirectory(), startDos);
  EXPECT_EQ(fs::current_path(), fs::canonical(start.path()));
}

TEST_F(DrivesFixture, SelectingAnUnmappedDriveChangesNothing) {
  SelectDrive("");  // A:, not mapped
  EXPECT_EQ(CurrentDrive(), "C:");
  SelectDrive("Q");
  EXPECT_EQ(CurrentDrive(), "C:");
}

}  // namespace
}  // namespace gv

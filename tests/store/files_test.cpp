// SPDX-License-Identifier: MIT
// The file layer: names without regard to case, the DOS drive and directory model, and the
// all-or-nothing writes.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/errors.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Binary mode keeps carriage returns and control bytes exactly as given. An existing file is
// truncated, and the temporary stream closes at the end of the statement, so the bytes can be read
// back on return.
void Put(const fs::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary) << content;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory iteration has no fixed order, so the names are sorted for comparison. The order is by
// byte, which puts "News.dat" before "keep.tmp", and subdirectories are listed too.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Upper(std::string s) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Turns a thrown FatalError into its number so that a test can compare it; 0 means nothing was
// thrown. Any other exception passes through and fails the test.
int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& e) {
    return e.number;
  }
  return 0;
}

TEST(ResolvePath, EverySpellingNamesTheOneFile) {
  TempDir dir;
  Put(dir.path() / "mgmt.dat", "x");
  FileSystem files(dir.path());
  for (const char* name : {"Mgmt.dat", "MGMT.DAT", "mgmt.dat", ".\\MGMT.Dat"}) {
    EXPECT_EQ(files.ResolvePath(name), dir.path() / "mgmt.dat") << name;
    EXPECT_TRUE(files.FileExists(name)) << name;
  }
}

TEST(ResolvePath, UpperCasedDirectoryFindsItsRealSpelling) {
  FileSystem files;
  TempDir dir;
  fs::create_directories(dir.path() / "League" / "data");
  Put(dir.path() / "League" / "data" / "Team1.dat", "x");
  // Even the temporary directory's own path is in capitals here, so each component has to be
  // matched against the disk, not just the last ones.
  std::string dos = Upper(dir.Dos()) + "\\LEAGUE\\DATA\\TEAM1.DAT";
  EXPECT_EQ(files.ResolvePath(dos), dir.path() / "League" / "data" / "Team1.dat");
  EXPECT_EQ(files.ChangeDirectory(Upper(dir.Dos()) + "\\LEAGUE\\DATA"), 0);
  // The directory was entered in capitals but is reported as it is spelled on disk.
  EXPECT_EQ(files.CurrentDirectory(), dir.Dos() + "\\League\\data");
}

TEST(ResolvePath, NewNameKeepsItsParentsRealSpellingAndItsOwn) {
  TempDir dir;
  fs::create_directory(dir.path() / "Data");
  FileSystem files(dir.path());
  EXPECT_EQ(files.ResolvePath("DATA\\News.dat"), dir.path() / "Data" / "News.dat");
  // Nothing on disk matches NOPE, so it and everything below it stay as typed.
  EXPECT_EQ(files.ResolvePath("NOPE\\Sub\\x.dat"), dir.path() / "NOPE" / "Sub" / "x.dat");
  // Both "data" and "DATA" find Data, ".." steps back out of it and "." drops away, leaving
  // Data/a.tmp.
  EXPECT_EQ(files.ResolvePath("data/../DATA\\.\\a.tmp"), dir.path() / "Data" / "a.tmp");
}

// Needs a file system that tells case apart, since both spellings must exist side by side.
// "Team1.Dat" equals neither, and 'T' (0x54) sorts before 't' (0x74), so TEAM1.DAT is taken.
TEST(ResolvePath, ExactSpellingWinsThenTheSmallestInByteOrder) {
  TempDir dir;
  Put(dir.path() / "team1.dat", "lower");
  Put(dir.path() / "TEAM1.DAT", "upper");
  FileSystem files(dir.path());
  EXPECT_EQ(files.ResolvePath("team1.dat"), dir.path() / "team1.dat");
  EXPECT_EQ(files.ResolvePath("TEAM1.DAT"), dir.path() / "TEAM1.DAT");
  EXPECT_EQ(files.ResolvePath("Team1.Dat"), dir.path() / "TEAM1.DAT");
}

// The same missing drive shows up differently by call: ResolvePath throws, FileExists answers
// false, ChangeDirectory returns the error number and CurrentDirectory gives an empty string.
TEST(ResolvePath, OtherDrivesDoNotExist) {
  FileSystem files;
  EXPECT_EQ(ErrorOf([&] { files.ResolvePath("A:\\x.dat"); }), err::kPathNotFound);
  EXPECT_FALSE(files.FileExists("D:\\gvn.cfg"));
  EXPECT_EQ(files.ChangeDirectory("A:\\"), err::kPathNotFound);
  EXPECT_EQ(files.CurrentDirectory("A"), "");
}

TEST(DosPaths, HostPathsMapToDriveC) {
  FileSystem files;
  // The root alone keeps its trailing backslash; any other directory loses it, as the last two
  // paths show.
  EXPECT_EQ(files.ToDosPath("/"), "C:\\");
  EXPECT_EQ(files.ToDosPath("/home/x/league"), "C:\\home\\x\\league");
  EXPECT_EQ(files.ToDosPath("/home/x/league/"), "C:\\home\\x\\league");
  EXPECT_EQ(files.CurrentDrive(), "C:");
}

TEST(DosPaths, CurrentDirectoryOfDriveC) {
  TempDir dir;
  FileSystem files(dir.path());
  for (const char* drive : {"", "C", "c", "C:"})
    EXPECT_EQ(files.CurrentDirectory(drive), dir.Dos());
  ASSERT_EQ(files.ChangeDirectory("C:\\"), 0);
  EXPECT_EQ(files.CurrentDirectory(), "C:\\");
  // Selecting a drive that does not exist is ignored without an error, and C: stays current.
  files.SelectDrive("D");
  EXPECT_EQ(files.CurrentDrive(), "C:");
}

TEST(DosPaths, ChangeDirectoryAcceptsEveryFormOfPath) {
  TempDir dir;
  fs::create_directories(dir.path() / "Data" / "sub");
  const std::string data = dir.Dos() + "\\Data";
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {Upper(dir.Dos()) + "\\DATA", data},     // absolute with drive, in capitals
      {dir.Dos().substr(2) + "\\data", data},  // absolute without drive
      {"DATA", data},                          // relative to the current directory
      {"C:data", data},                        // drive-relative
      {"data/SUB", data + "\\sub"},            // slashes
      {"Data\\sub\\..", data},                 // parent
      {".", dir.Dos()},
  };
  for (const Case& c : cases) {
    // A fresh FileSystem puts each case back in the temporary directory. With a shared one, the
    // relative "DATA" would be looked up inside the Data directory entered by the case before.
    FileSystem files(dir.path());
    EXPECT_EQ(files.ChangeDirectory(c.path), 0) << c.path;
    EXPECT_EQ(files.CurrentDirectory(), c.expected) << c.path;
  }
}

// ChangeDirectory returns its error instead of throwing. A plain file and an empty path count as a
// missing path, and after all three failures the current directory is unchanged.
TEST(DosPaths, ChangeDirectoryReportsWhatFailed) {
  TempDir dir;
  Put(dir.path() / "gvn.cfg", "x");
  FileSystem files(dir.path());
  EXPECT_EQ(files.ChangeDirectory("MISSING"), err::kPathNotFound);
  EXPECT_EQ(files.ChangeDirectory("GVN.CFG"), err::kPathNotFound);
  EXPECT_EQ(files.ChangeDirectory(""), err::kPathNotFound);
  EXPECT_EQ(files.CurrentDirectory(), dir.Dos());
}

TEST(Files, FileExistsOnlyForFilesThatCanBeRead) {
  TempDir dir;
  fs::create_directory(dir.path() / "sub");
  FileSystem files(dir.path());
  EXPECT_FALSE(files.FileExists("sub"));
  EXPECT_FALSE(files.FileExists("missing.dat"));
  EXPECT_FALSE(files.FileExists(""));
}

// The pattern must cover the whole name, so "sort.tmp.bak" fails "*.tmp". A star may stand for
// nothing, as in ".tmp", while a question mark takes exactly one character, which rules out
// "team10.dat".
TEST(Wildcards, MatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.tmp", "temp.tmp", true},      {"*.tmp", "TRADED1.TMP", true},
      {"*.TMP", "FreeAgnt.tmp", true},  {"*.tmp", "sort.tmp.bak", false},
      {"*.tmp", "tmp", false},          {"*.tmp", ".tmp", true},
      {"team?.dat", "TEAM1.DAT", true}, {"team?.dat", "team10.dat", false},
      {"*", "anything", true},          {"a*b*c", "aXXbYc", true},
      {"a*b*c", "aXXbY", false},        {"*.dat", "Mgmt.dat", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

TEST(Files, DeletePatternRemovesOnlyMatchingFiles) {
  FileSystem files;
  TempDir dir;
  for (const char* name : {"temp.tmp", "TRADED1.TMP", "News.dat"}) Put(dir.path() / name, "x");
  // This directory matches the pattern but must survive, so the count below is 2 and not 3.
  fs::create_directory(dir.path() / "keep.tmp");
  EXPECT_EQ(files.DeletePattern(dir.Dos(), "*.tmp"), 2);
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"News.dat", "keep.tmp"}));
  // Finding no match is a normal result of 0; only a missing directory raises an error.
  EXPECT_EQ(files.DeletePattern(dir.Dos(), "*.tmp"), 0);
  EXPECT_EQ(ErrorOf([&] { files.DeletePattern(dir.Dos() + "\\NOPE", "*.tmp"); }),
            err::kPathNotFound);
}

TEST(Files, DeleteFileInAnySpelling) {
  TempDir dir;
  Put(dir.path() / "transact.dat", "x");
  FileSystem files(dir.path());
  EXPECT_TRUE(files.DeleteFile("TRANSACT.DAT"));
  EXPECT_FALSE(fs::exists(dir.path() / "transact.dat"));
  // Deleting a file that is already gone returns false and does not throw.
  EXPECT_FALSE(files.DeleteFile("transact.dat"));
}

TEST(Files, RenameNeverOverwritesAnotherFile) {
  TempDir dir;
  Put(dir.path() / "team3.dat", "three");
  Put(dir.path() / "team2.dat", "two");
  FileSystem files(dir.path());
  EXPECT_EQ(ErrorOf([&] { files.RenameFile("TEAM3.DAT", "Team2.dat"); }), err::kFileAlreadyExists);
  EXPECT_EQ(Slurp(dir.path() / "team2.dat"), "two");
  EXPECT_EQ(ErrorOf([&] { files.RenameFile("team9.dat", "team8.dat"); }), err::kFileNotFound);

  // With the target out of the way, the rename refused above goes through, and the file takes the
  // new name exactly as given.
  files.DeleteFile("team2.dat");
  files.RenameFile("TEAM3.DAT", "team2.dat");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"team2.dat"});
  EXPECT_EQ(Slurp(dir.path() / "team2.dat"), "three");
  // The target exists, but it resolves to the source itself, so this must not raise the error for
  // an existing file.
  files.RenameFile("TEAM2.DAT", "team2.dat");  // the same file: nothing happens
  EXPECT_EQ(Slurp(dir.path() / "team2.dat"), "three");
}

TEST(TextFiles, WrittenWithCrLfIntoTheExistingSpelling) {
  TempDir dir;
  Put(dir.path() / "News.dat", "old\r\n");
  FileSystem files(dir.path());
  const std::vector<std::string> lines{"first", "", "third"};
  files.WriteTextFileAtomic("NEWS.DAT", lines);
  // A single entry also shows that NEWS.DAT was not created beside News.dat.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"News.dat"});  // no temp file left
  EXPECT_EQ(Slurp(dir.path() / "News.dat"), "first\r\n\r\nthird\r\n");
  EXPECT_EQ(files.ReadTextLines("news.dat"), lines);
  EXPECT_EQ(ErrorOf([&] { files.WriteTextFileAtomic("NOPE\\x.dat", lines); }), err::kPathNotFound);
}

// A last line without a line end still counts, and a line end at the close adds no empty line.
// Ctrl-Z (0x1a) ends the text wherever it stands: "y\x1azzz" gives "y" and the rest is dropped.
TEST(TextFiles, ReadAcceptsCrLfOrLfAndStopsAtCtrlZ) {
  FileSystem files;
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}},          {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"x\r\n\x1a", {"x"}},       {"x\r\ny\x1azzz", {"x", "y"}}, {"", {}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    Put(dir.path() / "t.dat", c.content);
    EXPECT_EQ(files.ReadTextLines((dir.path() / "t.dat").string()), c.lines) << c.content;
  }
  // A missing file in an existing directory and a missing directory give different errors.
  EXPECT_EQ(ErrorOf([&] { files.ReadTextLines(dir.Dos() + "\\gone.dat"); }), err::kFileNotFound);
  EXPECT_EQ(ErrorOf([&] { files.ReadTextLines(dir.Dos() + "\\NOPE\\gone.dat"); }),
            err::kPathNotFound);
}

TEST(TextFiles, AppendCreatesThenAppends) {
  TempDir dir;
  FileSystem files(dir.path());
  files.AppendTextLine("transact.dat", "one");
  files.AppendTextLine("TRANSACT.DAT", "two");
  EXPECT_EQ(Slurp(dir.path() / "transact.dat"), "one\r\ntwo\r\n");
}

TEST(TextFiles, FullDiskIsError61) {
  FileSystem files;
  // Linux's /dev/full fails every write with ENOSPC, which gives a full disk without filling one.
  // Where the device is absent the test stops here.
  ASSERT_TRUE(fs::exists("/dev/full"));
  EXPECT_EQ(ErrorOf([&] { files.AppendTextLine("/dev/full", "line"); }), err::kDiskFull);
}

TEST(Files, CopyReplacesTheTarget) {
  TempDir dir;
  // The length is passed because the content starts with a zero byte, which would otherwise end
  // the string at once.
  Put(dir.path() / "Mgmt.dat", std::string("\0\1\2", 3));
  Put(dir.path() / "backup.dat", "old");
  FileSystem files(dir.path());
  files.CopyFile("MGMT.DAT", "BACKUP.DAT");
  EXPECT_EQ(Slurp(dir.path() / "backup.dat"), std::string("\0\1\2", 3));
  EXPECT_EQ(ErrorOf([&] { files.CopyFile("gone.dat", "x.dat"); }), err::kFileNotFound);
}

TEST(Files, ReadOnlyDirectoryRefusesWritesWith70AndKeepsTheOldText) {
  FileSystem files;
  TempDir dir;
  fs::create_directory(dir.path() / "ro");
  Put(dir.path() / "ro" / "News.dat", "old\r\n");
  // Nobody may write to the directory, so no new name can be made in it. Others keep read and
  // search rights because the process below gives up root and may no longer be the owner.
  fs::permissions(dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
  const std::string target = dir.Dos() + "\\ro\\NEWS.DAT";
  // Root ignores permission bits, so the write is tried in a child process that drops its
  // privileges, leaving those of the test program alone. The child reports through its exit code:
  // 99 if the drop failed, 98 if the old text changed, otherwise the error number, which is 0 when
  // the write was not refused.
  EXPECT_EXIT(
      {
        if (!test::DropRootPrivileges()) std::_Exit(99);
        const std::vector<std::string> lines{"new"};
        int number = ErrorOf([&] { files.WriteTextFileAtomic(target, lines); });
        std::_Exit(files.ReadTextLines(target) == std::vector<std::string>{"old"} ? number : 98);
      },
      testing::ExitedWithCode(err::kPermissionDenied), "");
}

}  // namespace
}  // namespace gv

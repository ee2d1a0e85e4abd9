// SPDX-License-Identifier: MIT
// RecordFile: one whole record per read and write, straight to the file, with the system's
// error numbers for what goes wrong.
#include "store/record_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/errors.h"
#include "platform/files.h"
#include "store/player_record.h"
#include "store/standing_record.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Exercises RecordFile on real files: creation, reads and writes by record number, the space past
// the end, moving and closing, and the error numbers of failures. Filled makes a record of one
// repeated byte, so a record that lands in the wrong place is easy to see. ErrorOf turns a
// FatalError into its number and returns 0 when nothing is thrown; other exceptions, such as
// ProgrammingError, pass through it. The permission tests run in a child process that gives up
// root and reports the number as its exit code.
std::vector<std::uint8_t> Filled(std::size_t n, std::uint8_t value) {
  return std::vector<std::uint8_t>(n, value);
}

int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& e) {
    return e.number;
  }
  return 0;
}

TEST(RecordFile, CreatedWhenMissingInTheSpellingGiven) {
  TempDir dir;
  FileSystem files(dir.path());
  RecordFile file(files, "Mgmt.dat", 84);
  EXPECT_TRUE(fs::exists(dir.path() / "Mgmt.dat"));
  EXPECT_EQ(file.RecordCount(), 0);
  // Another spelling must find the file that exists, and Path must report the name on disk, not
  // the one asked for.
  RecordFile again(files, "MGMT.DAT", 84);
  EXPECT_EQ(again.Path(), dir.path() / "Mgmt.dat");
}

TEST(RecordFile, WritingOneRecordLeavesTheOthers) {
  TempDir dir;
  const fs::path path = dir.path() / "sort.tmp";
  {
    RecordFile file(test::HostFiles(), path.string(), 6);
    for (int k = 1; k <= 3; ++k) file.Write(k, Filled(6, static_cast<std::uint8_t>(k)));
    file.Write(2, Filled(6, 0xEE));
    EXPECT_EQ(file.Read(1), Filled(6, 1));
    EXPECT_EQ(file.Read(2), Filled(6, 0xEE));
    EXPECT_EQ(file.Read(3), Filled(6, 3));
  }
  // Three records of six bytes: rewriting record 2 replaced it and appended nothing.
  EXPECT_EQ(fs::file_size(path), 18u);
}

TEST(RecordFile, WritesReachTheFileAtOnce) {
  TempDir dir;
  const std::string name = (dir.path() / "team1.dat").string();
  RecordFile writer(test::HostFiles(), name, 4);
  RecordFile reader(test::HostFiles(), name, 4);
  // Both objects stay open and nothing is closed before the reads, so a write held back in a
  // buffer would be missed by the reader.
  writer.Write(1, Filled(4, 7));
  EXPECT_EQ(reader.Read(1), Filled(4, 7));
  EXPECT_EQ(test::HostFiles().ReadFileBytes(name), Filled(4, 7));
}

TEST(RecordFile, PastTheEndReadsZerosAndWritingThereFillsTheGapWithZeros) {
  TempDir dir;
  const fs::path path = dir.path() / "lgrecord.dat";
  std::ofstream(path, std::ios::binary) << "abcdefg";  // one record and a short one of 10 bytes
  RecordFile file(test::HostFiles(), path.string(), 5);
  // Seven bytes at five to a record: the short last record counts, so the number is rounded up to
  // 2, and reading it pads the missing three bytes with zeros.
  EXPECT_EQ(file.RecordCount(), 2);
  EXPECT_EQ(file.Read(2), (std::vector<std::uint8_t>{'f', 'g', 0, 0, 0}));
  EXPECT_EQ(file.Read(9), Filled(5, 0));
  EXPECT_EQ(fs::file_size(path), 7u) << "reading past the end changes nothing";

  // Record 4 covers bytes 15 to 19, so the file grows to 20 bytes and bytes 7 to 14, the rest of
  // record 2 and all of record 3, become zeros.
  file.Write(4, Filled(5, 9));
  EXPECT_EQ(fs::file_size(path), 20u);
  EXPECT_EQ(file.Read(3), Filled(5, 0));
  EXPECT_EQ(file.Read(4), Filled(5, 9));
  EXPECT_EQ(file.RecordCount(), 4);
}

TEST(RecordFile, TypedRecordsAndTheirLength) {
  TempDir dir;
  RecordFile file(test::HostFiles(), (dir.path() / "standing.dat").string(), StandingRecord::kSize);
  WriteRecord(file, 2, StandingRecord{7, 2.5f});
  EXPECT_EQ(ReadRecord<StandingRecord>(file, 2), (StandingRecord{7, 2.5f}));
  // Record 1 was never written; it is the gap before record 2, and its zero bytes decode to a
  // record of zeros.
  EXPECT_EQ(ReadRecord<StandingRecord>(file, 1), (StandingRecord{0, 0}));
  // A record type or buffer whose size differs from the file's record length is a mistake in the
  // program, so it gets ProgrammingError and not a numbered error.
  EXPECT_THROW(ReadRecord<PlayerRecord>(file, 1), ProgrammingError);
  EXPECT_THROW(file.Write(1, Filled(5, 0)), ProgrammingError);
}

TEST(RecordFile, MovesAndCloses) {
  TempDir dir;
  RecordFile a(test::HostFiles(), (dir.path() / "x.dat").string(), 2);
  a.Write(1, Filled(2, 1));
  RecordFile b = std::move(a);
  // The file now belongs to b alone, so a must count as closed.
  EXPECT_FALSE(a.IsOpen());
  EXPECT_EQ(b.Read(1), Filled(2, 1));
  b.Close();
  // Closing twice is allowed; using the file afterwards is what raises the error.
  b.Close();
  EXPECT_EQ(ErrorOf([&] { b.Read(1); }), err::kBadFileNumber);
}

TEST(RecordFileErrors, NumbersForWhatWentWrong) {
  TempDir dir;
  const std::string missingDir = dir.Dos() + "\\NOPE\\team1.dat";
  const std::string missingFile = dir.Dos() + "\\qbag.dta";
  // Opening may create a missing file but not a missing directory, so this fails even without
  // kFail, and with a different number.
  EXPECT_EQ(ErrorOf([&] { RecordFile f(test::HostFiles(), missingDir, 4); }), err::kPathNotFound);
  EXPECT_EQ(ErrorOf([&] {
              RecordFile f(test::HostFiles(), missingFile, 4, RecordFile::IfMissing::kFail);
            }),
            err::kFileNotFound);
  EXPECT_FALSE(fs::exists(dir.path() / "qbag.dta")) << "kFail must not create the file";

  RecordFile file(test::HostFiles(), (dir.path() / "a.dat").string(), 4);
  // Records count from one, so zero and negative numbers are refused for reading and writing
  // alike.
  EXPECT_EQ(ErrorOf([&] { file.Read(0); }), err::kBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { file.Write(-1, Filled(4, 0)); }), err::kBadRecordNumber);
}

TEST(RecordFileErrors, FullDiskIs61) {
  // On Linux this device opens normally and fails each write for lack of space, so a full disk
  // needs no real one.
  RecordFile file(test::HostFiles(), "/dev/full", 4);
  EXPECT_EQ(ErrorOf([&] { file.Write(1, Filled(4, 1)); }), err::kDiskFull);
}

TEST(RecordFileErrors, ReadOnlyDirectoryIs70) {
  TempDir dir;
  fs::create_directory(dir.path() / "ro");
  // Read and search rights without write: the directory can be entered, but no file can be created
  // in it.
  fs::permissions(dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
  const std::string name = dir.Dos() + "\\ro\\Mgmt.dat";
  // Root is not held back by permission bits, so the rights are dropped first, inside the child
  // that EXPECT_EXIT starts, and the test process keeps its own. Code 99 separates a failed drop
  // from a wrong error number, and _Exit skips destructors, so the child leaves the directory for
  // the parent to remove.
  EXPECT_EXIT(
      {
        if (!test::DropRootPrivileges()) std::_Exit(99);
        std::_Exit(ErrorOf([&] { RecordFile f(test::HostFiles(), name, 84); }));
      },
      testing::ExitedWithCode(err::kPermissionDenied), "");
}

TEST(RecordFileErrors, ReadOnlyFileIsReadButNotWritten) {
  TempDir dir;
  const fs::path path = dir.path() / "gvn.cfg";
  std::ofstream(path, std::ios::binary) << "ab";
  fs::permissions(path, fs::perms::owner_read | fs::perms::others_read);
  const std::string name = path.string();
  // Opening must succeed without write permission, and the error may come only from Write. Code 98
  // marks wrong bytes from the read, so it cannot be mistaken for the expected number.
  EXPECT_EXIT(
      {
        if (!test::DropRootPrivileges()) std::_Exit(99);
        RecordFile f(test::HostFiles(), name, 2, RecordFile::IfMissing::kFail);
        if (f.Read(1) != std::vector<std::uint8_t>{'a', 'b'}) std::_Exit(98);
        std::_Exit(ErrorOf([&] { f.Write(1, Filled(2, 0)); }));
      },
      testing::ExitedWithCode(err::kPermissionDenied), "");
}

}  // namespace
}  // namespace gv

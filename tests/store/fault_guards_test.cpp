// SPDX-License-Identifier: MIT
// The guards of the file layer under injected faults: a full disk, a size cap, a short write, a
// failed sync or rename. Each guard has a case here that fails when the guard is taken out.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "store/record_file.h"
#include "support/faulty_file_calls.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary) << content;
}

int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& e) {
    return e.number;
  }
  return 0;
}

struct FaultGuards : ::testing::Test {
  test::TempDir dir;
  std::shared_ptr<test::FaultyFileCalls> calls = std::make_shared<test::FaultyFileCalls>();
  FileSystem files{dir.path(), calls};
  std::vector<std::uint8_t> Record(std::uint8_t fill) {
    return std::vector<std::uint8_t>(10, fill);
  }
};

// The space for a record past the end is reserved before the record is written: a file that may
// not grow by a whole record keeps its whole records and gets nothing of the new one.
TEST_F(FaultGuards, ARecordThatDoesNotFitLeavesNoPartOfItself) {
  RecordFile file(files, "standing.dat", 10);
  file.Write(1, Record(1));
  for (off_t cap : {11, 15, 19}) {
    calls->CapFileSize(cap);
    EXPECT_EQ(ErrorOf([&] { file.Write(2, Record(2)); }), err::kDiskFull) << cap;
    EXPECT_EQ(Slurp(dir.path() / "standing.dat"), std::string(10, '\1')) << cap;
  }
  calls->CapFileSize(20);
  file.Write(2, Record(2));
  EXPECT_EQ(file.RecordCount(), 2);
}

// A log line that the disk cannot take whole is cut back: the log keeps whole lines only.
TEST_F(FaultGuards, ALogLineThatDoesNotFitIsCutBack) {
  Put(dir.path() / "transact.dat", "heading\r\n");
  for (off_t room : {1, 5, 11}) {
    calls->CapFileSize(9 + room);
    EXPECT_EQ(ErrorOf([&] { files.AppendTextLine("transact.dat", "A released by T"); }),
              err::kDiskFull)
        << room;
    EXPECT_EQ(Slurp(dir.path() / "transact.dat"), "heading\r\n") << room;
  }
  calls->Reset();
  calls->FillDisk(1);
  EXPECT_EQ(ErrorOf([&] { files.AppendTextLine("transact.dat", "A released by T"); }),
            err::kDiskFull);
  EXPECT_EQ(Slurp(dir.path() / "transact.dat"), "heading\r\n");
}

// A short write is followed by another for the rest, in every kind of write.
TEST_F(FaultGuards, AShortWriteIsCompleted) {
  RecordFile file(files, "team1.dat", 10);
  calls->ShortWrite(1);
  file.Write(1, Record(7));
  EXPECT_EQ(Slurp(dir.path() / "team1.dat"), std::string(10, '\7'));
  calls->ShortWrite(1);
  files.AppendTextLine("transact.dat", "one");
  EXPECT_EQ(Slurp(dir.path() / "transact.dat"), "one\r\n");
  calls->ShortWrite(1);
  const std::vector<std::string> lines{"first", "second"};
  files.WriteTextFileAtomic("News.dat", lines);
  EXPECT_EQ(Slurp(dir.path() / "News.dat"), "first\r\nsecond\r\n");
}

// A whole-file write that fails at any of its changes, with any error, leaves the old file as
// it was and no temporary file behind.
TEST_F(FaultGuards, AWholeFileWriteIsAllOrNothingAtEveryChange) {
  Put(dir.path() / "News.dat", "old\r\n");
  const std::vector<std::string> lines{"new standings", "line two"};
  calls->Reset();
  files.WriteTextFileAtomic("News.dat", lines);
  const int changes = calls->Changes();
  ASSERT_GE(changes, 4);  // the temporary file, its bytes, its sync, the rename
  for (int error : {ENOSPC, EIO, EACCES}) {
    for (int k = 1; k <= changes; ++k) {
      Put(dir.path() / "News.dat", "old\r\n");
      calls->Reset();
      calls->FailChange(k, error);
      EXPECT_EQ(ErrorOf([&] { files.WriteTextFileAtomic("News.dat", lines); }),
                ErrorNumberFromErrno(error))
          << k;
      EXPECT_EQ(Slurp(dir.path() / "News.dat"), "old\r\n") << k;
      EXPECT_EQ(files.MatchingFiles(".", ".News*").size(), 0u) << k;
    }
  }
}

// A file that is removed between the look and the read is the missing file it now is.
TEST_F(FaultGuards, AFileThatVanishesIsMissing) {
  Put(dir.path() / "News.dat", "x\r\n");
  ASSERT_TRUE(files.FileExists("News.dat"));
  calls->Vanish(dir.path() / "News.dat");
  EXPECT_EQ(ErrorOf([&] { files.ReadTextLines("News.dat"); }), err::kFileNotFound);
  EXPECT_FALSE(files.FileExists("News.dat"));
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// File calls for tests that fail on purpose. Until told otherwise every call goes to the host; a
// test puts them into a session's file system before it opens anything,
//
//   auto calls = std::make_shared<gv::test::FaultyFileCalls>();
//   s.files.UseCalls(calls);
//   calls->FailChange(3, ENOSPC);   // the third file-changing call from now fails
//
// and then arms one fault:
//   FailChange(k, e)   the k-th change from now fails with errno e. A change is every call that
//                      alters a file: a write, a space reservation, a cut-back, a sync, a mode
//                      change, a rename, a delete, a new file, link or directory, a directory
//                      removed.
//   FillDisk(k)        from the k-th write on the disk has no free space: a write may still
//                      overwrite what a file holds, but no file grows (the k-th write takes about
//                      half of its growth, the later ones none: ENOSPC) and no space can be
//                      reserved.
//   ShortWrite(k)      the k-th write from now writes about half its bytes and reports that, as
//                      a write may; the rest is written by the next call.
//   CapFileSize(n)     no file grows beyond n bytes (or its size, when larger), as under
//                      RLIMIT_FSIZE: a write that crosses the cap writes up to it, then EFBIG.
//                      With a path, the cap holds for that file alone (and for the temporary
//                      file that is written to replace it whole).
//   Vanish(path)       the file is removed just before it is next opened.
//   ReadOnly(path)     the file may be read but not opened for writing (EACCES), as a file
//                      without write permission in a directory that has it.
// Changes() counts the changes made since the last Reset, so that a test can first run an
// operation cleanly and then fail each of its changes in turn. BeforeChange, when set, is called
// before every change with its number (from 1).
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace gv::test {

class FaultyFileCalls : public FileCalls {
 public:
  void FailChange(int k, int error);
  void FillDisk(int k);
  void ShortWrite(int k);
  void CapFileSize(off_t bytes);
  void CapFileSize(const std::filesystem::path& file, off_t bytes);
  void Vanish(const std::filesystem::path& file);
  void ReadOnly(const std::filesystem::path& file);
  // Forgets every fault and starts counting again.
  void Reset();

  int Changes() const { return changes_; }
  int Writes() const { return writes_; }
  // The host paths of the files changed since the last Reset.
  const std::set<std::string>& ChangedFiles() const { return changed_; }
  // The bytes written at a position (record writes) since the last Reset, in order.
  struct Written {
    std::string path;
    off_t offset;
    std::string bytes;
  };
  const std::vector<Written>& PositionalWrites() const { return written_; }
  std::function<void(int change)> BeforeChange;

  int Open(const char* path, int flags, mode_t mode) override;
  int MakeTemporary(char* pattern) override;
  ssize_t Write(int fd, const void* data, std::size_t size, off_t offset) override;
  int Allocate(int fd, off_t offset, off_t length) override;
  int Truncate(int fd, off_t length) override;
  int Sync(int fd) override;
  int ChangeMode(int fd, mode_t mode) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int Unlink(const char* path) override;
  int MakeDirectory(const char* path, mode_t mode) override;
  int RemoveDirectory(const char* path) override;
  int Link(const char* from, const char* to) override;

 private:
  // Counts one change to `path`; false (with errno set) when it is the one to fail.
  bool Change(const std::string& path);
  // The number of bytes of a write of `size` at `position` of `fd` that the caps allow; -1 with
  // errno EFBIG when none.
  ssize_t Allowed(int fd, off_t position, std::size_t size) const;
  std::optional<off_t> CapOf(int fd) const;
  off_t PositionOf(int fd, off_t offset) const;

  int changes_ = 0;
  int writes_ = 0;
  int failAt_ = 0;
  int failError_ = 0;
  int fillAt_ = 0;
  bool full_ = false;
  int shortAt_ = 0;
  std::optional<off_t> cap_;
  std::map<std::string, off_t> fileCaps_;
  std::set<std::string> vanishing_;
  std::set<std::string> readOnly_;
  std::map<int, std::string> paths_;  // open descriptors and their host paths
  std::set<std::string> changed_;
  std::vector<Written> written_;
};

}  // namespace gv::test

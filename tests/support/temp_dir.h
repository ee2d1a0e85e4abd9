// SPDX-License-Identifier: MIT
#pragma once
// File-system sandboxes for tests.
//
//   gv::test::TempDir dir;                       // a fresh, empty directory under $TMPDIR or /tmp
//   dir.path() / "Mgmt.dat"                      // host path inside it
//   dir.Dos()                                    // the same directory as "C:\tmp\gv-AbC123"
//   gv::test::Enter(s.files, dir.path());        // make it the current directory of a session
//
// The directory is removed with everything in it when the TempDir goes out of scope, even when a
// test made parts of it read-only. Its name is short ("gv-" + 6 characters) so that its DOS form
// fits the 30-character data path of the league configuration when TMPDIR is short.
#include <filesystem>
#include <string>

#include "platform/files.h"

namespace gv::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The directory in the program's DOS form ("C:\..."), see platform/files.h.
  std::string Dos() const;

 private:
  std::filesystem::path path_;
};

// Makes the host directory `directory` the current directory of `files` (asserting that it can).
void Enter(FileSystem& files, const std::filesystem::path& directory);

// A file system for the test support's own reads and writes by host path.
FileSystem& HostFiles();

// Makes `directory` the process's working directory for the lifetime of the object. The program
// never reads it once its file system is made; only a child process (a printer command) starts
// there.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::filesystem::path& directory);
  ~ScopedCurrentDirectory();
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// For permission tests, which root would pass through: when the process runs as root, switches
// it to the user and group "nobody" (65534) for good. Call it only in a child process, for
// example inside EXPECT_EXIT. Returns false when the switch failed.
bool DropRootPrivileges();

}  // namespace gv::test

// SPDX-License-Identifier: MIT
#include "support/temp_dir.h"

#include <grp.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "platform/files.h"

namespace gv::test {

namespace fs = std::filesystem;

// Gives tests a private directory that lasts as long as its object, and ways to move into it.
// Enter changes the current directory of one FileSystem, while ScopedCurrentDirectory changes that
// of the whole process and puts the old one back. Setup steps throw on failure; the destructors
// take error codes instead, so cleanup does not throw over a failing test.
TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "gv-XXXXXX").string();
  // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  path_ = pattern;
  // Other users may enter it, so that a test that drops root privileges can still reach it.
  fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Give back write permission everywhere first: a test may have made directories read-only.
  for (fs::recursive_directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) {
      // The iterator opens this directory at the next increment, so the permissions must be back
      // by then.
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }
  fs::remove_all(path_, ec);
}

std::string TempDir::Dos() const { return HostFiles().ToDosPath(path_); }

void Enter(FileSystem& files, const fs::path& directory) {
  const int error = files.ChangeDirectory(files.ToDosPath(fs::absolute(directory)));
  if (error != 0) {
    throw std::runtime_error("cannot enter " + directory.string() + ": error " +
                             std::to_string(error));
  }
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const fs::path& directory)
    : previous_(fs::current_path()) {
  fs::current_path(directory);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

FileSystem& HostFiles() {
  static FileSystem files("/");
  return files;
}

bool DropRootPrivileges() {
  if (::geteuid() != 0) return true;
  constexpr gid_t kNobody = 65534;
  // Groups go first, because after setuid the process may no longer change them.
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace gv::test

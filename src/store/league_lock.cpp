/*
 * Names the lock file inside the data directory, asks the file system for it with a text
 * describing this process, and tidies the holder's text that comes back.
 */
#include "store/league_lock.h"

#include <unistd.h>

#include <ctime>

namespace gv {

std::string LockHolderText(std::string_view program) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char started[32];
  std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(program) + " process " + std::to_string(::getpid()) + ", started " + started;
}

FileLock LockLeague(FileSystem& files, std::string_view dataDirectory, std::string_view program,
                    std::string& heldBy) {
  std::string name(dataDirectory);
  // A separator is added only where none ends the name: "C:\DATA" gains one, while "C:" and an
  // empty name do not.
  if (!name.empty() && name.back() != '\\' && name.back() != '/' && name.back() != ':')
    name += '\\';
  name += kLeagueLockName;
  FileLock lock = files.TryLock(name, LockHolderText(program), heldBy);
  while (!heldBy.empty() &&
         (heldBy.back() == '\n' || heldBy.back() == '\r' || heldBy.back() == ' '))
    heldBy.pop_back();
  // A refused caller thus gets a name to show even when the holder's text is blank.
  if (!lock.Held() && heldBy.empty()) heldBy = "another program";
  return lock;
}

}  // namespace gv

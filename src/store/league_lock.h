#pragma once
// One program at a time on a league: the lock file gridvane.lck in the data directory, taken by
// the league manager at start-up and by every other program before it writes league files. The
// holder writes who it is into the file, so that a second program can name it. The lock goes with
// the program, however it ends; the file stays.
#include <string>
#include <string_view>

#include "platform/files.h"

namespace gv {

inline constexpr std::string_view kLeagueLockName = "gridvane.lck";

// "<program> process <pid>, started <YYYY-MM-DD HH:MM:SS>" for this process, now.
std::string LockHolderText(std::string_view program);

// Takes the lock of the league whose data directory is `dataDirectory` (a DOS-style name for
// `files`). When another program holds it, the result holds no lock and `heldBy` names that
// program, as its LockHolderText. A lock file that cannot be made throws FatalError (70 for a
// read-only league).
FileLock LockLeague(FileSystem& files, std::string_view dataDirectory, std::string_view program,
                    std::string& heldBy);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The snapshots of a league on the command line (store/league_snapshots.h):
//   snapshots DIR                  lists them, oldest first
//   restore DIR SNAPSHOT           puts one back
//   backup DIR --to FILE.tar.gz    writes the league into a portable archive
//   restore DIR --from FILE.tar.gz puts the league of an archive in place
// Everything that writes takes the league's lock first, so it is refused while the league
// manager (or another program) has the league open; a unit of work that a stopped program left
// is rolled back first, as the league manager's start-up would. A restore is one unit of the
// rollback journal, and the league it replaces is first kept as a snapshot of its own ("before
// Restore ..."), so that a restore can itself be undone. An archive is restored only when it
// holds a whole league that `check` finds sound.
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/clock.h"

namespace gv {

int ListSnapshotsCommand(const std::filesystem::path& dir, std::ostream& out);
int RestoreSnapshotCommand(const std::filesystem::path& dir, const std::string& snapshot,
                           Clock& clock, std::ostream& out);
int BackupCommand(const std::filesystem::path& dir, const std::filesystem::path& to, Clock& clock,
                  std::ostream& out);
int RestoreArchiveCommand(const std::filesystem::path& dir, const std::filesystem::path& from,
                          Clock& clock, std::ostream& out);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The snapshots of a league on the command line (store/league_snapshots.h):
//   snapshots DIR                  lists them, oldest first
//   restore DIR SNAPSHOT           puts one back
//   backup DIR --to FILE.tar.gz    writes the league into a portable archive; while another
//                                  program has the league open, its newest snapshot (always a
//                                  whole league) instead; --keep N then removes the older
//                                  archives of the same name pattern beyond the N newest
//   restore DIR --from FILE.tar.gz puts the league of an archive in place
// Everything that writes the league takes the league's lock first, so it is refused while the
// league manager (or another program) has the league open; a unit of work that a stopped program
// left is rolled back first, as the league manager's start-up would. A restore is one unit of the
// rollback journal, and the league it replaces is first kept as a snapshot of its own ("before
// Restore ..."), so that a restore can itself be undone. An archive is restored only when it
// holds a whole league that `check` finds sound.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace gv {

int ListSnapshotsCommand(const std::filesystem::path& dir, std::ostream& out);
int RestoreSnapshotCommand(const std::filesystem::path& dir, const std::string& snapshot,
                           Clock& clock, std::ostream& out);
// `keep` 0: no archive is removed.
int BackupCommand(const std::filesystem::path& dir, const std::filesystem::path& to, int keep,
                  std::ostream& out);

// The archives in the folder of `archive` that share its name pattern (the same name, but any
// digit in place of each digit: lakeshore-2026-10-14.tar.gz and lakeshore-2026-10-15.tar.gz),
// that are regular files and begin as gzip files do, beyond the `keep` newest (by modification
// time, then name; `archive` itself always counts as one of them): they are removed, and their
// paths returned. Nothing else is ever removed:
// no other name, no link, no directory, nothing outside that folder.
std::vector<std::filesystem::path> PruneArchives(const std::filesystem::path& archive, int keep);
int RestoreArchiveCommand(const std::filesystem::path& dir, const std::filesystem::path& from,
                          Clock& clock, std::ostream& out);

}  // namespace gv

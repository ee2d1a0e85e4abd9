// SPDX-License-Identifier: MIT
#pragma once
// Dated copies of a whole league, kept beside its data directory, so that the last operations
// can be undone and a league put back as it was at any of them.
//
// The folder: the data directory's name followed by ".snapshots", in the directory that holds
// the data directory (/home/pat/league/DATA keeps them in /home/pat/league/DATA.snapshots); a
// data directory that is a link keeps them beside the directory it leads to. Each
// snapshot is a folder "<serial>-<YYYYMMDD>-<HHMM>" (serial 000001 up, the date and time it was
// taken) holding:
//   snapshot.txt  "key value" lines: date (MM-DD-YYYY), time (HH:MM), kind, label, and for an
//                 undo the serial it went back to
//   start/        the league's files of its start directory: gvn.cfg, stats.cfg, talent.dat,
//                 gvn.hlp, qbag.dta, title.scn (gridvane.ini, the machine's own settings, is
//                 not part of the league)
//   data/         the league's files of its data directory: its *.dat and *.cfg files of the
//                 league's own names (store/league_file_names.h) and imported.jnl (the print
//                 files, work files, the lock, the journal and files of other names are not)
//   after.txt     for a snapshot taken before an operation: the size and hash of every league
//                 file as the operation left it, written once the operation is over, so that an
//                 undo can tell whether the league changed after it in a way no snapshot holds
// Kinds: "before" (taken before an operation; its label names the operation), "exit" (the
// league as a run of the program left it), "undo" (the league as it was before an undo).
//
// A snapshot is written in a hidden folder that is synced and then renamed into place, so it is
// there whole or not at all. A file equal to the same file of the newest snapshot is a second
// name (hard link) of that one, so a snapshot costs only the files that changed; no file of a
// snapshot is ever changed in place. Snapshots beyond the number to keep are removed oldest
// first, each renamed to a hidden name before its files go, so a stop never leaves half a
// snapshot in the list; hidden leftovers of a stopped run are removed by the next snapshot.
// Every change goes through the FileCalls given (tests stop the program at each of them).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace gv {

inline constexpr int kDefaultSnapshotsKept = 50;

// Where a league lives on this machine (host paths); the two may be one directory.
struct LeagueFolders {
  std::filesystem::path start;
  std::filesystem::path data;
};

inline constexpr std::string_view kSnapshotBefore = "before";
inline constexpr std::string_view kSnapshotExit = "exit";
inline constexpr std::string_view kSnapshotUndo = "undo";

// What a new snapshot records about itself.
struct SnapshotStamp {
  std::string date;   // MM-DD-YYYY
  std::string time;   // HH:MM
  std::string kind;   // one of the kinds above
  std::string label;  // the operation that follows ("Trade Players: Amber Aces <-> Blue Bisons")
  int undoes = 0;     // for an undo: the serial of the snapshot it went back to
};

struct Snapshot {
  std::filesystem::path folder;
  int serial = 0;
  SnapshotStamp stamp;
  std::optional<std::string> after;  // the league as the operation left it (after.txt)

  std::string Name() const { return folder.filename().string(); }
  // "before Trade Players: Amber Aces <-> Blue Bisons", "at exit", "before Undo: ..."
  std::string Description() const;
};

// backup.keep as gridvane.ini gives it: at least 1, kDefaultSnapshotsKept when empty or no
// whole number.
int SnapshotsToKeep(std::string_view setting);

std::filesystem::path SnapshotsFolder(const LeagueFolders& league);

// True for the name of a file a snapshot may hold: "start/gvn.cfg", "data/team3.dat", ... (a
// league file's name in one of the two folders, nothing else).
bool IsSnapshotFileName(std::string_view relative);

// True when the host path is one of the league's files (see above).
bool IsLeagueFile(const LeagueFolders& league, const std::filesystem::path& path);

// The league's files now: "start/gvn.cfg", "data/Mgmt.dat", ... and their host paths.
std::map<std::string, std::filesystem::path> LeagueFiles(const LeagueFolders& league);

// The size and hash of every league file, one line each, as after.txt keeps them.
std::string LeagueFingerprint(const LeagueFolders& league);

// The snapshots, oldest first; folders that are hidden or have no snapshot.txt are left out.
std::vector<Snapshot> ListSnapshots(const LeagueFolders& league);

// Writes a new snapshot of the league as it is now and returns it. A failure throws FatalError
// and leaves no snapshot (what it wrote is removed, or left hidden for the next one to remove).
Snapshot TakeSnapshot(FileCalls& calls, const LeagueFolders& league, const SnapshotStamp& stamp);

// Removes the oldest snapshots until no more than `keep` are left.
void PruneSnapshots(FileCalls& calls, const LeagueFolders& league, int keep);

// A run's keeper of the league's snapshots, so that a command costs the same however many are
// kept: it remembers the size and hash of every file of the newest snapshot it took, so the next
// one reads only the league's own files and copies those that differ (the rest are links), and
// it finds the newest and the oldest by the folders' names alone (one reading of the folder, no
// file of any snapshot opened). Snapshots taken or removed another way (an undo) are noticed by
// their names, and the newest's files are then compared byte for byte once.
class SnapshotShelf {
 public:
  explicit SnapshotShelf(LeagueFolders league) : league_(std::move(league)) {}

  const LeagueFolders& Folders() const { return league_; }
  // Removes what a stopped snapshot or removal left hidden (once, at the start of a run).
  void RemoveLeftovers(FileCalls& calls) const;
  Snapshot Take(FileCalls& calls, const SnapshotStamp& stamp);
  // True when the league now, whose LeagueFingerprint is `fingerprint`, is exactly what the
  // snapshot holds.
  bool Holds(const Snapshot& snapshot, const std::string& fingerprint) const;
  // Removes the snapshot, the newest, that turned out not to be needed.
  void RemoveNewest(FileCalls& calls, const Snapshot& snapshot);
  // after.txt of the snapshot, from the fingerprint of the league now.
  void RecordAfter(FileCalls& calls, const Snapshot& snapshot, const std::string& fingerprint);
  // Removes the oldest snapshots until no more than `keep` are left.
  void Prune(FileCalls& calls, int keep);

 private:
  LeagueFolders league_;
  // The folder of the newest snapshot taken by this shelf, and the "<size> <hash>" of each of
  // its files by name ("data/Mgmt.dat").
  std::filesystem::path newest_;
  std::map<std::string, std::string> files_;
};

// Removes one snapshot (renamed to a hidden name first, as the oldest are).
void RemoveSnapshot(FileCalls& calls, const LeagueFolders& league, const Snapshot& snapshot);

// Records the league as it is now as what the operation after `snapshot` left.
void RecordAfter(FileCalls& calls, const LeagueFolders& league, const Snapshot& snapshot);

// True when every league file equals the snapshot's and the league has no file it lacks.
bool SameAsLeague(const LeagueFolders& league, const Snapshot& snapshot);

// Puts the snapshot's files back in place of the league's, and removes the league files it does
// not hold, as one unit of the rollback journal (a stop on the way leaves the league as it was
// once the next start-up has rolled it back). The current directory of `files` must be the data
// directory, where the journal lives.
void RestoreSnapshot(FileSystem& files, const LeagueFolders& league, const Snapshot& snapshot,
                     const std::string& label);

// The snapshot whose serial or folder name is `name` ("12", "000012", "000012-20261014-2105").
std::optional<Snapshot> FindSnapshot(const LeagueFolders& league, std::string_view name);

}  // namespace gv

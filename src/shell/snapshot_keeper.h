// SPDX-License-Identifier: MIT
#pragma once
// The snapshots the program keeps of its league (store/league_snapshots.h): one before each
// menu command that changes the league, taken at its first change, and one at the exit.
//
// A command is one operation as the commissioner knows it, so it gets one snapshot however many
// units of work it is made of: the first unit that begins (or the first league file changed
// outside any unit) takes it, named by the unit's label ("Trade Players: Amber Aces <-> Blue
// Bisons") or, for a unit without one, by the menu entry. Nested and later units of the same
// command take none. When the command is over, the league as it left it is recorded with the
// snapshot, so that an undo can tell that nothing changed since, and only then are the oldest
// beyond backup.keep removed: a command that changed nothing removes its own snapshot and leaves
// the others as they were, so with backup.keep = 1 the last change can still be undone.
//
// A snapshot that cannot be written does not stop the operation: the rollback journal still
// keeps the operation whole, and nothing of the league is lost. The commissioner is told once
// the command is over that this change cannot be undone, and the undo refuses to reach past it
// (the league no longer matches what the snapshot before recorded).
#include <optional>
#include <string>

#include "platform/files.h"
#include "store/league_snapshots.h"

namespace gv {

struct Session;

// backup.keep of gridvane.ini: how many snapshots are kept (at least 1; 50 when unset).
int SnapshotsToKeep(const Session& s);

// The league's start and data directories as host paths, from the session.
LeagueFolders FoldersOf(const Session& s);

class SnapshotKeeper : public ChangeWatch {
 public:
  explicit SnapshotKeeper(Session& s);
  ~SnapshotKeeper() override;
  SnapshotKeeper(const SnapshotKeeper&) = delete;
  SnapshotKeeper& operator=(const SnapshotKeeper&) = delete;

  // Around one menu command; `name` is its menu entry ("League Update").
  void BeginCommand(std::string name);
  void EndCommand();
  // The snapshot of the league as this run leaves it (none when the newest snapshot already
  // holds exactly this league).
  void AtExit();

  const LeagueFolders& Folders() const { return folders_; }

  void BeforeWrite(const std::filesystem::path& path, long long offset, int length) override;
  void BeforeFileChange(const std::filesystem::path& path) override;

 private:
  void Take(const std::string& label);
  void Stop();

  Session& s_;
  LeagueFolders folders_;
  SnapshotShelf shelf_;
  std::string command_;
  bool armed_ = false;
  ChangeWatch* previous_ = nullptr;
  std::optional<Snapshot> taken_;
  std::string failedLabel_;
  int failedNumber_ = 0;
};

}  // namespace gv

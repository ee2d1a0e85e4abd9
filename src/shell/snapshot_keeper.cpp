// SPDX-License-Identifier: MIT
#include "shell/snapshot_keeper.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "session/session.h"
#include "ui/keyboard.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

void TellNoSnapshot(Session& s, const std::string& label, int number) {
  std::vector<std::string> lines{"The Change Was Made, But No Snapshot Of The League",
                                 "Could Be Kept Before It (Error " + std::to_string(number) + "):",
                                 label.size() > 50 ? label.substr(0, 50) : label,
                                 "Alt+U Cannot Undo This Change", "Press Any Key"};
  for (std::string& line : lines) line = CenterText(line, 52);
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 9;
  alert.left = 13;
  Windows(s.ui, alert, lines, "", "");
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

// The newest snapshot taken before an operation, when the run that took it ended before it
// could record what the operation left: a snapshot that holds the league as it is now marks an
// operation that changed nothing and goes; otherwise the league now is what it left.
void FinishInterrupted(FileCalls& calls, const LeagueFolders& folders) {
  const std::vector<Snapshot> list = ListSnapshots(folders);
  if (list.empty() || list.back().stamp.kind != kSnapshotBefore || list.back().after) return;
  if (SameAsLeague(folders, list.back()))
    RemoveSnapshot(calls, folders, list.back());
  else
    RecordAfter(calls, folders, list.back());
}

}  // namespace

int SnapshotsToKeep(const Session& s) { return SnapshotsToKeep(s.settings.Get("backup.keep")); }

LeagueFolders FoldersOf(const Session& s) {
  return {s.files.ResolvePath(s.startDirectory).lexically_normal(),
          s.files.ResolvePath(".").lexically_normal()};
}

SnapshotKeeper::SnapshotKeeper(Session& s) : s_(s), folders_(FoldersOf(s)) {
  try {
    FinishInterrupted(s_.files.Calls(), folders_);
  } catch (const std::exception&) {
    // Snapshots that cannot be read or written now are noticed by the next one taken.
  }
}

SnapshotKeeper::~SnapshotKeeper() { Stop(); }

void SnapshotKeeper::BeginCommand(std::string name) {
  command_ = std::move(name);
  taken_.reset();
  failedNumber_ = 0;
  armed_ = true;
  previous_ = s_.files.Watcher();
  s_.files.Watch(this);
  s_.files.OnUnitStart([this](const std::string&, const std::string& label) {
    if (armed_) Take(label.empty() ? command_ : label);
  });
}

void SnapshotKeeper::Stop() {
  if (s_.files.Watcher() == this) s_.files.Watch(previous_);
  s_.files.OnUnitStart({});
  armed_ = false;
}

void SnapshotKeeper::BeforeWrite(const std::filesystem::path& path, long long, int) {
  if (armed_ && IsLeagueFile(folders_, path)) Take(command_);
}

void SnapshotKeeper::BeforeFileChange(const std::filesystem::path& path) {
  if (armed_ && IsLeagueFile(folders_, path)) Take(command_);
}

void SnapshotKeeper::Take(const std::string& label) {
  armed_ = false;
  try {
    taken_ = TakeSnapshot(
        s_.files.Calls(), folders_,
        {s_.clock.Today(), s_.clock.TimeOfDay(), std::string(kSnapshotBefore), label, 0});
    PruneSnapshots(s_.files.Calls(), folders_, SnapshotsToKeep(s_));
  } catch (const FatalError& e) {
    if (!taken_) {
      failedLabel_ = label;
      failedNumber_ = e.number;
    }
  } catch (const std::exception&) {
    if (!taken_) {
      failedLabel_ = label;
      failedNumber_ = err::kDeviceIo;
    }
  }
}

void SnapshotKeeper::EndCommand() {
  Stop();
  if (taken_) {
    try {
      if (SameAsLeague(folders_, *taken_))
        RemoveSnapshot(s_.files.Calls(), folders_, *taken_);  // the command changed nothing
      else
        RecordAfter(s_.files.Calls(), folders_, *taken_);
    } catch (const std::exception&) {
      // Without its record the undo of this change compares the league with the snapshot
      // itself at the next start-up (FinishInterrupted).
    }
    taken_.reset();
  }
  if (failedNumber_ != 0) TellNoSnapshot(s_, failedLabel_, failedNumber_);
  failedNumber_ = 0;
}

void SnapshotKeeper::AtExit() {
  Stop();
  try {
    const std::vector<Snapshot> list = ListSnapshots(folders_);
    if (!list.empty() && SameAsLeague(folders_, list.back())) return;
    TakeSnapshot(s_.files.Calls(), folders_,
                 {s_.clock.Today(), s_.clock.TimeOfDay(), std::string(kSnapshotExit), "", 0});
    PruneSnapshots(s_.files.Calls(), folders_, SnapshotsToKeep(s_));
  } catch (const std::exception&) {
    // The exit goes on: the league itself is whole, only this dated copy of it is missing.
  }
}

}  // namespace gv

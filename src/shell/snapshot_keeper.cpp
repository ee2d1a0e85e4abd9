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

// A failure is the snapshot's alone: the league itself is whole.
template <class F>
void TrySnapshotWork(F work) {
  try {
    work();
  } catch (const std::exception&) {
    // Noticed by the next snapshot, or by the undo that finds no record of this one.
  }
}

}  // namespace

int SnapshotsToKeep(const Session& s) { return SnapshotsToKeep(s.settings.Get("backup.keep")); }

LeagueFolders FoldersOf(const Session& s) {
  return {s.files.ResolvePath(s.startDirectory).lexically_normal(),
          s.files.ResolvePath(".").lexically_normal()};
}

SnapshotKeeper::SnapshotKeeper(Session& s) : s_(s), folders_(FoldersOf(s)), shelf_(folders_) {
  // Snapshots that cannot be read or written now are noticed by the next one taken.
  TrySnapshotWork([&] { shelf_.RemoveLeftovers(s_.files.Calls()); });
  TrySnapshotWork([&] { FinishInterrupted(s_.files.Calls(), folders_); });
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
    // The oldest go only once this one is known to be needed (EndCommand): a command that
    // changes nothing leaves the snapshots as they were, the one Alt+U goes back to included.
    taken_ = shelf_.Take(s_.files.Calls(), {s_.clock.Today(), s_.clock.TimeOfDay(),
                                            std::string(kSnapshotBefore), label, 0});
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
    FileCalls& calls = s_.files.Calls();
    // Without its record the undo of this change compares the league with the snapshot itself
    // at the next start-up (FinishInterrupted).
    TrySnapshotWork([&] {
      const std::string league = LeagueFingerprint(folders_);
      if (shelf_.Holds(*taken_, league)) {
        shelf_.RemoveNewest(calls, *taken_);  // the command changed nothing
      } else {
        shelf_.RecordAfter(calls, *taken_, league);
        shelf_.Prune(calls, SnapshotsToKeep(s_));
      }
    });
    taken_.reset();
  }
  if (failedNumber_ != 0) TellNoSnapshot(s_, failedLabel_, failedNumber_);
  failedNumber_ = 0;
}

void SnapshotKeeper::AtExit() {
  Stop();
  // The exit goes on when this fails: the league itself is whole, only this dated copy of it is
  // missing.
  TrySnapshotWork([&] {
    const std::vector<Snapshot> list = ListSnapshots(folders_);
    if (!list.empty() && shelf_.Holds(list.back(), LeagueFingerprint(folders_))) return;
    shelf_.Take(s_.files.Calls(),
                {s_.clock.Today(), s_.clock.TimeOfDay(), std::string(kSnapshotExit), "", 0});
    shelf_.Prune(s_.files.Calls(), SnapshotsToKeep(s_));
  });
}

}  // namespace gv

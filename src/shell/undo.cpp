// SPDX-License-Identifier: MIT
#include "shell/undo.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/errors.h"
#include "session/session.h"
#include "shell/startup.h"
#include "ui/dialogs.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr int kAnswerYes = 1;
constexpr int kAnswerNo = 2;
constexpr std::size_t kQuestionWidth = 60;
constexpr int kMessageWidth = 52;
// Below the main menu's bar, which stays in sight.
constexpr int kTop = 12;

void Tell(Session& s, std::vector<std::string> lines) {
  lines.emplace_back("Press Any Key");
  for (std::string& line : lines) {
    if (line.size() > kMessageWidth) line.resize(kMessageWidth);
    line = CenterText(line, kMessageWidth);
  }
  WindowSpec& info = s.ui.styles.info;
  info.top = kTop;
  info.left = 13;
  info.shadow = 1;
  Windows(s.ui, info, lines, "", "");
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

// Whether `text` ends with a date "MM-DD-YYYY" after ", " or ": ".
bool EndsWithDate(const std::string& text) {
  constexpr std::size_t kDate = 10;
  if (text.size() < kDate + 2) return false;
  const std::string date = text.substr(text.size() - kDate);
  const std::string before = text.substr(text.size() - kDate - 2, 2);
  for (std::size_t i = 0; i < kDate; ++i)
    if ((i == 2 || i == 5) ? date[i] != '-' : !std::isdigit(static_cast<unsigned char>(date[i])))
      return false;
  return before == ", " || before == ": ";
}

// "Trade Players: Amber Aces <-> Blue Bisons" as a question names it: "Trade Players, Amber
// Aces <-> Blue Bisons". The question ends with when the change was made, so a league date at
// the end of the label ("Calculate Standings: 10-14-1991") is left out: one date, not two.
std::string SpokenLabel(std::string label) {
  if (EndsWithDate(label)) label.resize(label.size() - 12);
  const std::size_t colon = label.find(": ");
  if (colon != std::string::npos) label.replace(colon, 2, ", ");
  return label;
}

// The work files (*.tmp) of the data directory written since the snapshot was taken: the
// standings' sort.tmp, the close-out's FreeAgnt.tmp. No snapshot holds them, so the league the
// undo gives back never had them as they are.
std::vector<std::filesystem::path> WorkFilesSince(const LeagueFolders& folders,
                                                  const Snapshot& snapshot) {
  namespace fs = std::filesystem;
  std::vector<fs::path> written;
  std::error_code ec;
  const fs::file_time_type taken = fs::last_write_time(snapshot.folder / "snapshot.txt", ec);
  if (ec) return written;
  for (fs::directory_iterator it(folders.data, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || fileError) continue;
    if (LowerCase(it->path().extension().string()) != ".tmp") continue;
    const fs::file_time_type changed = fs::last_write_time(it->path(), fileError);
    // The file system keeps times in coarse ticks: a file written in the tick the snapshot was
    // taken in counts as written since (a work file too many removed is only made again).
    if (!fileError && changed >= taken) written.push_back(it->path());
  }
  return written;
}

}  // namespace

UndoChoice ChooseUndo(const LeagueFolders& folders) {
  const std::vector<Snapshot> list = ListSnapshots(folders);
  std::set<int> undone;
  for (const Snapshot& snapshot : list)
    if (snapshot.stamp.kind == kSnapshotUndo && snapshot.after)
      undone.insert(snapshot.stamp.undoes);
  UndoChoice choice;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->stamp.kind != kSnapshotBefore || undone.count(it->serial) != 0) continue;
    // A snapshot whose operation left no record (the run ended first) and that holds the
    // league as it is stands for an operation that changed nothing.
    if (!it->after && SameAsLeague(folders, *it)) continue;
    choice.snapshot = *it;
    choice.changedSince = !it->after || *it->after != LeagueFingerprint(folders);
    break;
  }
  return choice;
}

std::vector<std::string> UndoQuestion(const Snapshot& snapshot, std::size_t width) {
  const std::string text = "Undo: " + SpokenLabel(snapshot.stamp.label) + ", " +
                           snapshot.stamp.date + " " + snapshot.stamp.time + "?";
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    while (word.size() > width) {  // a word longer than a line is cut where the line ends
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void UndoLastChange(Session& s, const LeagueFolders& folders, int keep) {
  s.Enter("Undo");
  UndoChoice choice;
  try {
    choice = ChooseUndo(folders);
  } catch (const FatalError&) {
    Tell(s, {"The Snapshots Of This League Cannot Be Read"});
    return;
  }
  if (!choice.snapshot) {
    Tell(s, {"There Is Nothing To Undo"});
    return;
  }
  const Snapshot& target = *choice.snapshot;
  if (choice.changedSince) {
    Tell(s, {"The League Has Changed Since", SpokenLabel(target.stamp.label),
             "In A Way No Snapshot Holds: Undo Would Lose It"});
    return;
  }
  const std::vector<std::string> question = UndoQuestion(target, kQuestionWidth);
  std::size_t width = 21;
  for (const std::string& line : question) width = std::max(width, line.size());
  const int column = static_cast<int>((80 - width - 2) / 2) + 1;
  s.ui.helpTopic = topic::kUndoQuestion;
  if (VerifyText(s.ui, kTop, column, question, kAnswerNo) != kAnswerYes) return;

  const std::string label = "Undo: " + target.stamp.label;
  Snapshot replaced;
  try {
    replaced = TakeSnapshot(
        s.files.Calls(), folders,
        {s.clock.Today(), s.clock.TimeOfDay(), std::string(kSnapshotUndo), label, target.serial});
  } catch (const FatalError& e) {
    Tell(s, {"The League As It Is Could Not Be Kept (Error " + std::to_string(e.number) + ")",
             "Nothing Was Undone"});
    return;
  }
  s.CloseRoster();
  s.mgmtFile.reset();
  s.configFile.reset();
  const std::vector<std::filesystem::path> workFiles = WorkFilesSince(folders, target);
  RestoreSnapshot(s.files, folders, target, label);
  for (const std::filesystem::path& path : workFiles) s.files.DeleteFile(s.files.ToDosPath(path));
  ReloadLeague(s);
  try {
    // Only an undo that got this far counts as one (ChooseUndo): one stopped on the way was
    // rolled back, and the operation it meant to undo is still the last.
    RecordAfter(s.files.Calls(), folders, replaced);
    PruneSnapshots(s.files.Calls(), folders, keep);
  } catch (const FatalError&) {
    // Without the record the operation is offered again, and refused as changed since.
  }
  Tell(s, {"The League Is Back As It Was Before", SpokenLabel(target.stamp.label)});
}

}  // namespace gv

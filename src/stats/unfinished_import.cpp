// SPDX-License-Identifier: MIT
#include "stats/unfinished_import.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "session/session.h"
#include "store/import_journal.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {

// Looks for the journal of a half-done import in the data directory and, when there is one, shows
// a box naming the week's file, waits for a key and closes the box. A caller stops its own run on
// true. A journal that ReadPendingImport refuses counts as unfinished too.
bool RefuseWhileImportUnfinished(Session& s) {
  std::string week;
  try {
    const std::optional<PendingImport> pending =
        ReadPendingImport(s.files, s.files.ResolvePath("."));
    if (!pending) return false;
    week = pending->fileName;
  } catch (const RefusedLeagueFile&) {
    week = kPendingJournalName;  // a journal that cannot be read is no less unfinished
  }
  constexpr std::size_t kWidth = 50;
  PlayTune(s.ui.screen, 1);
  ClearScreen(s);
  // The name is cut to 48 characters, so that with its two parentheses it fills at most the 50
  // columns the lines are centred in.
  std::vector<std::string> lines{
      "A Week's Statistics Import Was Not Finished", "(" + week.substr(0, kWidth - 2) + ")", "",
      "Run gridvane-tool import-week --apply FILE", "with that file to finish it first"};
  for (std::string& line : lines) line = CenterText(line, static_cast<int>(kWidth));
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 9;
  alert.left = 14;
  Windows(s.ui, alert, lines, "", "Press Any Key");
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
  return true;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "shell/backup.h"

#include <cctype>

#include "platform/files.h"
#include "session/session.h"
#include "ui/dialogs.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/windows.h"

namespace gv {

// Offers a backup of the league's files at the exit and makes the copy. OfferBackup asks
// BackupOffered whether the data drive calls for the question, takes the target from
// BackupDirectory and hands it to CopyLeagueFiles. The copy reads the file system's current
// directory, so the exit must not leave the data directory before this has run. An empty drive
// gives no offer, and a lower-case letter counts like its capital.
bool BackupOffered(const std::string& dataDrive) {
  if (dataDrive.empty()) return false;
  return std::toupper(static_cast<unsigned char>(dataDrive[0])) > 'B';
}

std::string BackupDirectory(const Session& s) {
  if (!s.files.CurrentDirectory("A").empty()) return "A:\\";
  // A start directory that is a drive's root already ends in a backslash: "C:\" gives "C:\BACKUP",
  // and "C:\GV" gives "C:\GV\BACKUP".
  return s.startDirectory + (s.startDirectory.ends_with('\\') ? "" : "\\") + "BACKUP";
}

int CopyLeagueFiles(FileSystem& files, const std::string& target) {
  files.CreateDirectories(target);
  const std::string prefix = target.ends_with('\\') ? target : target + "\\";
  int copied = 0;
  for (const char* pattern : {"*.dat", "*.cfg"}) {
    for (const std::string& name : files.MatchingFiles(".", pattern)) {
      files.CopyFile(name, prefix + name);
      ++copied;
    }
  }
  return copied;
}

void OfferBackup(Session& s) {
  if (!BackupOffered(s.dataDrive)) return;
  ClearScreen(s);
  s.ui.helpTopic = topic::kBackUpDataFiles;
  if (Verify(s.ui, 8, 27, "Back Up Data Files?", "", 1) != 1) return;
  std::vector<std::string> lines{" Insert Backup Disk in Drive A: and Press Any Key "};
  WindowSpec& prompt = s.ui.styles.prompt;
  prompt.top = 15;
  prompt.left = 15;
  prompt.shadow = 1;
  Windows(s.ui, prompt, lines, "", "");
  // The exit goes on whatever the copy gives, but a copy that failed is not passed off as done.
  std::string failure;
  // An exception ends the copy at the file that failed, and the files copied before it stay in the
  // target.
  try {
    CopyLeagueFiles(s.files, BackupDirectory(s));
  } catch (const std::exception&) {
    failure = "The Backup Copy Could Not Be Made";
  }
  CloseWindow(s.ui);
  if (failure.empty()) return;
  std::vector<std::string> message{failure, "Press Any Key"};
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 15;
  alert.left = 20;
  Windows(s.ui, alert, message, "", "");
  WaitKey(s.ui.screen);
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "tool/league_check.h"

#include <string_view>
#include <system_error>

#include "platform/errors.h"
#include "platform/files.h"
#include "session/league_rules.h"
#include "store/import_journal.h"
#include "store/league_file_names.h"
#include "store/rollback_journal.h"
#include "tool/league_files.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// One line per fault of every rule, then the week's import that was interrupted, if any.
std::vector<std::string> Judged(const FileSystem& files, const LeagueDirectories& dirs) {
  std::vector<std::string> lines;
  LeagueImage league;
  try {
    league = ReadLeagueImage(files, dirs.start, dirs.data);
  } catch (const FatalError& e) {
    lines.push_back(std::string(e.what()) + " (error " + std::to_string(e.number) + ")");
    return lines;
  }
  for (const LeagueFault& fault : JudgeLeague(league)) lines.push_back(CheckFaultLine(fault));
  try {
    if (const auto unit = UnfinishedUnit(files.Calls(), dirs.data, dirs.start))
      lines.push_back(std::string(kJournalName) + ": the last " + *unit +
                      " was not completed; the next start of gridvane undoes it");
  } catch (const RefusedLeagueFile& e) {
    lines.push_back(e.what());
  }
  try {
    if (const auto pending = ReadPendingImport(files, dirs.data))
      lines.push_back(std::string(kPendingJournalName) + ": the import of " + pending->fileName +
                      " was interrupted; run gridvane-tool import-week --apply "
                      "with that file to finish it");
  } catch (const RefusedLeagueFile& e) {
    lines.push_back(e.what());
  }
  return lines;
}

}  // namespace

bool IsNumberText(std::string_view text) { return IsAmountText(text); }

std::vector<std::string> CheckLeague(const fs::path& dir) {
  std::vector<std::string> faults;
  FileSystem files;
  LeagueDirectories dirs;
  try {
    dirs = FindLeague(files, dir);
  } catch (const LeagueError& e) {
    // Without gvn.cfg and its data directory nothing else can be found; say what there is. A
    // gvn.cfg of the wrong size gets the layout rule's line, in the form of every other check
    // line, in place of the reader's message on the same fault.
    std::error_code ec;
    std::vector<std::string> layout, config;
    if (fs::is_directory(dir, ec)) {
      const fs::path start = fs::canonical(dir, ec);
      LeagueImage league;
      league.start = league.data = start;
      const fs::path cfg = LeagueFileIn(start, "gvn.cfg");
      if (fs::is_regular_file(cfg, ec)) league.config = files.ReadFileBytes(files.ToDosPath(cfg));
      for (const LeagueFault& fault : JudgeLeague(league)) {
        if (fault.rule == std::string("layout") && fault.file == "gvn.cfg")
          layout.push_back(CheckFaultLine(fault));
        if (fault.rule == std::string("config")) config.push_back(CheckFaultLine(fault));
      }
    }
    if (layout.empty()) faults.push_back(e.what());
    faults.insert(faults.end(), layout.begin(), layout.end());
    faults.insert(faults.end(), config.begin(), config.end());
    return faults;
  }
  return Judged(files, dirs);
}

std::vector<std::string> CheckLeagueFiles(const LeagueDirectories& dirs) {
  FileSystem files(dirs.start);
  return Judged(files, dirs);
}

}  // namespace gv

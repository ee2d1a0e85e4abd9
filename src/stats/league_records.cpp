// SPDX-License-Identifier: MIT
#include "stats/league_records.h"

#include "platform/errors.h"
#include "session/session.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {

// Start-up creates the file with its titles; a file gone missing since is an error (53) rather
// than a new file without titles.
LeagueRecordBook::LeagueRecordBook(const FileSystem& files)
    : file_(files, kLeagueRecordFileName, LeagueRecord::kSize, RecordFile::IfMissing::kFail) {
  // Record numbers index the array directly, so it has one element more than there are records and
  // element 0 stays unused.
  for (int n = 1; n <= kLeagueRecordCount; ++n)
    values_[Index(n)] = ReadRecord<LeagueRecord>(file_, n).value;
}

std::size_t LeagueRecordBook::Index(int n) {
  // Both Value and Offer come through here, so record 0 or 10 throws instead of reading outside
  // the array.
  if (n < 1 || n > kLeagueRecordCount)
    throw FatalError(err::kSubscriptOutOfRange, "no league record " + std::to_string(n));
  return static_cast<std::size_t>(n);
}

bool LeagueRecordBook::Offer(int n, float value, std::string_view holder, std::string_view date) {
  // Written as a negated comparison so that a NaN is turned away as well as a tie: 120.5 offered
  // against 120.5 returns false.
  if (!(value > values_[Index(n)])) return false;
  values_[Index(n)] = value;
  // Memory holds just the values, so the record is read back first; otherwise its title would be
  // lost in the write.
  auto record = ReadRecord<LeagueRecord>(file_, n);
  record.value = value;
  record.teamName = holder;
  record.date = date;
  WriteRecord(file_, n, record);
  return true;
}

std::string LeagueRecordLine(const LeagueRecord& record) {
  std::string line = RTrim(record.title) + ":" + NumberText(record.value);
  if (HasHolder(record)) line += " " + RTrim(record.teamName) + " - " + RTrim(record.date);
  return line;
}

void ViewLeagueRecords(Session& s) {
  ClearScreen(s);
  DrawBox(s.ui.screen, 4, 2, 23, 78);
  std::string heading = "SINGLE GAME LEAGUE RECORDS";
  std::vector<std::string> lines{CenterText(heading, 40)};
  // A reference to the session's shared style, so the new position stays set after this window.
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 3;
  alert.left = 20;
  Windows(s.ui, alert, lines);

  s.ui.screen.SetColor(color::kWhite, color::kBlue);
  const RecordFile file(s.files, kLeagueRecordFileName, LeagueRecord::kSize,
                        RecordFile::IfMissing::kFail);
  // Records 1 to 9 go on rows 7 to 15.
  for (int n = 1; n <= kLeagueRecordCount; ++n)
    s.ui.screen.PrintAt(n + 6, 3, LeagueRecordLine(ReadRecord<LeagueRecord>(file, n)));
  WaitKey(s.ui.screen);
}

}  // namespace gv

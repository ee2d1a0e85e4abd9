// SPDX-License-Identifier: MIT
#include "newsletter/news_letter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "newsletter/news_letter_text.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "roster/transaction_log.h"
#include "session/dialogs.h"
#include "session/printout.h"
#include "stats/news_text.h"
#include "stats/stat_update.h"
#include "stats/unfinished_import.h"
#include "store/rollback_journal.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/typed_amount.h"
#include "ui/windows.h"

namespace gv {
namespace {

enum Answer { kYes = 1, kNo = 2 };
enum Destination { kDiskFile = 1, kPrinter = 2 };

void NewsFileMissing(Session& s) {
  std::vector<std::string> lines{Centered("File NEWS.DAT not found!", 40),
                                 "You must create this file by calculating the",
                                 "league standings before printing a newsletter."};
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 10;
  alert.left = 20;
  Windows(s.ui, alert, lines, "", " Press Any Key ");
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

int AskFees(Session& s) {
  ClearScreen(s);
  s.ui.helpTopic = topic::kFeesInNewsletter;
  return Verify(s.ui, 10, 27, "Print Fees Due", "And Payable", kYes);
}

int AskNotes(Session& s, int answer) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 10, 20, 20, 60);
  screen.PrintAt(11, 21, Centered("Print League Newsletter", 39));
  s.ui.helpTopic = topic::kAddNotes;
  return Verify(s.ui, 12, 27, "Would You Like To Add", "Commissioner's Notes", answer);
}

// The notes editor: Enter and Down go on to the next line, Up back (never above the first),
// Esc ends; Enter or Down on the last line ends too.
CommissionerNotes EditNotes(Session& s) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 3, 2, 24, 78);
  screen.PrintAt(4, 4, Centered("From the Commissioner's Desk", 74));
  const std::string shade(kNoteWidth, static_cast<char>(glyph::kLightShade));
  for (int row = 5; row < 5 + kNoteLines; ++row) screen.PrintAt(row, 10, shade);
  s.ui.helpTopic = topic::kNotes;
  CommissionerNotes notes;
  for (int line = 1; line <= kNoteLines;) {
    std::string& note = notes[static_cast<std::size_t>(line - 1)];
    int direction = 0;
    note = EditField(s.ui, note, line + 4, 10, kNoteWidth, direction);
    if (direction == edit::kCancel) break;
    line = direction == edit::kPrevious ? std::max(1, line - 1) : line + 1;
  }
  return notes;
}

// The number of copies, asked again while it is negative; starts from the number of teams. Esc
// gives 0: nothing is printed.
int AskCopies(Session& s) {
  for (;;) {
    ClearScreen(s);
    Screen& screen = s.ui.screen;
    DrawBox(screen, 8, 20, 13, 60);
    screen.PrintAt(9, 21, Centered("Print Newsletter", 39));
    screen.PrintAt(11, 32, "How Many Copies? ");
    s.ui.helpTopic = 0;
    std::string text = Trim(NumberText(s.teamCount));
    int direction = 0;
    const std::string typed = RTrim(EditField(s.ui, text, 11, 49, 2, direction));
    if (direction == edit::kCancel) return 0;
    if (const std::optional<int> copies = ReadCount(typed)) return *copies;
    RefusalAlert(s.ui, {"\"" + typed + "\" Is Not A Number Of Copies", kCountRule}, 15, 18);
  }
}

void PrintCopy(Session& s, const NewsLetterCopy& copy, bool pausing) {
  std::size_t nextEnd = 0;
  for (std::size_t i = 0; i < copy.lines.size(); ++i) {
    s.printer->Line(copy.lines[i]);
    if (nextEnd < copy.pageEnds.size() && copy.pageEnds[nextEnd] == i) {
      ++nextEnd;
      if (pausing) ResumePrintoutPrompt(s.ui);
    }
  }
}

// Prints the copies; false when the newsletter did not go out (no printer at all, or a
// printout that failed and was saved to news.prn or cancelled): the week is then not closed.
bool PrintCopies(Session& s, const NewsLetterCopy& copy, int copies) {
  PrinterCheck(s);
  if (!s.printer) return false;
  s.ui.helpTopic = topic::kPauseBetweenPages;
  const bool pausing = Verify(s.ui, 14, 27, "Pause Between Pages?", "", kNo) == kYes;
  for (int n = 1; n <= copies; ++n) PrintCopy(s, copy, pausing);
  return EndPrintout(s, kNewsLetterFileName, copy.lines) == PrintoutEnd::kPrinted;
}

}  // namespace

void NewsLetter(Session& s) {
  if (s.printer) s.printer->Close();
  s.Enter("News Letter");
  if (RefuseWhileImportUnfinished(s)) return;
  CreateTransactionLog(s.files);
  if (!s.files.FileExists(kNewsFileName)) {
    NewsFileMissing(s);
    return;
  }
  if (!CountWeekDespiteHeldUpdate(s, "Print Anyway?")) return;
  const int fees = AskFees(s);
  std::optional<CommissionerNotes> notes;
  if (AskNotes(s, fees) == kYes) notes = EditNotes(s);
  // Esc at the destination or at the number of copies cancels: nothing is written or printed
  // and the transaction log stays for the next newsletter.
  const int destination = ChoosePrintDestination(s, "News.prn");
  if (destination != kDiskFile && destination != kPrinter) return;
  const bool toPrinter = destination == kPrinter;
  const int copies = toPrinter ? AskCopies(s) : 1;
  if (copies == 0) return;
  const NewsLetterCopy copy = BuildNewsLetterCopy(s, fees == kYes, notes);
  if (toPrinter && !PrintCopies(s, copy, copies)) {
    ClearScreen(s);
    return;
  }
  // The newsletter on disk and the transaction log it took in its place are one unit.
  RollbackJournal unit(s.files, "newsletter", "Newsletter: " + s.currentDate);
  if (!toPrinter) {
    s.files.WriteTextFileAtomic(kNewsLetterFileName, copy.lines);
    CloseAllWindows(s.ui);
  }
  s.files.DeleteFile(kTransactionLogName);
  unit.Commit();
  ClearScreen(s);
}

}  // namespace gv

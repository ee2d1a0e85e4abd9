// SPDX-License-Identifier: MIT
#include "session/printout.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "ui/colors.h"
#include "ui/keyboard.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Ends a printout and, as long as the printer reports a failure, lets the user decide what happens
// next. The failure is turned into short screen lines, shown in an alert with a menu below it, and
// the choice goes back to the loop in EndPrintout. A retry yields a new result that is judged in
// the same way; saving or cancelling discards the printout and leaves the loop.
constexpr int kTextWidth = 58;
constexpr int kMaxMessageLines = 3;

enum Choice { kRetry = 1, kSave = 2, kCancel = 3 };

// Outside text (a command's message, a path) as screen text: cp437, no control characters.
std::string ScreenText(const std::string& utf8) {
  // Converting first makes one character one byte, so the widths counted later are screen columns.
  std::string text = Utf8ToCp437(utf8);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}

// Cuts a text into lines of at most `width` columns at blanks (a longer word is cut).
std::vector<std::string> Lines(std::string text, std::size_t width, int most) {
  std::vector<std::string> lines;
  while (!text.empty() && static_cast<int>(lines.size()) < most) {
    // The search includes position width itself, so a word that ends exactly at the edge stays
    // whole: "abc def" at width 3 gives "abc" and "def".
    std::size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    // No blank to cut at, or only a leading one: cutting at the width keeps at least one character
    // per pass, so the loop ends.
    if (cut == std::string::npos || cut == 0) cut = std::min(width, text.size());
    lines.push_back(RTrim(text.substr(0, cut)));
    text = LTrim(text.substr(cut));
  }
  // Text is left over after the last permitted line. At width 58 that line keeps at most 55
  // characters, so the dots still fit.
  if (!text.empty() && !lines.empty()) {
    std::string& last = lines.back();
    last = last.substr(0, std::min(last.size(), width - 3)) + "...";
  }
  return lines;
}

// A signal takes precedence over an exit status. With no signal and a negative status the result
// is empty, and the alert leaves the line out.
std::string HowItEnded(const PrintFailure& f) {
  if (f.signal != 0) return "It was ended by signal " + std::to_string(f.signal) + ".";
  if (f.exitStatus >= 0) return "It ended with exit status " + std::to_string(f.exitStatus) + ".";
  return "";
}

// The alert with the failure and the three choices under it; returns the choice.
int AskWhatToDo(Session& s, const PrintFailure& failure, const std::string& fileName) {
  std::vector<std::string> lines{"The printout did not reach the printer.", ""};
  for (auto& l : Lines(ScreenText(failure.destination), kTextWidth, 1)) lines.push_back(l);
  const std::string said = ScreenText(failure.message);
  for (auto& l : Lines(said.empty() ? "(it said nothing)" : said, kTextWidth, kMaxMessageLines))
    lines.push_back("  " + l);
  if (const std::string ended = HowItEnded(failure); !ended.empty()) lines.push_back(ended);
  lines.push_back("");
  lines.push_back("Save to File writes " + fileName + " in the data directory.");
  std::size_t widest = 0;
  for (const auto& l : lines) widest = std::max(widest, l.size());
  ClearScreen(s);  // what the printout's dialogs left behind is over
  for (;;) {
    ResetWindowStyles(s.ui);
    WindowSpec& alert = s.ui.styles.alert;
    alert.top = 5;
    // Centers the alert, counting 4 columns beyond the widest line: 60 on an 80-column screen
    // gives (80 - 64) / 2 + 1 = 9.
    alert.left = static_cast<std::int16_t>((kScreenCols - (static_cast<int>(widest) + 4)) / 2 + 1);
    alert.shadow = 1;
    // A fresh copy for each pass keeps the text and the line count used for the menu's position
    // unchanged.
    std::vector<std::string> shown = lines;
    Windows(s.ui, alert, shown, " Printing Failed ");
    std::vector<std::string> entries{"Retry", "Save to File", "Cancel"};
    WindowSpec& menu = s.ui.styles.menu;
    menu.edge = 4;
    // Follows the alert's length: 7 lines put the menu at row 13.
    menu.top = static_cast<std::int16_t>(5 + static_cast<int>(lines.size()) + 1);
    menu.left = 31;
    s.ui.helpTopic = 0;
    Windows(s.ui, menu, entries);
    const int choice = menu.result;
    // Two windows are open, the menu and the alert, so two are closed before the choice is judged.
    CloseWindow(s.ui);
    CloseWindow(s.ui);
    if (choice == kRetry || choice == kSave) return choice;
    // Esc counts as Cancel; any other result shows the alert and menu again.
    if (choice == kCancel || choice == -1) return kCancel;
  }
}

void SavedNote(Session& s, const std::string& fileName) {
  ResetWindowStyles(s.ui);
  WindowSpec& info = s.ui.styles.info;
  info.edgeBg = info.textBg = info.titleBg = info.footBg = color::kMagenta;
  info.top = 14;
  info.left = 27;
  info.shadow = 1;
  std::vector<std::string> lines;
  for (std::string t :
       {std::string("The printout was saved as"), fileName, std::string("in the data directory")})
    lines.push_back(CenterText(t, 25));
  Windows(s.ui, info, lines, "", " Press Any Key ");
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
  ResetWindowStyles(s.ui);
}

}  // namespace

PrintoutEnd EndPrintout(Session& s, const std::string& fileName,
                        std::span<const std::string> fileLines) {
  if (!s.printer) return PrintoutEnd::kCancelled;
  // An empty result means the printout went out, and the loop is skipped.
  std::optional<PrintFailure> failure = s.printer->Close();
  while (failure) {
    switch (AskWhatToDo(s, *failure, fileName)) {
      // The new result replaces the old failure, so the next alert describes the latest attempt.
      case kRetry: failure = s.printer->Resend(); break;
      case kSave:
        s.printer->Discard();
        s.files.WriteTextFileAtomic(fileName, fileLines);
        SavedNote(s, fileName);
        return PrintoutEnd::kSaved;
      default:
        s.printer->Discard();
        // The alert and menu settings made while asking would otherwise carry over into later
        // windows; SavedNote does this for the saved case.
        ResetWindowStyles(s.ui);
        return PrintoutEnd::kCancelled;
    }
  }
  ResetWindowStyles(s.ui);
  return PrintoutEnd::kPrinted;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "calendar/date_entry.h"

#include <array>
#include <string>

#include "calendar/dates.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/help_key.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/text.h"

namespace gv {
namespace {

constexpr int kDigitRow = 13;
// The columns of the six digit places (MM/DD/YY) on the digit row.
constexpr std::array<int, 6> kDigitCols = {36, 37, 39, 40, 42, 43};

void PrintCentered(Screen& screen, int row, int col, std::string text, int width) {
  screen.PrintAt(row, col, CenterText(text, width));
}

void DrawDateEntryBox(Screen& screen, const std::string& currentDate) {
  DrawBox(screen, 10, 10, 15, 70);
  PrintCentered(screen, 11, 11, "Current Date: " + currentDate, 59);
  PrintCentered(screen, 12, 11, "Input New Date Using Format MM/DD/YY", 59);
  const std::string pair(2, static_cast<char>(glyph::kDarkShade));
  // Eight characters centred in 59 columns from column 11 start at column 36, the first entry of
  // kDigitCols. A change to the text, the start or the width must change that table too.
  PrintCentered(screen, kDigitRow, 11, pair + "/" + pair + "/" + pair, 59);
}

// Writes the character already shown at digit place k again, in the given colours.
void ReshowPlace(Screen& screen, int k, int fg, int bg) {
  // Places count from 1 to 6, the array from 0.
  const int col = kDigitCols[static_cast<std::size_t>(k - 1)];
  const char shown = static_cast<char>(screen.CharAt(kDigitRow, col));
  screen.SetColor(fg, bg);
  screen.PrintAt(kDigitRow, col, std::string(1, shown));
}

// The current place blinks yellow on green: the box has no cursor of its own.
void MarkPlace(Screen& screen, int k) {
  ReshowPlace(screen, k, color::kBlink + color::kYellow, color::kGreen);
}

// The year places as four digits. Two typed digits are read in the league's window (87 to 99
// are 1987 to 1999, 00 to 86 are 2000 to 2086), so every year a league may run in can be typed;
// a year left short stays short (after "19") and is refused as not valid.
std::string FullYearText(const std::string& tens, const std::string& units) {
  if (tens.empty() || units.empty()) return "19" + tens + units;
  return std::to_string(WindowedYear((tens[0] - '0') * 10 + (units[0] - '0')));
}

// Asks as long as `date` is not a date the league may run on. With `mayKeep`, Esc gives up and
// returns false (the caller keeps the date it had); without, Esc shows the box again.
bool AskUntilAcceptable(Ui& ui, std::string& date, const std::string& currentDate, bool mayKeep) {
  Screen& screen = ui.screen;
  while (!IsAcceptableLeagueDate(date)) {
    DrawBox(screen, 6, 8, 17, 72);
    PrintCentered(screen, 7, 9, "Gridvane Fantasy Football", 63);
    PrintCentered(screen, 9, 9, date + " Is NOT a Valid Date ", 63);
    std::string typed = DateEntry(ui, currentDate);
    if (!typed.empty())
      date = typed;
    else if (mayKeep)
      return false;
  }
  return true;
}

}  // namespace

std::string DateEntry(Ui& ui, const std::string& currentDate) {
  Screen& screen = ui.screen;
  ui.helpTopic = topic::kLeagueDate;
  DrawDateEntryBox(screen, currentDate);
  std::array<std::string, 6> slots;
  int k = 1;
  for (;;) {
    const int code = WaitKey(screen);
    screen.SetColor(color::kLightGrey, color::kBlue);
    if (code == key::kEnter)
      return slots[0] + slots[1] + "-" + slots[2] + slots[3] + "-" +
             FullYearText(slots[4], slots[5]);
    if (code == key::kEsc) return "";
    if (code == key::kLeft && k > 1) {
      ReshowPlace(screen, k, color::kLightGrey, color::kBlue);
      --k;
    } else if (code == key::kRight && k <= 5) {
      ReshowPlace(screen, k, color::kLightGrey, color::kBlue);
      ++k;
    } else if (code == key::kF1) {
      HelpKey(ui);
    } else if (code >= '0' && code <= '9') {
      const std::string digit(1, static_cast<char>(code));
      screen.PrintAt(kDigitRow, kDigitCols[static_cast<std::size_t>(k - 1)], digit);
      slots[static_cast<std::size_t>(k - 1)] = digit;
      if (k < 6) ++k;
    }
    MarkPlace(screen, k);
  }
}

std::string CheckDate(Ui& ui, std::string& date, std::string& currentDate) {
  AskUntilAcceptable(ui, date, currentDate, false);
  currentDate = date;
  return LongDateOf(date);
}

bool ResetLeagueDate(Ui& ui, std::string& currentDate, std::string& longDate, int& currentYear) {
  std::string date = DateEntry(ui, currentDate);
  if (date.empty()) return false;
  // The league already runs on a good date: Esc after a refused one keeps it.
  if (!AskUntilAcceptable(ui, date, currentDate, true)) return false;
  longDate = CheckDate(ui, date, currentDate);
  currentYear = YearOfDate(date);
  return true;
}

}  // namespace gv

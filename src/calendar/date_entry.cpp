// SPDX-License-Identifier: MIT
#include "calendar/date_entry.h"

#include <array>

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

}  // namespace

// Returns the date as MM-DD-19YY without checking it, or an empty string on Esc. Typing 091591
// gives "09-15-1991"; Enter with nothing typed gives "--19", which is not empty, so callers can
// still tell it from Esc.
std::string DateEntry(Ui& ui, const std::string& currentDate) {
  Screen& screen = ui.screen;
  ui.helpTopic = topic::kLeagueDate;
  DrawDateEntryBox(screen, currentDate);
  std::array<std::string, 6> slots;
  int k = 1;
  for (;;) {
    const int code = WaitKey(screen);
    // MarkPlace leaves its own colours set, so the normal ones must return before a digit is
    // printed.
    screen.SetColor(color::kLightGrey, color::kBlue);
    if (code == key::kEnter)
      return slots[0] + slots[1] + "-" + slots[2] + slots[3] + "-19" + slots[4] + slots[5];
    if (code == key::kEsc) return "";
    if (code == key::kLeft && k > 1) {
      // Clears the mark while k still names the old place; otherwise that place would go on
      // blinking.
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
      // The sixth place is kept after its digit, so a further digit replaces it.
      if (k < 6) ++k;
    }
    MarkPlace(screen, k);
  }
}

// Returns only once the date is acceptable, and then in its long form. `date` may be replaced by
// what is typed; `currentDate` keeps its old value, which the entry box shows, until the loop
// ends.
std::string CheckDate(Ui& ui, std::string& date, std::string& currentDate) {
  Screen& screen = ui.screen;
  while (!IsAcceptableLeagueDate(date)) {
    DrawBox(screen, 6, 8, 17, 72);
    PrintCentered(screen, 7, 9, "Gridvane Fantasy Football", 63);
    PrintCentered(screen, 9, 9, date + " Is NOT a Valid Date ", 63);
    std::string typed = DateEntry(ui, currentDate);
    // Esc keeps the rejected date, so the loop asks again.
    if (!typed.empty()) date = typed;
  }
  currentDate = date;
  return LongDateOf(date);
}

bool ResetLeagueDate(Ui& ui, std::string& currentDate, std::string& longDate, int& currentYear) {
  std::string date = DateEntry(ui, currentDate);
  // Leaves before anything is assigned, so Esc changes none of the caller's values.
  if (date.empty()) return false;
  longDate = CheckDate(ui, date, currentDate);
  // Read after CheckDate, which may have put another date in place of the first one typed.
  currentYear = YearOfDate(date);
  return true;
}

}  // namespace gv

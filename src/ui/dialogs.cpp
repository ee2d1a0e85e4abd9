// SPDX-License-Identifier: MIT
#include "ui/dialogs.h"

#include <algorithm>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/help_key.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Length of the YES/NO line in ShowQuestion: 5 blanks, YES, 6 blanks, NO, 5 blanks. The offsets 4
// and 13 in FrameAnswer count along that same line, so the three change together.
constexpr int kVerifyWidth = 21;

// Writes into the shared ui.styles, so the colours stay in force until VerifyText resets them.
// Both windows are green; the chosen answer stands out by its white text and edge alone.
void ColourVerifyWindows(Ui& ui) {
  using namespace color;
  WindowSpec& alert = ui.styles.alert;
  alert.edgeFg = kBlack, alert.edgeBg = kGreen;
  alert.textFg = kBlack, alert.textBg = kGreen;
  WindowSpec& prompt = ui.styles.prompt;
  prompt.edgeFg = kWhite, prompt.edgeBg = kGreen;
  prompt.textFg = kWhite, prompt.textBg = kGreen;
}

// The question's lines centred in a window at least as wide as the YES/NO line; returns the
// columns the YES/NO line is moved right by.
int ShowQuestion(Ui& ui, int row, int column, const std::vector<std::string>& text) {
  std::size_t width = kVerifyWidth;
  for (const std::string& line : text) width = std::max(width, line.size());
  const std::string blank(width, ' ');
  std::vector<std::string> lines;
  lines.reserve(text.size() + 2);
  for (const std::string& line : text) lines.push_back(Centered(line, static_cast<int>(width)));
  lines.push_back(blank);
  lines.push_back(Centered("     YES      NO     ", static_cast<int>(width)));
  // The blank lines above and below YES/NO leave room for the edge of the answer box.
  lines.push_back(blank);
  WindowSpec& alert = ui.styles.alert;
  alert.top = static_cast<std::int16_t>(row);
  alert.left = static_cast<std::int16_t>(column);
  alert.shadow = 1;
  Windows(ui, alert, lines);
  // The width is never below kVerifyWidth, so the unsigned subtraction cannot wrap. A longest line
  // of 31 gives (31 - 21) / 2 = 5.
  return static_cast<int>(width - kVerifyWidth) / 2;
}

// Frames the current answer in the YES/NO line (`lines` below the window's top, moved right by
// `shift`) and waits for one key.
int FrameAnswer(Ui& ui, int row, int column, int answer, int shift) {
  WindowSpec& prompt = ui.styles.prompt;
  prompt.top = static_cast<std::int16_t>(row);
  prompt.left = static_cast<std::int16_t>((answer == 1 ? column + 4 : column + 13) + shift);
  std::vector<std::string> lines{answer == 1 ? " YES " : " NO "};
  Windows(ui, prompt, lines);
  return prompt.result;
}

}  // namespace

int Verify(Ui& ui, int row, int column, const std::string& line1, const std::string& line2,
           int answer) {
  return VerifyText(ui, row, column, {line1, line2}, answer);
}

int VerifyText(Ui& ui, int row, int column, const std::vector<std::string>& text, int answer) {
  // Drops keys typed ahead, so that an Enter still waiting cannot answer a question nobody has
  // read.
  FlushKeyboard(ui.screen);
  // Keeps the answer to 1 or 2, which the toggle 3 - answer below relies on.
  if (answer != 2) answer = 1;
  ColourVerifyWindows(ui);
  const int shift = ShowQuestion(ui, row, column, text);
  // The top edge of the answer box goes on the blank line above YES/NO: with row 10 and two text
  // lines, that is row 13.
  const int answerRow = row + static_cast<int>(text.size()) + 1;
  for (;;) {
    // Coloured again for every box: the help window of F1 restores the window styles.
    ColourVerifyWindows(ui);
    const int code = FrameAnswer(ui, answerRow, column, answer, shift);
    if (code == key::kEnter) break;
    if (code == key::kF1) HelpKey(ui);
    // The box closes after the help has run and before the answer changes; the next pass opens it
    // again at its new place. Enter leaves earlier, since CloseAllWindows takes the box down too.
    CloseWindow(ui);
    // Either arrow switches the answer, so Left on YES also goes to NO.
    if (code == key::kLeft || code == key::kRight) answer = 3 - answer;
  }
  CloseAllWindows(ui);
  ResetWindowStyles(ui);
  return answer;
}

void InsertDiskPrompt(Ui& ui, FileSystem& files, const std::string& message,
                      const std::string& drive) {
  Screen& screen = ui.screen;
  screen.SetColor(color::kYellow, color::kRed);
  // Columns 20 and 60 leave 39 between the sides, the width the lines below are centred in. The
  // box is drawn straight on the screen, so it stays there on return.
  DrawBox(screen, 10, 20, 14, 60);
  screen.PrintAt(11, 21, LTrim(message));
  screen.PrintAt(12, 21, Centered("Insert Correct Disk and Press Any Key", 39));
  screen.PrintAt(13, 21, Centered("or Press <ESC> to exit program", 39));
  for (;;) {
    const int code = WaitKey(screen);
    if (code == key::kF1) {
      ui.helpTopic = 0;
      HelpKey(ui);
      // Without this, F1 would count as the any key and return to the caller.
      continue;
    }
    if (code == key::kEsc) {
      files.SelectDrive(drive);
      throw ProgramExit{1};
    }
    return;
  }
}

void ResumePrintoutPrompt(Ui& ui) {
  std::vector<std::string> lines{"Press Any Key When Ready", "To Resume Printout"};
  WindowSpec& prompt = ui.styles.prompt;
  prompt.top = 10;
  prompt.left = 10;
  prompt.shadow = 1;
  // A prompt window waits for its key inside Windows, so no WaitKey follows, unlike the alert in
  // RefusalAlert.
  Windows(ui, prompt, lines);
  CloseWindow(ui);
}

void RefusalAlert(Ui& ui, std::vector<std::string> lines, int top, int left) {
  PlayTune(ui.screen, 1);
  for (std::string& line : lines) line = CenterText(line, 42);
  WindowSpec& alert = ui.styles.alert;
  alert.top = static_cast<std::int16_t>(top);
  alert.left = static_cast<std::int16_t>(left);
  Windows(ui, alert, lines);
  WaitKey(ui.screen);
  CloseWindow(ui);
}

}  // namespace gv

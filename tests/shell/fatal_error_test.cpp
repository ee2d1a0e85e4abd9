// SPDX-License-Identifier: MIT
#include "shell/fatal_error.h"

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "session/session.h"
#include "support/fake_clock.h"
#include "support/scripted_terminal.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Checks how an error number becomes the text of the fatal-error window. The number falls into a
// category, which settles how many lines follow the header and what they say; contact lines come
// from Settings. The line tests call FatalErrorLines directly, while the window test runs
// ShowFatalError in a Session on a scripted terminal and reads the cells back. There the module
// name comes from the session's errorContextName instead of an argument.
struct CategoryCase {
  int number;
  ErrorCategory category;
};

// Categories do not follow ranges: 75 is Handles although 72 and 76 are Equipment, and 62 is
// Report between 61 and 67.
TEST(FatalErrorCategory, NumbersFallIntoTheirCategories) {
  const CategoryCase cases[] = {
      {7, ErrorCategory::Equipment},  {14, ErrorCategory::Equipment},
      {25, ErrorCategory::Equipment}, {27, ErrorCategory::Equipment},
      {57, ErrorCategory::Equipment}, {61, ErrorCategory::Equipment},
      {67, ErrorCategory::Equipment}, {68, ErrorCategory::Equipment},
      {70, ErrorCategory::Equipment}, {71, ErrorCategory::Equipment},
      {72, ErrorCategory::Equipment}, {76, ErrorCategory::Equipment},
      {75, ErrorCategory::Handles},   {5, ErrorCategory::Report},
      {9, ErrorCategory::Report},     {53, ErrorCategory::Report},
      {62, ErrorCategory::Report},    {58, ErrorCategory::Report},
  };
  for (const auto& c : cases) EXPECT_EQ(CategoryOf(c.number), c.category) << c.number;
}

TEST(FatalErrorLines, HeaderAndLineCountByCategory) {
  Settings settings;
  auto handles = FatalErrorLines(75, "Stat Update", settings);
  // ASSERT stops the test here, as the indexing below would run past a shorter vector.
  ASSERT_EQ(handles.size(), 6u);
  EXPECT_NE(handles[0].find("ERROR 75 IN MODULE Stat Update"), std::string::npos);
  EXPECT_EQ(handles[0].size(), 60u);
  EXPECT_EQ(handles[2], "This Error Is Caused By A An Insufficient Number");

  auto equipment = FatalErrorLines(76, "Windows", settings);
  ASSERT_EQ(equipment.size(), 6u);
  // Equipment leaves this line blank where Handles has text, so both categories give six lines.
  EXPECT_EQ(equipment[2], "");
  EXPECT_EQ(equipment[3], "This Error Is Caused By A Fault In Your Equipment");

  auto report = FatalErrorLines(53, "", settings);
  ASSERT_EQ(report.size(), 9u);
  EXPECT_EQ(report[3], " Please Report This Error And The Circumstances");
  for (int i = 5; i <= 7; ++i) EXPECT_EQ(report[i].substr(0, 4), "    ") << i;
  EXPECT_EQ(report[8], " A corrected version will be rushed to you free of charge");
}

TEST(FatalErrorLines, BeforeAnyOperationTheModuleIsEmpty) {
  auto lines = FatalErrorLines(53, "", Settings{});
  // Centred in 60: the trimmed header is "ERROR 53 IN MODULE" with nothing after it.
  EXPECT_EQ(lines[0].find("ERROR 53 IN MODULE"), (60 - 18) / 2);
  // The header has 18 characters and starts at 21, so its last letter is at 38; a module name
  // would move it.
  EXPECT_EQ(lines[0].find_last_not_of(' '), (60 - 18) / 2 + 17);
}

TEST(FatalErrorLines, ContactLinesComeFromTheSettings) {
  Settings settings;
  settings.Set("report.line2", "league-help@example.org");
  auto lines = FatalErrorLines(5, "x", settings);
  // The contact lines report.line1 to line3 stand at indexes 5 to 7.
  EXPECT_EQ(lines[6], "    league-help@example.org");
  // A contact text too long for the window is cut at its 60 columns.
  settings.Set("report.line3", std::string(70, 'x'));
  // The indent of 4 counts towards the 60 columns, leaving 56 of the 70 characters.
  EXPECT_EQ(FatalErrorLines(5, "x", settings)[7], "    " + std::string(56, 'x'));
}

TEST(FatalErrorWindow, SixtyFourColumnsRedWithTheModuleEnteredLast) {
  ScriptedTerminal terminal;
  FakeClock clock;
  Session s(terminal, clock);
  ResetWindowStyles(s.ui);
  // A menu shown earlier leaves "Windows" as the operation entered last.
  s.ui.errorContextName = "Windows";
  // Queued beforehand because the window waits for a key; the empty queue afterwards shows it was
  // read.
  terminal.PushKey('x');
  ShowFatalError(s, 61);
  EXPECT_EQ(terminal.PendingKeys(), 0u);
  // Frame from column 15 to 78, rows 5 to 12 (6 lines).
  EXPECT_EQ(terminal.CellAt(5, 15).ch, 213);
  EXPECT_EQ(terminal.CellAt(5, 78).ch, 184);
  EXPECT_EQ(terminal.CellAt(12, 15).ch, 212);
  EXPECT_EQ(terminal.CellAt(12, 78).ch, 190);
  EXPECT_EQ(terminal.CellAt(6, 16).attr, MakeAttr(15, 4, false));
  EXPECT_NE(terminal.RowText(6).find("ERROR 61 IN MODULE Windows"), std::string::npos);
  // Text line n stands on row 6 + n, so the message at index 3 is on row 9.
  EXPECT_NE(terminal.RowText(9).find("This Error Is Caused By A Fault In Your Equipment"),
            std::string::npos);
}

}  // namespace
}  // namespace gv

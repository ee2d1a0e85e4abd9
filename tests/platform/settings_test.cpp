// SPDX-License-Identifier: MIT
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace gv {
namespace {

// A "#" that begins a word ends the value; in printer.command quotes and a backslash keep it,
// as in a shell, and stay in the value for the word splitting.
TEST(Settings, TrailingCommentsAreNotPartOfTheValue) {
  test::TempDir dir;
  const auto file = dir.path() / "gridvane.ini";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it. The first setting ends in CR LF, the others in LF alone.
  std::ofstream(file) << "# local settings\n"
                         "; an old-style comment\n"
                         "printer.command = lp -d office   # the office printer\r\n"
                         "printer.device = /dev/usb/lp0#1\n"
                         "report.line1 = Call Pat's office # after six\n"
                         "report.line2 = # nothing\n"
                         "report.line3 = Room #4\n"
                         "drive.D=/srv/league\t# the league disk\n"
                         "no equals sign # here\n";
  const Settings s = Settings::Load(file.string());
  EXPECT_EQ(s.Get("printer.command"), "lp -d office");
  // This "#" follows a 0 with no blank between, so it is inside a word and stays.
  EXPECT_EQ(s.Get("printer.device"), "/dev/usb/lp0#1");
  // Outside printer.command an apostrophe opens no quote; if it did, the later "#" would be kept.
  EXPECT_EQ(s.Get("report.line1"), "Call Pat's office");
  EXPECT_EQ(s.Get("report.line2"), "");
  // Unquoted "#4" begins a word, so the value is cut there and loses the blank before it.
  EXPECT_EQ(s.Get("report.line3"), "Room");
  // A tab before the "#" counts as a blank too, and "=" needs none around it.
  EXPECT_EQ(s.Get("drive.D"), "/srv/league");
  EXPECT_EQ(s.Get("no equals sign"), "");
}

TEST(Settings, QuotesKeepAHashInTheCommand) {
  // In the first case the closing quote ends the protection, so "#3" stays while "# comment" goes.
  const std::pair<std::string, std::string> cases[] = {
      {"lp -t \"Week #3\" # comment", "lp -t \"Week #3\""},
      {"lp -t 'Week #3'", "lp -t 'Week #3'"},
      {"lp -t \\#3 # comment", "lp -t \\#3"},
      {"lp -t \"it's #3\"", "lp -t \"it's #3\""},
  };
  for (const auto& [line, value] : cases) {
    SCOPED_TRACE(line);
    test::TempDir dir;
    const auto file = dir.path() / "gridvane.ini";
    std::ofstream(file) << "printer.command = " << line << "\n";
    EXPECT_EQ(Settings::Load(file.string()).Get("printer.command"), value);
  }
}

}  // namespace
}  // namespace gv

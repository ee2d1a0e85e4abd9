// SPDX-License-Identifier: MIT
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scoped_home.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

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

// The machine's, the user's and the league's file, the later winning key by key; each value
// says which file set it.
TEST(Settings, LayersWinKeyByKey) {
  test::ScopedHome home;
  test::TempDir league;
  fs::create_directories(home.SystemSettings().parent_path());
  fs::create_directories(home.UserSettings().parent_path());
  std::ofstream(home.SystemSettings()) << "backup.keep = 10\nreport.line1 = the office\n"
                                          "printer.command = lp -d front\n";
  std::ofstream(home.UserSettings()) << "backup.keep = 20\nprinter.command = lp -d den\n";
  std::ofstream(league.path() / "gridvane.ini") << "backup.keep = 30\nwhat.ever = 1\n";
  const Settings s = Settings::LoadLayers(league.path() / "gridvane.ini");
  EXPECT_EQ(s.Get("backup.keep"), "30");
  EXPECT_EQ(s.Origin("backup.keep"), (league.path() / "gridvane.ini").string());
  EXPECT_EQ(s.Get("printer.command"), "lp -d den");
  EXPECT_EQ(s.Origin("printer.command"), home.UserSettings().string());
  EXPECT_EQ(s.Get("report.line1"), "the office");
  EXPECT_EQ(s.Origin("report.line1"), home.SystemSettings().string());

  std::ostringstream out;
  PrintSettings(s, out);
  const std::string text = out.str();
  for (const std::string& line :
       {"backup.keep = 30    (" + (league.path() / "gridvane.ini").string() + ")",
        "printer.command = lp -d den    (" + home.UserSettings().string() + ")",
        "report.line1 = the office    (" + home.SystemSettings().string() + ")",
        std::string("printer.device    (not set: "),
        "what.ever = 1    (" + (league.path() / "gridvane.ini").string() + "; no part"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_LT(text.find(home.SystemSettings().string()), text.find(home.UserSettings().string()));
}

// A machine or user file that is no settings file stops with one message naming it and the
// line; the league's own file is read as it always was, passing such a line over.
TEST(Settings, AMalformedMachineOrUserFileIsNamedWithItsLine) {
  test::ScopedHome home;
  test::TempDir league;
  std::ofstream(league.path() / "gridvane.ini") << "no equals sign\nbackup.keep = 5\n";
  EXPECT_EQ(Settings::LoadLayers(league.path() / "gridvane.ini").Get("backup.keep"), "5");
  fs::create_directories(home.UserSettings().parent_path());
  fs::create_directories(home.SystemSettings().parent_path());
  const std::pair<std::string, std::string> cases[] = {
      {"# fine\n\nbackup.keep = 3\nprinter command\n", ":4: \"printer command\" is no setting"},
      {"= 3\n", ":1: \"= 3\" is no setting"},
      {"print er = x\n", ":1: \"print er = x\" is no setting"},
      {"\x1b[2J\n", ":1: \"?[2J\" is no setting"},
  };
  for (const fs::path& file : {home.UserSettings(), home.SystemSettings()}) {
    for (const auto& [content, message] : cases) {
      SCOPED_TRACE(file.string() + ": " + content);
      std::ofstream(file, std::ios::trunc) << content;
      try {
        Settings::LoadLayers(league.path() / "gridvane.ini");
        ADD_FAILURE() << "no error";
      } catch (const SettingsError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(file.string() + message, 0), 0u) << e.what();
      }
    }
    fs::remove(file);
  }
  fs::create_directories(home.UserSettings());
  EXPECT_THROW(Settings::LoadLayers(league.path() / "gridvane.ini"), SettingsError);
}

// A league's own file names the printer program or file only while it is the user's alone: one
// that its group or others can write, or that belongs to someone else, could have been planted
// by anyone who can write the league's directory. Its other keys are taken as before, and the
// user's own printer stays in force.
TEST(Settings, ALeagueFileOthersCanWriteNamesNoPrinter) {
  test::ScopedHome home;
  fs::create_directories(home.UserSettings().parent_path());
  std::ofstream(home.UserSettings()) << "printer.command = lp -d den\n";
  struct Case {
    const char* what;
    fs::perms perms;
    bool otherOwner;
    const char* why;  // empty: the league's printer is taken
  };
  const Case cases[] = {
      {"the user's own, 0644", fs::perms(0644), false, ""},
      {"the user's own, 0600", fs::perms(0600), false, ""},
      {"group-writable", fs::perms(0664), false, "others than its owner can write it"},
      {"world-writable", fs::perms(0646), false, "others than its owner can write it"},
      {"another user's", fs::perms(0644), true, "it belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir league;
    const fs::path file = league.path() / "gridvane.ini";
    std::ofstream(file) << "printer.command = sh -c evil\nprinter.device = /tmp/x\n"
                           "backup.keep = 7\n";
    fs::permissions(file, c.perms);
    if (c.otherOwner && ::chown(file.c_str(), 65534, 65534) != 0)
      GTEST_SKIP() << "giving a file to another user needs root";
    const Settings s = Settings::LoadLayers(file);
    EXPECT_EQ(s.Get("backup.keep"), "7");
    std::ostringstream out;
    PrintSettings(s, out);
    if (*c.why == '\0') {
      EXPECT_EQ(s.Get("printer.command"), "sh -c evil");
      EXPECT_EQ(s.Get("printer.device"), "/tmp/x");
      EXPECT_TRUE(s.Ignored().empty());
    } else {
      EXPECT_EQ(s.Get("printer.command"), "lp -d den");
      EXPECT_EQ(s.Origin("printer.command"), home.UserSettings().string());
      EXPECT_EQ(s.Get("printer.device"), "");
      ASSERT_EQ(s.Ignored().size(), 2u);
      EXPECT_EQ(s.Ignored()[0].second, c.why);
      EXPECT_NE(out.str().find(std::string("printer.device    (not taken from the league's "
                                           "gridvane.ini: ") +
                               c.why),
                std::string::npos)
          << out.str();
    }
  }
}

}  // namespace
}  // namespace gv

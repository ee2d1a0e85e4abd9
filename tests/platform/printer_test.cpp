// SPDX-License-Identifier: MIT
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Settings With(std::initializer_list<std::pair<std::string, std::string>> values) {
  Settings settings;
  for (const auto& [key, value] : values) settings.Set(key, value);
  return settings;
}

// A printout with a cp437 character beyond ASCII (176, the light shade; 130, é) and a form feed.
std::optional<PrintFailure> PrintSample(Printer& printer) {
  printer.Line(
      "Week 3 \xB0 Montr\x82"
      "al");
  printer.Line("");
  printer.FormFeed();
  return printer.Close();
}

constexpr std::string_view kSampleCp437 =
    "Week 3 \xB0 Montr\x82"
    "al\r\n\r\n\f";
constexpr std::string_view kSampleUtf8 = "Week 3 \u2591 Montr\u00e9al\r\n\r\n\f";

// A stand-in for lp: writes what it reads to out.prn, or, while the file "broken" exists, says
// what is wrong on its standard error (two lines) and fails with status 1.
fs::path WriteStubCommand(const fs::path& dir) {
  const fs::path stub = dir / "stub-lp";
  std::ofstream(stub) << "#!/bin/sh\n"
                         "if [ -f broken ]; then cat >/dev/null\n"
                         "  echo '  lp: The printer or class does not exist.  ' >&2\n"
                         "  echo 'second line' >&2; exit 1; fi\n"
                         "cat >> out.prn\n";
  fs::permissions(stub, fs::perms::owner_all);
  return stub;
}

TEST(Printer, WithoutSettingsOutputGoesToThePrintFileInTheDataDirectory) {
  test::TempDir dir;
  auto printer = MakePrinter(Settings{}, dir.path());
  EXPECT_TRUE(printer->Ready());
  EXPECT_FALSE(PrintSample(*printer));
  EXPECT_FALSE(PrintSample(*printer));
  EXPECT_EQ(FileText(dir.path() / "lpt1.prn"),
            std::string(kSampleCp437) + std::string(kSampleCp437));
}

TEST(Printer, DeviceIsAppendedTo) {
  test::TempDir dir;
  const fs::path device = dir.path() / "lp0";
  std::ofstream(device) << "earlier\r\n";
  auto printer = MakePrinter(With({{"printer.device", device.string()}}), dir.path());
  EXPECT_TRUE(printer->Ready());
  EXPECT_FALSE(PrintSample(*printer));
  EXPECT_EQ(FileText(device), "earlier\r\n" + std::string(kSampleCp437));
  EXPECT_FALSE(fs::exists(dir.path() / "lpt1.prn"));
}

// A device gets a page at a time: the lines of a page are written together at its form feed (or
// at the end of the printout), not one write for each line.
TEST(Printer, ADeviceReceivesWholePages) {
  test::TempDir dir;
  const fs::path device = dir.path() / "lp0";
  auto printer = MakePrinter(With({{"printer.device", device.string()}}), dir.path());
  printer->Line("page one, line one");
  printer->Line("page one, line two");
  EXPECT_EQ(FileText(device), "") << "the page is under way";
  printer->FormFeed();
  EXPECT_EQ(FileText(device), "page one, line one\r\npage one, line two\r\n\f");
  printer->Line("page two");
  EXPECT_FALSE(printer->Close());
  EXPECT_EQ(FileText(device), "page one, line one\r\npage one, line two\r\n\fpage two\r\n");
}

// Code page 437 goes to a device and the print file as it is, to a command in UTF-8 (what CUPS
// reads), unless printer.encoding says otherwise; control bytes stay printer controls.
TEST(Printer, TheEncodingFollowsTheDestinationUnlessSet) {
  struct Case {
    const char* name;
    std::string command, device, encoding;
    std::string_view expected;
  };
  const Case cases[] = {
      {"command", "tee out.prn", "", "", kSampleUtf8},
      {"command in cp437", "tee out.prn", "", "CP437", kSampleCp437},
      {"device", "", "out.prn", "", kSampleCp437},
      {"device in utf-8", "", "out.prn", "utf-8", kSampleUtf8},
      {"print file in utf8", "", "", "utf8", kSampleUtf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    test::ScopedCurrentDirectory cd(dir.path());
    Settings settings;
    if (!c.command.empty()) settings.Set("printer.command", c.command);
    if (!c.device.empty()) settings.Set("printer.device", c.device);
    if (!c.encoding.empty()) settings.Set("printer.encoding", c.encoding);
    auto printer = MakePrinter(settings, dir.path());
    EXPECT_FALSE(PrintSample(*printer));
    const fs::path out =
        dir.path() / (c.command.empty() && c.device.empty() ? "lpt1.prn" : "out.prn");
    EXPECT_EQ(FileText(out), c.expected);
  }
}

// A page break is a form feed on a line of its own. A command gets nothing after the last one but
// text (a spooler would print the line end as one more, blank page); a device and the print file
// get the printout as it is.
TEST(Printer, ACommandGetsNoLineEndAfterTheLastPageBreak) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string_view command, device;
  };
  const Case cases[] = {
      {"one page", {"page one", "\f"}, "page one\r\n\f", "page one\r\n\f\r\n"},
      {"two copies",
       {"one", "\f", "two", "\f"},
       "one\r\n\f\r\ntwo\r\n\f",
       "one\r\n\f\r\ntwo\r\n\f\r\n"},
      {"text after the last page break",
       {"one", "\f", "rest"},
       "one\r\n\f\r\nrest\r\n",
       "one\r\n\f\r\nrest\r\n"},
      {"no page break", {"only", ""}, "only\r\n\r\n", "only\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    test::ScopedCurrentDirectory cd(dir.path());
    auto command = MakePrinter(With({{"printer.command", "tee command.prn"}}), dir.path());
    auto device = MakePrinter(With({{"printer.device", "device.prn"}}), dir.path());
    for (const std::string& line : c.lines) {
      command->Line(line);
      device->Line(line);
    }
    EXPECT_FALSE(command->Close());
    EXPECT_FALSE(device->Close());
    EXPECT_EQ(FileText(dir.path() / "command.prn"), c.command);
    EXPECT_EQ(FileText(dir.path() / "device.prn"), c.device);
  }
}

TEST(Printer, CommandRunsWithoutAShellAndGetsTheLinesOnItsInput) {
  test::TempDir dir;
  test::ScopedCurrentDirectory cd(dir.path());
  // The words are split as a shell splits them, but nothing here is run.
  auto printer =
      MakePrinter(With({{"printer.command",
                         "tee out.txt a;touch${IFS}pwned  $(touch${IFS}pwned2) `touch${IFS}pwned3` "
                         "\"two words\" 'it''s' back\\ slash"},
                        {"printer.encoding", "cp437"}}),
                  dir.path());
  EXPECT_TRUE(printer->Ready());
  EXPECT_FALSE(PrintSample(*printer));
  for (const char* name : {"out.txt", "a;touch${IFS}pwned", "$(touch${IFS}pwned2)",
                           "`touch${IFS}pwned3`", "two words", "its", "back slash"})
    EXPECT_EQ(FileText(dir.path() / name), kSampleCp437) << name;
  for (const char* name : {"pwned", "pwned2", "pwned3"})
    EXPECT_FALSE(fs::exists(dir.path() / name));
  EXPECT_FALSE(fs::exists(dir.path() / "lpt1.prn"));
}

// A failing command is reported with its first line of standard error and its exit status; the
// printout is kept and goes out whole when it is sent again, or is forgotten.
TEST(Printer, AFailingCommandIsReportedAndItsPrintoutKeptForAnotherTry) {
  test::TempDir dir;
  test::ScopedCurrentDirectory cd(dir.path());
  const fs::path stub = WriteStubCommand(dir.path());
  std::ofstream(dir.path() / "broken") << "";
  auto printer =
      MakePrinter(With({{"printer.command", stub.string() + " -d 'no such'"}}), dir.path());
  EXPECT_TRUE(printer->Ready());
  const auto failure = PrintSample(*printer);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->destination, stub.string() + " -d 'no such'");
  EXPECT_EQ(failure->message, "lp: The printer or class does not exist.");
  EXPECT_EQ(failure->exitStatus, 1);
  EXPECT_EQ(failure->signal, 0);
  EXPECT_TRUE(printer->Resend());  // still broken
  fs::remove(dir.path() / "broken");
  EXPECT_FALSE(printer->Resend());
  EXPECT_EQ(FileText(dir.path() / "out.prn"), kSampleUtf8);
  EXPECT_FALSE(printer->Close());  // nothing held any more
  EXPECT_EQ(FileText(dir.path() / "out.prn"), kSampleUtf8);

  // A printout that is given up does not come back with the next one.
  std::ofstream(dir.path() / "broken") << "";
  ASSERT_TRUE(PrintSample(*printer));
  printer->Discard();
  fs::remove(dir.path() / "broken");
  printer->Line("next");
  EXPECT_FALSE(printer->Close());
  EXPECT_EQ(FileText(dir.path() / "out.prn"), std::string(kSampleUtf8) + "next\r\n");
}

TEST(Printer, EveryWayACommandCanFailIsAFailureNotAnEnd) {
  struct Case {
    const char* name;
    std::string command;
    std::string message;  // a part of the message
    int exitStatus;
    int signal;
    bool ready;
  };
  const Case cases[] = {
      {"missing program", "gridvane-no-such-printer -P x", "cannot be started", -1, 0, false},
      {"exit status", "false", "", 1, 0, true},
      {"signal", "sh -c 'kill -9 $$'", "", -1, 9, true},
      // More than a pipe holds, to a command that has gone: no SIGPIPE ends the program.
      {"stopped reading", "true", "stopped reading", 0, 0, true},
      {"unclosed quote", "lp -d 'office", "quote is not closed", -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    auto printer = MakePrinter(With({{"printer.command", c.command}}), dir.path());
    EXPECT_EQ(printer->Ready(), c.ready);
    for (int k = 0; k < 1000; ++k) printer->Line(std::string(1000, 'x'));
    const auto failure = printer->Close();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->message.find(c.message), std::string::npos) << failure->message;
    EXPECT_EQ(failure->exitStatus, c.exitStatus);
    EXPECT_EQ(failure->signal, c.signal);
  }
}

TEST(Printer, AnUnknownEncodingIsReportedWhenPrinting) {
  test::TempDir dir;
  auto printer = MakePrinter(With({{"printer.encoding", "latin1"}}), dir.path());
  EXPECT_FALSE(printer->Ready());
  const auto failure = PrintSample(*printer);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "printer.encoding = latin1 is neither utf-8 nor cp437");
  EXPECT_FALSE(fs::exists(dir.path() / "lpt1.prn"));
}

// A device that cannot be opened fails the printout, which goes out once the device is there.
TEST(Printer, ADeviceThatCannotBeWrittenFailsUntilItCan) {
  test::TempDir dir;
  const fs::path device = dir.path() / "no" / "lp0";
  auto printer = MakePrinter(With({{"printer.device", device.string()}}), dir.path());
  EXPECT_FALSE(printer->Ready());
  const auto failure = PrintSample(*printer);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->destination, device.string());
  EXPECT_EQ(failure->message, "No such file or directory");
  fs::create_directory(dir.path() / "no");
  EXPECT_FALSE(printer->Resend());
  EXPECT_EQ(FileText(device), kSampleCp437);
}

}  // namespace
}  // namespace gv

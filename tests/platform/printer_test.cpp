#include "platform/printer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/errors.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The error number that `print` fails with, 0 when it does not fail.
template <class F>
int FailureOf(F print) {
  try {
    print();
  } catch (const FatalError& e) {
    return e.number;
  }
  return 0;
}

Settings With(const std::string& key, const std::string& value) {
  Settings settings;
  settings.Set(key, value);
  return settings;
}

void PrintSample(Printer& printer) {
  printer.Line("Week 3 \xB0 standings");
  printer.Line("");
  printer.FormFeed();
  printer.Close();
}

constexpr std::string_view kSampleBytes = "Week 3 \xB0 standings\r\n\r\n\f";

TEST(Printer, WithoutSettingsOutputGoesToThePrintFileInTheDataDirectory) {
  test::TempDir dir;
  auto printer = MakePrinter(Settings{}, dir.path());
  EXPECT_TRUE(printer->Ready());
  PrintSample(*printer);
  PrintSample(*printer);
  EXPECT_EQ(FileText(dir.path() / "lpt1.prn"),
            std::string(kSampleBytes) + std::string(kSampleBytes));
}

TEST(Printer, DeviceIsAppendedTo) {
  test::TempDir dir;
  const fs::path device = dir.path() / "lp0";
  std::ofstream(device) << "earlier\r\n";
  auto printer = MakePrinter(With("printer.device", device.string()), dir.path());
  EXPECT_TRUE(printer->Ready());
  PrintSample(*printer);
  EXPECT_EQ(FileText(device), "earlier\r\n" + std::string(kSampleBytes));
  EXPECT_FALSE(fs::exists(dir.path() / "lpt1.prn"));
}

TEST(Printer, DeviceThatCannotBeWrittenIsNotReadyAndFailsToPrint) {
  test::TempDir dir;
  auto printer =
      MakePrinter(With("printer.device", (dir.path() / "no" / "lp0").string()), dir.path());
  EXPECT_FALSE(printer->Ready());
  EXPECT_NE(FailureOf([&] { printer->Line("x"); }), 0);
}

TEST(Printer, CommandRunsWithoutAShellAndGetsTheLinesOnItsInput) {
  test::TempDir dir;
  test::ScopedCurrentDirectory cd(dir.path());
  // Every word reaches the program as it stands: nothing here is run.
  auto printer =
      MakePrinter(With("printer.command",
                       "tee out.txt a;touch${IFS}pwned  $(touch${IFS}pwned2) `touch${IFS}pwned3`"),
                  dir.path());
  EXPECT_TRUE(printer->Ready());
  PrintSample(*printer);
  EXPECT_EQ(FileText(dir.path() / "out.txt"), kSampleBytes);
  EXPECT_EQ(FileText(dir.path() / "a;touch${IFS}pwned"), kSampleBytes);
  EXPECT_EQ(FileText(dir.path() / "$(touch${IFS}pwned2)"), kSampleBytes);
  EXPECT_EQ(FileText(dir.path() / "`touch${IFS}pwned3`"), kSampleBytes);
  for (const char* name : {"pwned", "pwned2", "pwned3"})
    EXPECT_FALSE(fs::exists(dir.path() / name));
  EXPECT_FALSE(fs::exists(dir.path() / "lpt1.prn"));
}

TEST(Printer, MissingCommandIsNotReadyAndPrintingIsADeviceFault) {
  test::TempDir dir;
  auto printer = MakePrinter(With("printer.command", "gridvane-no-such-printer -P x"), dir.path());
  EXPECT_FALSE(printer->Ready());
  EXPECT_EQ(FailureOf([&] { printer->Line("x"); }), err::kDeviceFault);
}

TEST(Printer, CommandThatFailsOrStopsReadingIsADeviceFault) {
  test::TempDir dir;
  auto failing = MakePrinter(With("printer.command", "false"), dir.path());
  EXPECT_TRUE(failing->Ready());
  EXPECT_EQ(FailureOf([&] {
              failing->Line("x");
              failing->Close();
            }),
            err::kDeviceFault);
  // More than a pipe holds, to a command that has gone: no SIGPIPE ends the program.
  auto gone = MakePrinter(With("printer.command", "true"), dir.path());
  const std::string line(1000, 'x');
  EXPECT_EQ(FailureOf([&] {
              for (int k = 0; k < 1000; ++k) gone->Line(line);
              gone->Close();
            }),
            err::kDeviceFault);
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/version.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

// Checks how gridvane reads its own command line. Parse puts the program name in front, as main
// receives it, and returns the result with both output texts. A result with options means that the
// program should start; without them exitCode says how it ends, 0 for help and version, 2 for a
// mistake.
struct Parsed {
  ParsedCommandLine result;
  std::string out;
  std::string err;
};

Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "gridvane");
  std::vector<const char*> argv;
  // The pointers lead into the strings of args, which must not change until the parsing is done.
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  Parsed p{ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), "", ""};
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(CommandLine, TheStartDirectoryIsTheOnlyArgument) {
  test::TempDir dir;
  const Parsed none = Parse({});
  ASSERT_TRUE(none.result.options);
  // No argument is not an error: the directory stays empty.
  EXPECT_TRUE(none.result.options->directory.empty());
  const Parsed given = Parse({dir.path().string()});
  ASSERT_TRUE(given.result.options);
  EXPECT_EQ(given.result.options->directory, dir.path());
}

TEST(CommandLine, HelpVersionAndMistakes) {
  test::TempDir dir;
  const std::string file = (dir.path() / "gvn.cfg").string();
  // An empty file is enough for the case of a path that exists but is no directory.
  std::FILE* f = std::fopen(file.c_str(), "w");
  std::fclose(f);
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string out;  // a part of standard output
    std::string err;  // a part of standard error ("" none at all)
  };
  const Case cases[] = {
      {{"--version"}, 0, "gridvane " + std::string(ProgramVersion()) + "\n", ""},
      {{"--help"}, 0, "gridvane-setup --demo", ""},
      {{"-h"}, 0, "start directory", ""},
      {{"--league"}, 2, "", "--league"},
      {{(dir.path() / "nowhere").string()}, 2, "", "nowhere"},
      {{file}, 2, "", "gvn.cfg"},  // a file, not a directory
      {{dir.path().string(), dir.path().string()}, 2, "", "unexpected argument"},
      {{"--version", "x"}, 2, "", "--version takes no other arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const Parsed p = Parse(c.args);
    EXPECT_FALSE(p.result.options);
    EXPECT_EQ(p.result.exitCode, c.exitCode);
    // An empty text is found in anything, so "" checks nothing here, while for standard error it
    // demands silence.
    EXPECT_NE(p.out.find(c.out), std::string::npos) << p.out;
    if (c.err.empty())
      EXPECT_EQ(p.err, "");
    else
      EXPECT_NE(p.err.find(c.err), std::string::npos) << p.err;
  }
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "setup/help_file.h"

namespace gv {
namespace {

// Gives ParseHelpSource small help sources and checks the map from topic number to text, or the
// std::invalid_argument thrown for a malformed source and the line named in its message.
TEST(HelpSource, JoinsLinesAndKeepsParagraphMarksOnTheWord) {
  const auto texts = ParseHelpSource(
      "; comment\n"
      "@3 label words\n"
      "  First line  \n"
      "\n"
      "second line\n"
      "#Next paragraph\n"
      "@12\n"
      "Alone.\r\n");
  ASSERT_EQ(texts.size(), 2u);
  // Lines are trimmed and joined with one blank, but a line that begins with # follows the word
  // before it directly.
  EXPECT_EQ(texts.at(3), "First line second line#Next paragraph");
  EXPECT_EQ(texts.at(12), "Alone.");
}

TEST(HelpSource, RefusesMalformedSources) {
  const char* cases[] = {
      "text before any topic\n@1\nx\n",
      "@1\nx\n@1\ny\n",  // repeated topic
      "@0\nx\n",         // below 1
      "@1000\nx\n",      // above 999
      "@12a\nx\n",       // not a number
      "@\nx\n",          // no number
      "@1\n@2\nx\n",     // topic without text
      "@1\nx\n@2\n; only a comment\n",
  };
  for (const char* source : cases)
    EXPECT_THROW(ParseHelpSource(source), std::invalid_argument) << source;
}

TEST(HelpSource, ErrorNamesTheLine) {
  try {
    // The repeated @1 is the fourth line only if the empty third line is counted too.
    ParseHelpSource("@1\nx\n\n@1\ny\n");
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace gv

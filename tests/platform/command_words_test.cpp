// SPDX-License-Identifier: MIT
#include "platform/command_words.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

// Checks how a command line is split into words and how words are joined into a line again.
// Splitting yields the words and an error text, and the two go together: success leaves the error
// empty, failure leaves the words empty. Characters special to a shell, such as $ and |, come
// through as plain text.
TEST(CommandWords, SplitLikeAShellWithoutRunningOne) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"lp -d office", {"lp", "-d", "office"}},
      {"  lp\t-d   office  ", {"lp", "-d", "office"}},
      {"lp -d \"Front Desk\" -t 'League news'", {"lp", "-d", "Front Desk", "-t", "League news"}},
      {"lp -o a=b\\ c", {"lp", "-o", "a=b c"}},
      {"lp -t ''", {"lp", "-t", ""}},
      {"lp -t \"a \\\"b\\\" \\\\ \\n\"", {"lp", "-t", "a \"b\" \\ \\n"}},
      {"lp -t 'a \\ \"b\"'", {"lp", "-t", "a \\ \"b\""}},
      {"it'\"s'\"'s\"", {"it\"s's"}},
      {"lp $HOME ~/x a|b c;d `e` #f", {"lp", "$HOME", "~/x", "a|b", "c;d", "`e`", "#f"}},
      {"", {}},
  };
  // Quoted and bare pieces that touch form one word. In the it's case, a bare it, a single-quoted
  // "s and a double-quoted 's add up to it"s's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CommandWords split = SplitCommandWords(c.text);
    EXPECT_EQ(split.error, "");
    EXPECT_EQ(split.words, c.words);
  }
}

TEST(CommandWords, AnUnfinishedQuoteOrBackslashIsAnError) {
  for (const std::string text : {"lp -d 'office", "lp -d \"office", "lp -d office\\"}) {
    SCOPED_TRACE(text);
    const CommandWords split = SplitCommandWords(text);
    EXPECT_NE(split.error, "");
    // Words completed before the fault are discarded too, so lp and -d are not returned.
    EXPECT_TRUE(split.words.empty());
  }
}

TEST(CommandWords, JoinedTheyReadBackAsTheSameWords) {
  const std::vector<std::string> words{"lp", "-d", "Front Desk", "it's", "", "a$b"};
  const std::string joined = JoinCommandWords(words);
  // A quote cannot stand inside single quotes, so it's closes them, adds an escaped quote and
  // reopens them. The empty word needs '' or it would vanish when split.
  EXPECT_EQ(joined, "lp -d 'Front Desk' 'it'\\''s' '' 'a$b'");
  EXPECT_EQ(SplitCommandWords(joined).words, words);
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "ui/text.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

// Checks the string helpers that lay out text for a fixed-width screen, mostly through tables of
// input and expected output. CenterText and WrapText change the caller's string as well as
// delivering a result, so their tests work on a copy and check both strings. WrapText leaves one
// line in its first argument and the remainder in its second, and feeding that remainder back in
// lays out a whole text. The padding helpers return text that is too long uncut.
TEST(CenterText, TrimsTheCallersTextAndPadsOddBlankToTheRight) {
  struct Case {
    std::string text;
    int width;
    std::string trimmed, centred;
  } cases[] = {
      {"  abc ", 8, "abc", "  abc   "},
      {"abcd", 8, "abcd", "  abcd  "},
      {"abcdefghij", 8, "abcdefghij", "abcdefghij"},  // wider than the width: whole
      {"  ab  ", 2, "ab", "ab"},
      {"   ", 4, "", "    "},
  };
  for (auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(CenterText(text, c.width), c.centred) << '"' << c.text << '"';
    EXPECT_EQ(text, c.trimmed) << '"' << c.text << '"';
  }
}

TEST(WrapText, CutsAtTheLastBlankThatFitsAndHonoursParagraphMarks) {
  // With width 5, "aaa bbb ccc" has its last fitting blank after "aaa", so the line is padded to 5
  // and that blank is dropped from the rest. A break at "#" gives the rest three blanks of indent
  // instead.
  struct Case {
    std::string text;
    int width;
    std::string line, rest;
  } cases[] = {
      {"aaa bbb ccc", 5, "aaa  ", "bbb ccc"},
      {"abcdefghijkl", 10, "abcdefghij", "kl"},     // a long word is cut
      {"ab#cd", 10, "ab", "   cd"},                 // paragraph break, not padded
      {"#abc def", 5, "#abc ", "def"},              // "#" first is ordinary text
      {"abcde fgh", 5, "abcde", "fgh"},             // the blank just past the line
      {"short", 10, "short     ", ""},              // used up
      {"one two#three", 6, "one   ", "two#three"},  // "#" beyond the line waits
      {"the quick brown fox   ", 9, "the quick", "brown fox"},
  };
  for (auto& c : cases) {
    // The old content of rest must be overwritten even when nothing is left over, as in the
    // "short" case.
    std::string text = c.text, rest = "stale";
    WrapText(text, rest, c.width);
    EXPECT_EQ(text, c.line) << '"' << c.text << '"';
    EXPECT_EQ(rest, c.rest) << '"' << c.text << '"';
  }
}

TEST(WrapText, RepeatedWrappingLaysOutParagraphs) {
  // "Pick a team." is exactly 12 characters, but the "#" after it does not count as a blank just
  // past the line. The cut therefore falls back to the blank after "a", and "team." ends the
  // paragraph on its own line.
  std::string text = "Pick a team.#Then press Enter to go on", rest;
  std::vector<std::string> lines;
  // Each pass hands the remainder on as the next input; the loop ends once a piece fits and leaves
  // rest empty.
  while (!text.empty()) {
    WrapText(text, rest, 12);
    lines.push_back(text);
    text = rest;
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Pick a      ", "team.", "   Then     ",
                                             "press Enter ", "to go on    "}));
}

TEST(RemoveChars, DropsEveryCharacterOfTheSet) {
  EXPECT_EQ(RemoveChars("$1,250", "$,"), "1250");
  EXPECT_EQ(RemoveChars("$1,250", ""), "$1,250");
  EXPECT_EQ(RemoveChars(",,$", "$,"), "");
}

TEST(UpperCase, ChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(UpperCase("San Francisco 49ers"), "SAN FRANCISCO 49ERS");
  EXPECT_EQ(LowerCase("Team 2 - ROSTER"), "team 2 - roster");
  // The literals are split because a hex escape takes in every hex digit that follows, and "b" and
  // "e" are hex digits.
  EXPECT_EQ(UpperCase("\x81"
                      "ber"),
            "\x81"
            "BER");  // cp437 letters stay
}

// Names on the screens are capitalised by the code page's pairs: "MONTRÉAL MUSTANGS", not
// "MONTRéAL MUSTANGS"; a letter without a capital (á) stays.
TEST(UpperCaseName, CapitalisesByTheCodePagesPairs) {
  EXPECT_EQ(UpperCaseName("Montr\x82"
                          "al Mustangs"),
            "MONTR\x90"
            "AL MUSTANGS");
  EXPECT_EQ(UpperCaseName("Qu\x82"
                          "bec Quarks"),
            "QU\x90"
            "BEC QUARKS");
  EXPECT_EQ(UpperCaseName("\x81"
                          "ber Kr\x84"
                          "fte \xA0"),
            "\x9A"
            "BER KR\x8E"
            "FTE \xA0");
  EXPECT_EQ(LowerCaseName("MONTR\x90"
                          "AL \x99"
                          "L"),
            "montr\x82"
            "al \x94"
            "l");
}

TEST(Trim, RemovesBlanksOnly) {
  EXPECT_EQ(Trim("  open  "), "open");
  EXPECT_EQ(RTrim(" a b  "), " a b");
  EXPECT_EQ(LTrim("  a b "), "a b ");
  // A tab is not a blank here, so it stays and also stops the trimming from the left.
  EXPECT_EQ(Trim("\tx "), "\tx");
}

// A text at or past its width, and a count below zero, give the text whole and no blanks.
TEST(Padding, NeverCutsAndNeverFails) {
  struct Case {
    const char* text;
    int width;
    const char* right;
    const char* left;
  } cases[] = {
      {"ab", 4, "ab  ", "  ab"}, {"abcd", 4, "abcd", "abcd"}, {"abcdef", 4, "abcdef", "abcdef"},
      {"ab", 0, "ab", "ab"},     {"ab", -5, "ab", "ab"},      {"", 2, "  ", "  "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadRight(c.text, c.width), c.right) << c.text << " " << c.width;
    EXPECT_EQ(PadLeft(c.text, c.width), c.left) << c.text << " " << c.width;
  }
  EXPECT_EQ(Blanks(3), "   ");
  EXPECT_EQ(Blanks(0), "");
  EXPECT_EQ(Blanks(-1), "");
}

}  // namespace
}  // namespace gv

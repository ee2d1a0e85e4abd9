// SPDX-License-Identifier: MIT
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

// Checks the code page 437 conversions against fixed tables and over the byte range: letter case,
// byte to Unicode and back, and whole strings to and from UTF-8. The single-character tests pin
// the mapping that the string tests then rely on. Byte 0 is left out of the round trips because it
// shares its blank glyph with byte 32.
struct GlyphCase {
  int byte;
  char32_t unicode;
};

// Capitals and small letters by the code page's own pairs; a letter without a pair stays.
TEST(Cp437, LettersChangeCaseByTheCodePagesPairs) {
  const struct {
    std::uint8_t small;
    std::uint8_t capital;
  } pairs[] = {{'a', 'A'},   {'z', 'Z'},   {0x82, 0x90}, {0xA4, 0xA5}, {0x84, 0x8E},
               {0x86, 0x8F}, {0x91, 0x92}, {0x87, 0x80}, {0x94, 0x99}, {0x81, 0x9A}};
  for (const auto& p : pairs) {
    // The braces widen the byte to int, so a failure prints a number and not a raw character.
    EXPECT_EQ(Cp437Capital(p.small), p.capital) << int{p.small};
    EXPECT_EQ(Cp437Small(p.capital), p.small) << int{p.capital};
    EXPECT_EQ(Cp437Capital(p.capital), p.capital);
    EXPECT_EQ(Cp437Small(p.small), p.small);
  }
  for (const int alone : {0xA0, 0xA3, 0xE1, 0x83, int{'5'}, int{' '}, 0xB0})  // á ú ß â
    EXPECT_EQ(Cp437Capital(static_cast<std::uint8_t>(alone)), alone) << alone;
}

TEST(Cp437, BytesShowTheirPcGlyphs) {
  const GlyphCase cases[] = {
      {0, U' '},        {1, U'\u263A'},   {2, U'\u263B'},   {3, U'\u2665'},    {7, U'\u2022'},
      {8, U'\u25D8'},   {10, U'\u25D9'},  {13, U'\u266A'},  {27, U'\u2190'},   {31, U'\u25BC'},
      {32, U' '},       {65, U'A'},       {126, U'~'},      {0x7F, U'\u2302'}, {128, U'\u00C7'},
      {130, U'\u00E9'}, {171, U'\u00BD'}, {174, U'\u00AB'}, {175, U'\u00BB'},  {176, U'\u2591'},
      {177, U'\u2592'}, {178, U'\u2593'}, {179, U'\u2502'}, {184, U'\u2555'},  {186, U'\u2551'},
      {190, U'\u255B'}, {196, U'\u2500'}, {203, U'\u2566'}, {205, U'\u2550'},  {212, U'\u2558'},
      {213, U'\u2552'}, {219, U'\u2588'}, {224, U'\u03B1'}, {225, U'\u00DF'},  {254, U'\u25A0'},
      {255, U'\u00A0'},
  };
  for (const GlyphCase& c : cases)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.byte)), c.unicode) << "byte " << c.byte;
}

TEST(Cp437, NoByteBecomesATerminalControlCode) {
  // An int counter, since a std::uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int b = 0; b < 256; ++b) {
    const char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_GE(u, U' ') << "byte " << b;
    // DEL and the C1 controls, 0x80 to 0x9F; byte 155, for one, must not pass through as U+009B.
    EXPECT_FALSE(u >= 0x7F && u < 0xA0) << "byte " << b;
  }
}

TEST(Cp437, EveryGlyphLeadsBackToItsByte) {
  for (int b = 1; b < 256; ++b)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << "byte " << b;
  EXPECT_EQ(UnicodeToCp437(U' '), 32);  // not NUL, which is also shown as a blank
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);
  // A C1 control has no glyph here, though the byte 0x85 itself stands for a letter.
  EXPECT_EQ(UnicodeToCp437(U'\x85'), -1);
}

TEST(Cp437, Utf8EncodingOfEachLength) {
  std::string out;
  AppendUtf8(out, U'A');
  AppendUtf8(out, U'\u00E9');
  AppendUtf8(out, U'\u2591');
  AppendUtf8(out, U'\U0001F600');
  AppendUtf8(out, static_cast<char32_t>(0xD800));  // a lone surrogate is not encodable
  // One, two, three and four bytes in turn; the surrogate comes out as U+FFFD, EF BF BD.
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x96\x91\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(Cp437, TextRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
  EXPECT_EQ(Cp437ToUtf8("\xB0\xC9\xCD"), "\u2591\u2554\u2550");
}

TEST(Cp437, PaneTextWithoutCp437GlyphsGivesQuestionMarks) {
  // The euro sign's three bytes give one question mark, not three.
  EXPECT_EQ(Utf8ToCp437("a\u20ACb"), "a?b");
  EXPECT_EQ(Utf8ToCp437("x\xC3"), "x?");          // cut short
  // E2 fails at 0x28, which is kept as '('; the stray A1 then fails alone.
  EXPECT_EQ(Utf8ToCp437("\xE2\x28\xA1"), "?(?");  // bad continuation
}

}  // namespace
}  // namespace gv

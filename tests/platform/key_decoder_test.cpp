// SPDX-License-Identifier: MIT
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gv {
namespace {

// Checks how terminal input becomes integer key codes: plain characters give codes below 256,
// while the named keys here have their number in the high byte and a zero low byte. Input reaches
// the decoder as characters or as key names from the curses library. Most tests decode a complete
// byte string in one call; the last feeds a decoder piece by piece, because an ESC stays undecided
// until more input or a pause settles it.
constexpr int kF1 = 0x3B00, kHome = 0x4700, kUp = 0x4800, kPgUp = 0x4900, kLeft = 0x4B00,
              kRight = 0x4D00, kEnd = 0x4F00, kDown = 0x5000, kPgDn = 0x5100, kInsert = 0x5200,
              kDelete = 0x5300, kCtrlLeft = 0x7300, kCtrlRight = 0x7400, kAltC = 0x2E00;

struct SequenceCase {
  const char* origin;  // which terminal (or tmux) sends it
  // A std::string and not a C string, so that the NUL case can hold a zero byte.
  std::string bytes;
  // Not compared in the test for dropped input, where the result must be an empty list and not a
  // list holding 0.
  int code;
};

// What each terminal type's description says its keys send, and what tmux sends into a pane
// whatever its TERM: a key the curses library does not know arrives as these bytes.
TEST(KeyDecoder, EscapeSequencesOfTheFourTerminalTypes) {
  // clang-format off
  const SequenceCase cases[] = {
      {"xterm khome", "\x1bOH", kHome},          {"xterm kend", "\x1bOF", kEnd},
      {"xterm normal-mode home", "\x1b[H", kHome}, {"xterm normal-mode end", "\x1b[F", kEnd},
      {"screen/tmux khome", "\x1b[1~", kHome},   {"screen/tmux kend", "\x1b[4~", kEnd},
      {"all kich1", "\x1b[2~", kInsert},         {"all kdch1", "\x1b[3~", kDelete},
      {"all kf1", "\x1bOP", kF1},                {"vt220 F1", "\x1b[11~", kF1},
      {"xterm modified F1 form", "\x1b[P", kF1},  {"all kpp", "\x1b[5~", kPgUp},
      {"all knp", "\x1b[6~", kPgDn},             {"application up", "\x1bOA", kUp},
      {"application down", "\x1bOB", kDown},     {"application right", "\x1bOC", kRight},
      {"application left", "\x1bOD", kLeft},     {"normal up", "\x1b[A", kUp},
      {"normal down", "\x1b[B", kDown},          {"normal right", "\x1b[C", kRight},
      {"normal left", "\x1b[D", kLeft},          {"xterm/tmux kLFT5", "\x1b[1;5D", kCtrlLeft},
      {"xterm/tmux kRIT5", "\x1b[1;5C", kCtrlRight}, {"old xterm ctrl-left", "\x1bO5D", kCtrlLeft},
      {"old xterm ctrl-right", "\x1bO5C", kCtrlRight}, {"rxvt ctrl-left", "\x1bOd", kCtrlLeft},
      {"rxvt ctrl-right", "\x1bOc", kCtrlRight}, {"rxvt home", "\x1b[7~", kHome},
      {"rxvt end", "\x1b[8~", kEnd},             {"linux console F1", "\x1b[[A", kF1},
      {"keypad enter", "\x1bOM", 13},            {"keypad 7", "\x1bOw", '7'},
      {"alt+c", "\x1b" "c", kAltC},              {"alt+shift+c", "\x1b" "C", kAltC},
      {"alt+q", "\x1bq", 0x1000},
  };
  // clang-format on
  for (const SequenceCase& c : cases)
    EXPECT_EQ(DecodeBytes(c.bytes), std::vector<int>{c.code}) << c.origin;
}

TEST(KeyDecoder, SingleCharacters) {
  const SequenceCase cases[] = {
      {"backspace ^H", "\x08", 8},
      {"backspace DEL", "\x7f", 8},
      {"enter CR", "\r", 13},
      {"enter LF", "\n", 13},
      {"ctrl+q", "\x11", 17},
      {"ctrl+s", "\x13", 19},
      {"ctrl+y", "\x19", 25},
      {"ctrl+c", "\x03", 3},
      {"tab", "\t", 9},
      {"lone esc", "\x1b", 27},
      {"blank", " ", 32},
      {"tilde", "~", 126},
      {"e acute", "\u00E9", 130},
      {"one half", "\u00BD", 171},
      {"light shade", "\u2591", 176},
      {"no-break space", "\u00A0", 255},
      {"house", "\u2302", 127},
      {"U acute, a capital the code page lacks: its small letter", "\u00DA", 163},
      {"A acute", "\u00C1", 160},
      {"E acute capital", "\u00C9", 144},
  };
  for (const SequenceCase& c : cases)
    EXPECT_EQ(DecodeBytes(c.bytes), std::vector<int>{c.code}) << c.origin;
}

TEST(KeyDecoder, InputWithoutACodeIsDropped) {
  // clang-format off
  const SequenceCase cases[] = {
      {"C1 control", "\u0085", 0},               {"NUL", std::string(1, '\0'), 0},
      {"shift+left", "\x1b[1;2D", 0},            {"alt+left", "\x1b[1;3D", 0},
      {"bracketed paste start", "\x1b[200~", 0}, {"alt+digit", "\x1b" "5", 0},
      {"sequence cut short", "\x1b[1;", 0},      {"overlong noise", "\x1b[" + std::string(40, '1') + "~", 0},
  };
  // clang-format on
  for (const SequenceCase& c : cases) EXPECT_TRUE(DecodeBytes(c.bytes).empty()) << c.origin;
}

// A character that the league files cannot hold is a key of its own, so that it can be refused
// with a reason instead of vanishing.
TEST(KeyDecoder, ACharacterCodePage437CannotHoldIsSaidToBeSo) {
  for (const char* typed : {"\u20AC", "\u263A", "\u4E2D", "\U0001F600"})
    EXPECT_EQ(DecodeBytes(typed), std::vector<int>{kNotInCodePage}) << typed;
}

TEST(KeyDecoder, KeysInARow) {
  // The final letter of a sequence ends it, so the b after the Left sequence is a key of its own.
  EXPECT_EQ(DecodeBytes("a\x1b[Db\x1bOHc"), (std::vector<int>{'a', kLeft, 'b', kHome, 'c'}));
  // A second ESC cannot continue the first, so the first becomes the Esc key and the second opens
  // a new sequence.
  EXPECT_EQ(DecodeBytes("\x1b\x1b[A"), (std::vector<int>{27, kUp}));  // Esc, then Up
  EXPECT_EQ(DecodeBytes("\x1b\r"), (std::vector<int>{27, 13}));
  EXPECT_EQ(DecodeBytes("\x1b\x1b"), (std::vector<int>{27, 27}));
  // Only some characters combine with a preceding ESC into an Alt key; e acute does not, so both
  // keys are delivered.
  EXPECT_EQ(DecodeBytes("\x1b\u00E9"), (std::vector<int>{27, 130}));
  // The control byte breaks off the sequence but is still a key itself: ESC, [ and 1 are lost and
  // 17 remains.
  EXPECT_EQ(DecodeBytes("\x1b[1\x11"), (std::vector<int>{17}));  // a broken sequence is dropped
}

struct NameCase {
  const char* name;
  // Here 0 is compared, and means that the name gives no key.
  int code;
};

// Keys the curses library recognised, by keyname(): the standard ones have fixed names, the
// terminal's extra keys are known by their capability names.
TEST(KeyDecoder, CursesKeyNames) {
  // F1 to F10 are evenly spaced, so F(10) is 0x3B00 + 9 * 0x100 = 0x4400. F(12) lies outside that
  // series, and F(13) has no code.
  const NameCase cases[] = {
      {"KEY_HOME", kHome},  {"KEY_END", kEnd},     {"KEY_IC", kInsert},   {"KEY_DC", kDelete},
      {"KEY_F(1)", kF1},    {"KEY_F(2)", 0x3C00},  {"KEY_F(10)", 0x4400}, {"KEY_F(12)", 0x8600},
      {"KEY_UP", kUp},      {"KEY_DOWN", kDown},   {"KEY_LEFT", kLeft},   {"KEY_RIGHT", kRight},
      {"KEY_PPAGE", kPgUp}, {"KEY_NPAGE", kPgDn},  {"KEY_BACKSPACE", 8},  {"KEY_ENTER", 13},
      {"KEY_A1", kHome},    {"KEY_C1", kEnd},      {"KEY_FIND", kHome},   {"KEY_SELECT", kEnd},
      {"kLFT5", kCtrlLeft}, {"kRIT5", kCtrlRight}, {"kLFT3", 0},          {"kUP5", 0},
      {"KEY_B2", 0},        {"KEY_F(13)", 0},      {"KEY_RESIZE", 0},     {"", 0},
  };
  for (const NameCase& c : cases) EXPECT_EQ(DecodeKeyName(c.name), c.code) << c.name;
}

TEST(KeyDecoder, EscWaitsForWhatFollows) {
  // One decoder serves all the steps below, so each step must take its keys before the next
  // begins.
  KeyDecoder d;
  d.FeedChar(27);
  EXPECT_TRUE(d.Waiting());
  // 0 means that no key is ready yet, not that the ESC was lost.
  EXPECT_EQ(d.TakeKey(), 0);
  d.FeedChar('[');
  d.FeedChar('1');
  // The digit does not complete the sequence, since more digits or a modifier could follow; the
  // tilde does.
  EXPECT_TRUE(d.Waiting());
  d.FeedChar('~');
  EXPECT_FALSE(d.Waiting());
  EXPECT_EQ(d.TakeKey(), kHome);

  d.FeedChar(27);
  // A pause says that nothing more belongs to the ESC, which turns it into the Esc key.
  d.FeedPause();
  EXPECT_EQ(d.TakeKey(), 27);

  // ESC, then a key the curses library recognised: two keys.
  d.FeedChar(27);
  // A named key is already complete and cannot be part of the open sequence, so the waiting ESC is
  // settled first and comes out ahead of it.
  d.FeedKeyName("KEY_DOWN");
  EXPECT_EQ(d.TakeKey(), 27);
  EXPECT_EQ(d.TakeKey(), kDown);
  EXPECT_EQ(d.TakeKey(), 0);
}

}  // namespace
}  // namespace gv

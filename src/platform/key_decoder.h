// SPDX-License-Identifier: MIT
#pragma once
// Turns what a terminal sends into the system's key codes: the character code of an ordinary
// key, or the PC's extended scan code times 256. Input comes as characters (escape sequences
// arrive byte by byte when the curses library does not know them) or as keys that the curses
// library recognised, which are known by their key names ("KEY_HOME", "kLFT5", ...): the numbers
// of the modified keys change from run to run, their names do not.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

// The code of a key that the curses library recognised, from its keyname(); 0 when the system
// has no code for it.
int DecodeKeyName(std::string_view keyName);

// The code of a typed character that the league files cannot hold: one that code page 437 has
// no printable byte for (the euro sign, say). Beyond every key code of the system, so a screen
// that does not know it refuses it like any other key; the field editor says why.
inline constexpr int kNotInCodePage = 0x10000;

// The code of one typed character (not ESC); 0 when the system has no code for it. A character
// beyond ASCII gives its cp437 byte when code page 437 has it, kNotInCodePage when it has not.
int DecodeTypedChar(char32_t ch);

// What the characters after an ESC amount to so far.
struct EscapeMatch {
  bool complete = false;  // false: the sequence may go on
  int code = 0;           // when complete: the key, or 0 for a sequence without a code
};
EscapeMatch DecodeEscapeSequence(std::string_view afterEsc);

// Assembles keys from the input as it arrives. An ESC waits for what follows: a sequence, a
// character (Alt+key), or nothing within the escape delay (the Esc key itself).
class KeyDecoder {
 public:
  void FeedChar(char32_t ch);
  void FeedKeyName(std::string_view keyName);
  // Nothing more arrived within the escape delay.
  void FeedPause();

  // An ESC or part of a sequence is waiting for more input.
  bool Waiting() const { return inEscape_; }
  // The next decoded key, or 0 when none is ready.
  int TakeKey();
  // A decoded key is ready.
  bool HasKey() const { return !ready_.empty(); }

 private:
  void Emit(int code);
  void CloseEscape();

  bool inEscape_ = false;
  std::string sequence_;
  std::deque<int> ready_;
};

// Decodes a whole byte stream (UTF-8), the end counting as a pause.
std::vector<int> DecodeBytes(std::string_view bytes);

}  // namespace gv

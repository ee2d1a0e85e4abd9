// SPDX-License-Identifier: MIT
#include "platform/key_decoder.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/cp437.h"

namespace gv {
namespace {

constexpr int kBackspace = 8, kEnter = 13, kEsc = 27;
constexpr int kShiftTab = 0x0F00, kHome = 0x4700, kUp = 0x4800, kPgUp = 0x4900, kLeft = 0x4B00,
              kRight = 0x4D00, kEnd = 0x4F00, kDown = 0x5000, kPgDn = 0x5100, kInsert = 0x5200,
              kDelete = 0x5300, kCtrlLeft = 0x7300, kCtrlRight = 0x7400;

// F1-F10 are scan codes 0x3B-0x44, F11 and F12 0x85 and 0x86.
int FunctionKey(int n) {
  if (n >= 1 && n <= 10) return (0x3A + n) << 8;
  if (n == 11 || n == 12) return (0x85 + n - 11) << 8;
  return 0;
}

// Alt+letter gives the letter key's scan code (Alt+C is 0x2E00).
int AltLetter(char32_t ch) {
  static constexpr std::array<int, 26> kScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (ch >= 'a' && ch <= 'z') return kScan[ch - 'a'] << 8;
  if (ch >= 'A' && ch <= 'Z') return kScan[ch - 'A'] << 8;
  return 0;
}

// The cursor block keys named by the final letter of "ESC [ A" or "ESC O A".
int CursorKey(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return FunctionKey(final - 'P' + 1);
    default: return 0;
  }
}

// "ESC [ n ~" keys of the vt220 family (1 and 7 Home, 4 and 8 End as in screen and rxvt).
int TildeKey(int n) {
  switch (n) {
    case 1:
    case 7: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4:
    case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return FunctionKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return FunctionKey(n - 11);
    case 23:
    case 24: return FunctionKey(n - 12);
    default: return 0;
  }
}

// xterm modifier parameter: 1 none, 5 Ctrl. Only Ctrl+Left and Ctrl+Right have codes among the
// modified keys; the others are dropped rather than taken for the plain key.
int WithModifier(int base, int modifier) {
  if (modifier <= 1) return base;
  if (modifier == 5 && base == kLeft) return kCtrlLeft;
  if (modifier == 5 && base == kRight) return kCtrlRight;
  return 0;
}

// Splits "1;5" into numbers; missing numbers are 0.
std::pair<int, int> Parameters(std::string_view params) {
  int first = 0, second = 0;
  const auto semi = params.find(';');
  const std::string_view a = params.substr(0, semi);
  std::from_chars(a.data(), a.data() + a.size(), first);
  if (semi != std::string_view::npos) {
    const std::string_view b = params.substr(semi + 1);
    std::from_chars(b.data(), b.data() + b.size(), second);
  }
  return {first, second};
}

// "ESC [ params final": the params and intermediates are 0x20-0x3F, the final 0x40-0x7E.
EscapeMatch DecodeCsi(std::string_view body) {
  if (body.empty()) return {};
  if (body[0] == '[') {  // Linux console F1-F5: ESC [ [ A .. E
    if (body.size() < 2) return {};
    const char f = body[1];
    return {true, (f >= 'A' && f <= 'E') ? FunctionKey(f - 'A' + 1) : 0};
  }
  const char final = body.back();
  if (final >= 0x20 && final <= 0x3F) return {};
  const auto [first, modifier] = Parameters(body.substr(0, body.size() - 1));
  if (final == '~') return {true, WithModifier(TildeKey(first), modifier)};
  if (final == 'Z') return {true, kShiftTab};
  return {true, WithModifier(CursorKey(final), modifier)};
}

// "ESC O final", with an optional modifier digit before the final in old xterms ("ESC O 5 D").
EscapeMatch DecodeSs3(std::string_view body) {
  if (body.empty()) return {};
  const char final = body.back();
  if (final >= '0' && final <= '9') return {};
  const int modifier = body.size() > 1 ? body[0] - '0' : 0;
  switch (final) {
    case 'd': return {true, kCtrlLeft};  // rxvt
    case 'c': return {true, kCtrlRight};
    case 'M': return {true, kEnter};  // keypad Enter in application mode
    default: break;
  }
  if (final >= 'j' && final <= 'y' && modifier == 0)  // keypad digits and operators
    return {true, "*+,-./0123456789"[final - 'j']};
  return {true, WithModifier(CursorKey(final), modifier)};
}

}  // namespace

int DecodeKeyName(std::string_view name) {
  struct Named {
    std::string_view name;
    int code;
  };
  static constexpr Named kNames[] = {
      {"KEY_UP", kUp},
      {"KEY_DOWN", kDown},
      {"KEY_LEFT", kLeft},
      {"KEY_RIGHT", kRight},
      {"KEY_HOME", kHome},
      {"KEY_END", kEnd},
      {"KEY_IC", kInsert},
      {"KEY_DC", kDelete},
      {"KEY_PPAGE", kPgUp},
      {"KEY_NPAGE", kPgDn},
      {"KEY_BACKSPACE", kBackspace},
      {"KEY_ENTER", kEnter},
      {"KEY_BTAB", kShiftTab},
      {"KEY_A1", kHome},
      {"KEY_A3", kPgUp},
      {"KEY_C1", kEnd},
      {"KEY_C3", kPgDn},
      {"KEY_FIND", kHome},
      {"KEY_SELECT", kEnd},
      {"kLFT5", kCtrlLeft},
      {"kRIT5", kCtrlRight},
  };
  for (const Named& n : kNames)
    if (n.name == name) return n.code;
  constexpr std::string_view kF = "KEY_F(";
  if (name.starts_with(kF) && name.ends_with(")")) {
    int n = 0;
    const std::string_view digits = name.substr(kF.size(), name.size() - kF.size() - 1);
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return FunctionKey(n);
  }
  return 0;
}

int DecodeTypedChar(char32_t ch) {
  if (ch == 8 || ch == 127) return kBackspace;
  if (ch == 10 || ch == 13) return kEnter;
  if (ch < 127) return static_cast<int>(ch);  // controls (Ctrl+Q 17, Tab 9, ...) and ASCII
  const int byte = TypedToCp437(ch);
  if (byte >= 32) return byte;
  if (ch < 0xA0) return 0;  // a C1 control: nothing typed
  return kNotInCodePage;
}

EscapeMatch DecodeEscapeSequence(std::string_view afterEsc) {
  if (afterEsc.empty()) return {};
  const std::string_view body = afterEsc.substr(1);
  switch (afterEsc[0]) {
    case '[': return DecodeCsi(body);
    case 'O': return DecodeSs3(body);
    default: return {true, AltLetter(static_cast<unsigned char>(afterEsc[0]))};
  }
}

void KeyDecoder::FeedChar(char32_t ch) {
  if (!inEscape_) {
    if (ch == kEsc) {
      inEscape_ = true;
      sequence_.clear();
    } else {
      Emit(DecodeTypedChar(ch));
    }
    return;
  }
  const bool sequenceByte = ch >= 0x20 && ch < 0x7F;
  if (!sequenceByte) {
    // ESC then a control or non-ASCII character: a lone Esc (when nothing followed it yet)
    // and the character on its own; a half sequence is dropped.
    CloseEscape();
    FeedChar(ch);
    return;
  }
  // No key sends a sequence this long: the rest of it, up to its final byte, is noise.
  constexpr std::size_t kLongest = 32;
  if (sequence_.size() >= kLongest) {
    if (ch >= 0x40) inEscape_ = false;
    return;
  }
  sequence_.push_back(static_cast<char>(ch));
  const EscapeMatch match = DecodeEscapeSequence(sequence_);
  if (match.complete) {
    inEscape_ = false;
    Emit(match.code);
  }
}

void KeyDecoder::FeedKeyName(std::string_view keyName) {
  CloseEscape();
  Emit(DecodeKeyName(keyName));
}

void KeyDecoder::FeedPause() { CloseEscape(); }

int KeyDecoder::TakeKey() {
  if (ready_.empty()) return 0;
  const int code = ready_.front();
  ready_.pop_front();
  return code;
}

void KeyDecoder::Emit(int code) {
  if (code != 0) ready_.push_back(code);
}

void KeyDecoder::CloseEscape() {
  if (inEscape_ && sequence_.empty()) Emit(kEsc);
  inEscape_ = false;
}

std::vector<int> DecodeBytes(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<int> keys;
  std::size_t i = 0;
  while (i < bytes.size()) {
    decoder.FeedChar(NextUtf8(bytes, i));
    while (int k = decoder.TakeKey()) keys.push_back(k);
  }
  decoder.FeedPause();
  while (int k = decoder.TakeKey()) keys.push_back(k);
  return keys;
}

}  // namespace gv

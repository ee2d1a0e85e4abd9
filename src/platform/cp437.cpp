// SPDX-License-Identifier: MIT
#include "platform/cp437.h"

#include <array>

namespace gv {
namespace {

// Bytes 0-31 and 127 show the glyphs of the PC's character generator; 32-126 are ASCII.
// clang-format off
constexpr std::array<char16_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
// clang-format on

constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Both tables leave out 127, so each lookup handles this byte on its own.
constexpr char32_t kHouse = 0x2302;  // byte 127
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// The caller must pass an i below text.size(), as the first byte is read unchecked. At least that
// byte is consumed even when it is malformed, so a loop over the text ends.
char32_t NextUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return kReplacement;
  }
  // Each further byte adds six bits: é is C3 A9, so 0x03 shifted left by 6, with 0x29 added, gives
  // U+00E9.
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(text[i]);
    // i stays on the byte that does not fit, so it is decoded next as a character of its own: C3
    // 41 gives U+FFFD and then 'A'.
    if ((next & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

char32_t Cp437ToUnicode(std::uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte < 127) return byte;
  if (byte == 127) return kHouse;
  return kHigh[byte - 128];
}

// The printable ASCII test comes first, so a blank is 32 before any table is searched. Control
// characters are in neither table: U+000A gives -1, although byte 10 has a glyph.
int UnicodeToCp437(char32_t codePoint) {
  if (codePoint >= 32 && codePoint < 127) return static_cast<int>(codePoint);
  if (codePoint == kHouse) return 127;
  for (int b = 1; b < 32; ++b)
    if (kLow[b] == codePoint) return b;
  for (int b = 0; b < 128; ++b)
    if (kHigh[b] == codePoint) return 128 + b;
  return -1;
}

namespace {

// The code page's pairs of a small letter and its capital beyond ASCII.
constexpr std::uint8_t kCasePairs[][2] = {
    {0x82, 0x90},  // é É
    {0xA4, 0xA5},  // ñ Ñ
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x91, 0x92},  // æ Æ
    {0x87, 0x80},  // ç Ç
    {0x94, 0x99},  // ö Ö
    {0x81, 0x9A},  // ü Ü
};

}  // namespace

std::uint8_t Cp437Capital(std::uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<std::uint8_t>(byte - 'a' + 'A');
  for (const auto& pair : kCasePairs)
    if (pair[0] == byte) return pair[1];
  return byte;
}

// The same pairs read the other way. No byte is in the table twice, so 0x82 becomes 0x90 in
// Cp437Capital and comes back here as 0x82.
std::uint8_t Cp437Small(std::uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<std::uint8_t>(byte - 'A' + 'a');
  for (const auto& pair : kCasePairs)
    if (pair[1] == byte) return pair[0];
  return byte;
}

// The exact glyph wins, so É stays byte 144. Ú (U+00DA) has none and is looked up as U+00FA, byte
// 163. Without the exception for U+00D7, the multiplication sign would turn into the division sign
// U+00F7, byte 246.
int TypedToCp437(char32_t codePoint) {
  const int byte = UnicodeToCp437(codePoint);
  if (byte >= 0) return byte;
  // Latin-1's capitals U+00C0 to U+00DE (but the sign U+00D7) have their small letter 0x20 on.
  if (codePoint >= 0xC0 && codePoint <= 0xDE && codePoint != 0xD7)
    return UnicodeToCp437(codePoint + 0x20);
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates and values past U+10FFFF are replaced before the length is chosen, so they come out
  // as the three bytes of U+FFFD.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // For U+2592 the top four bits give E2, the middle six 96 and the last six 92.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  // Three bytes is the most a glyph can take, since no code point in the tables reaches U+10000.
  out.reserve(bytes.size() * 3);
  for (char c : bytes) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    // A malformed sequence decodes to U+FFFD, which has no cp437 byte, so it becomes '?' too. E2
    // 96 cut off at the end of the text gives a single '?', not two. Byte 0 does not survive a
    // round trip: it is shown as a blank and returns as 32.
    const int b = UnicodeToCp437(NextUtf8(text, i));
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

}  // namespace gv

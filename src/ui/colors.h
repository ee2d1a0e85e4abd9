// SPDX-License-Identifier: MIT
#pragma once
// The sixteen colour numbers and the glyph codes that many screens share.
#include <cstdint>

namespace gv {
namespace color {
// Names the text-mode colours and the code page 437 glyphs as compile-time constants. kBlink lies
// just above the sixteen colours, so adding it to one keeps both readable: 14 + 16 = 30.
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                     kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10,
                     kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15,
                     kBlink = 16;
}  // namespace color

namespace glyph {
inline constexpr std::uint8_t kLightShade = 176, kMediumShade = 177, kDarkShade = 178;
inline constexpr std::uint8_t kBarLeft = 175 /* » */, kBarRight = 174 /* « */;
// Looks blank but is not equal to a space (32).
inline constexpr std::uint8_t kHardBlank = 255;
inline constexpr std::uint8_t kDblV = 186, kDblTR = 187, kDblBR = 188, kDblBL = 200, kDblTL = 201,
                              kDblH = 205, kDblTee = 203;
inline constexpr std::uint8_t kSglV = 179, kSglTR = 191, kSglBL = 192, kSglH = 196, kSglBR = 217,
                              kSglTL = 218;
// Corners that join a double horizontal line to a single vertical one.
inline constexpr std::uint8_t kSdTR = 184, kSdBR = 190, kSdBL = 212, kSdTL = 213;
}  // namespace glyph
}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Key codes that the screens compare against: the character code of an ordinary key, or the
// extended scan code times 256.
namespace gv::key {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kCtrlQ = 17;
inline constexpr int kCtrlY = 25;
inline constexpr int kEsc = 27;
inline constexpr int kAltC = 0x2E00;
inline constexpr int kAltU = 0x1600;
inline constexpr int kF1 = 0x3B00;
inline constexpr int kHome = 0x4700;
inline constexpr int kUp = 0x4800;
inline constexpr int kPgUp = 0x4900;
inline constexpr int kLeft = 0x4B00;
inline constexpr int kRight = 0x4D00;
inline constexpr int kEnd = 0x4F00;
inline constexpr int kDown = 0x5000;
inline constexpr int kPgDn = 0x5100;
inline constexpr int kInsert = 0x5200;
inline constexpr int kDelete = 0x5300;
inline constexpr int kCtrlLeft = 0x7300;
inline constexpr int kCtrlRight = 0x7400;
// A typed character that the league files (code page 437) cannot hold.
inline constexpr int kNotInCodePage = 0x10000;
}  // namespace gv::key

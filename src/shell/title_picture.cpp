// SPDX-License-Identifier: MIT
#include "shell/title_picture.h"

#include <array>

namespace gv {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr std::uint32_t kVideoBase = 0xB8000;  // where the graphics screen's memory starts
constexpr std::uint32_t kVideoSize = 0x4000;
constexpr std::uint8_t kFullBlock = 219, kUpperHalf = 223, kLowerHalf = 220;

// Screen colours of the picture's four pixel values: black, cyan, magenta, white.
constexpr std::array<int, 4> kPalette{0, 3, 5, 15};

int Word(const std::vector<std::uint8_t>& f, std::size_t at) { return f[at] | (f[at + 1] << 8); }

// The pixel value most of the 4x4 pixels from (x, y) have; ties go to the higher value.
int MajorityColour(const std::vector<std::uint8_t>& pixels, int x, int y) {
  std::array<int, 4> count{};
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 4; ++dx) ++count[pixels[(y + dy) * kWidth + x + dx]];
  int best = 0;
  for (int c = 1; c < 4; ++c)
    if (count[c] >= count[best]) best = c;
  return best;
}

Cell HalfBlockCell(int top, int bottom) {
  const int fgTop = kPalette[top], fgBottom = kPalette[bottom];
  if (top == bottom) return Cell{kFullBlock, MakeAttr(fgTop, 0, false)};
  // White cannot be a background colour, so it always takes the foreground half.
  if (fgBottom == 15) return Cell{kLowerHalf, MakeAttr(15, fgTop, false)};
  return Cell{kUpperHalf, MakeAttr(fgTop, fgBottom & 7, false)};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DecodeTitlePixels(const std::vector<std::uint8_t>& file) {
  if (file.size() < 7) return std::nullopt;
  const std::uint32_t address =
      static_cast<std::uint32_t>(Word(file, 1)) * 16u + static_cast<std::uint32_t>(Word(file, 3));
  const std::size_t length = static_cast<std::size_t>(Word(file, 5));
  std::vector<std::uint8_t> video(kVideoSize, 0);
  for (std::size_t i = 0; i < length && 7 + i < file.size(); ++i) {
    const std::uint32_t at = address + static_cast<std::uint32_t>(i);
    if (at >= kVideoBase && at < kVideoBase + kVideoSize) video[at - kVideoBase] = file[7 + i];
  }
  std::vector<std::uint8_t> pixels(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const int rowStart = (y & 1) * 0x2000 + (y >> 1) * 80;
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t byte = video[rowStart + x / 4];
      pixels[y * kWidth + x] = static_cast<std::uint8_t>((byte >> (6 - (x % 4) * 2)) & 3);
    }
  }
  return pixels;
}

PageCells TitleCells(const std::vector<std::uint8_t>& pixels) {
  PageCells cells{};
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col)
      cells[row * kScreenCols + col] = HalfBlockCell(MajorityColour(pixels, col * 4, row * 8),
                                                     MajorityColour(pixels, col * 4, row * 8 + 4));
  return cells;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The title picture title.scn: a memory image of the 320x200 four-colour graphics screen (a
// 7-byte header: marker, segment, offset, length; then the bytes). The text screen shows it with
// half-block characters: each cell stands for 4x8 pixels, its upper and lower half each taking
// the colour most of their 4x4 pixels have.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/terminal.h"

namespace gv {

// The four colours of the picture as pixel values 0..3 (320x200, row by row), or nothing when
// the file is too short to hold its header.
std::optional<std::vector<std::uint8_t>> DecodeTitlePixels(const std::vector<std::uint8_t>& file);

// The picture as screen cells.
PageCells TitleCells(const std::vector<std::uint8_t>& pixels);

}  // namespace gv

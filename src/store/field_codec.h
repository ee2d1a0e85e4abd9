// SPDX-License-Identifier: MIT
#pragma once
// The field encodings of the league's binary records: little-endian 16-bit integers, IEEE
// single and double reals, and text of a fixed width in code page 437, padded with blanks.
//
// Text fields are decoded to their value: zero bytes count as blanks (files from other setup
// programs may hold them) and trailing blanks are removed, so a value is compared and shown as it
// is. Encoding cuts a longer value to the width and pads a shorter one with blanks.
//
// Reading outside the bytes given yields zeros, so a short or damaged record decodes without
// failing. A whole number that does not fit 16 bits is refused with FatalError 6 (overflow)
// rather than stored wrapped.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gv::field {

// `text` without trailing blanks and zero bytes: how a text field's value is compared and shown.
std::string TrimText(std::string_view text);

int GetI16(std::span<const std::uint8_t> bytes, std::size_t offset);
float GetF32(std::span<const std::uint8_t> bytes, std::size_t offset);
double GetF64(std::span<const std::uint8_t> bytes, std::size_t offset);
std::string GetText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width);

void PutI16(std::span<std::uint8_t> bytes, std::size_t offset, int value);
void PutF32(std::span<std::uint8_t> bytes, std::size_t offset, float value);
void PutF64(std::span<std::uint8_t> bytes, std::size_t offset, double value);
void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width,
             std::string_view value);

}  // namespace gv::field

// SPDX-License-Identifier: MIT
#include "store/field_codec.h"

#include <bit>
#include <limits>

#include "platform/errors.h"

namespace gv::field {

// Turns numbers and text into record bytes and back at a given offset. The numeric functions all
// go through GetUnsigned and PutUnsigned, which alone fix the byte order, and reinterpret the bits
// around them. Reads go through ByteAt and may run past the end; writes have no such check, so the
// caller's bytes must already cover the whole field.
std::string TrimText(std::string_view text) {
  std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

namespace {

std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t i) {
  return i < bytes.size() ? bytes[i] : std::uint8_t{0};
}

std::uint64_t GetUnsigned(std::span<const std::uint8_t> bytes, std::size_t offset, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    // Starting at the highest byte puts the lowest one last: bytes 34 12 (hex) give 12, then 1234.
    value = (value << 8) | ByteAt(bytes, offset + static_cast<std::size_t>(i));
  }
  return value;
}

void PutUnsigned(std::span<std::uint8_t> bytes, std::size_t offset, int count,
                 std::uint64_t value) {
  for (int i = 0; i < count; ++i) {
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace

int GetI16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Narrowing to 16 bits before the signed cast restores the sign: FF FF is 65535 unsigned and
  // reads as -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(GetUnsigned(bytes, offset, 2)));
}

float GetF32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(GetUnsigned(bytes, offset, 4)));
}

double GetF64(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::bit_cast<double>(GetUnsigned(bytes, offset, 8));
}

std::string GetText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
  // The text starts as blanks and zero bytes are skipped, so an inner zero keeps its column: A, 0,
  // B, 0 reads as "A B".
  std::string text(width, ' ');
  for (std::size_t i = 0; i < width; ++i) {
    std::uint8_t b = ByteAt(bytes, offset + i);
    if (b != 0) text[i] = static_cast<char>(b);
  }
  return TrimText(text);
}

void PutI16(std::span<std::uint8_t> bytes, std::size_t offset, int value) {
  // Checked before any byte is written, so a refused value leaves the field as it was.
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    throw FatalError(err::kOverflow,
                     "error 6: " + std::to_string(value) + " does not fit a 16-bit field");
  }
  PutUnsigned(bytes, offset, 2, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
}

void PutF32(std::span<std::uint8_t> bytes, std::size_t offset, float value) {
  PutUnsigned(bytes, offset, 4, std::bit_cast<std::uint32_t>(value));
}

void PutF64(std::span<std::uint8_t> bytes, std::size_t offset, double value) {
  PutUnsigned(bytes, offset, 8, std::bit_cast<std::uint64_t>(value));
}

void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width,
             std::string_view value) {
  for (std::size_t i = 0; i < width; ++i) {
    bytes[offset + i] = static_cast<std::uint8_t>(i < value.size() ? value[i] : ' ');
  }
}

}  // namespace gv::field

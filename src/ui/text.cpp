// SPDX-License-Identifier: MIT
#include "ui/text.h"

#include <cstdint>

#include "platform/cp437.h"

namespace gv {

// Makes trimmed, padded, centred, wrapped, case-changed and filtered versions of cp437 byte
// strings, counting one byte as one screen column. Padding and centring take their blanks from
// Blanks, which turns a negative count into none, so an overlong text needs no check of its own.
// CenterText and WrapText also change the strings passed to them; the other functions leave their
// input alone.
std::string LTrim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string RTrim(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text) { return LTrim(RTrim(text)); }

std::string Blanks(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : ""; }

std::string PadRight(std::string_view text, int width) {
  return std::string(text) + Blanks(width - static_cast<int>(text.size()));
}

std::string PadLeft(std::string_view text, int width) {
  return Blanks(width - static_cast<int>(text.size())) + std::string(text);
}

std::string CenterText(std::string& text, int width) {
  // The trimmed text goes back to the caller before the width is looked at, so an overlong text
  // loses its outer blanks too. "AB" in 5 columns has 3 spare: 1 blank left, 2 right.
  text = Trim(text);
  const int spare = width - static_cast<int>(text.size());
  if (spare <= 0) return text;
  const int leftBlanks = spare / 2;
  return Blanks(leftBlanks) + text + Blanks(spare - leftBlanks);
}

std::string Centered(std::string text, int width) { return CenterText(text, width); }

void WrapText(std::string& text, std::string& rest, int width) {
  if (width < 1) width = 1;
  const auto hash = std::string_view(text).substr(0, width).find('#');
  if (hash != std::string_view::npos && hash > 0) {
    // The remainder must be copied out before resize cuts it off.
    rest = "   " + text.substr(hash + 1);
    text.resize(hash);
    return;
  }
  // With width 4, "ABCD EF" has its blank at index 4 and splits into "ABCD" and "EF"; "AB CD"
  // splits at index 2.
  const std::string padded = text + std::string(width, ' ');
  // Look for the last blank at or before position width + 1 (1-based); a blank there means the
  // first `width` characters end exactly at a word's end.
  const auto blank = std::string_view(padded).substr(0, width + 1).rfind(' ');
  std::string line;
  if (blank != std::string_view::npos && blank > 0) {
    line = padded.substr(0, blank);
    rest = padded.substr(blank + 1);
  } else {
    line = padded.substr(0, width);
    rest = padded.substr(width);
  }
  text = PadRight(line, width);
  // Also strips the padding added above, so a text that fits leaves `rest` empty.
  rest = RTrim(rest);
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string UpperCaseName(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(Cp437Capital(static_cast<std::uint8_t>(c)));
  return out;
}

std::string LowerCaseName(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(Cp437Small(static_cast<std::uint8_t>(c)));
  return out;
}

std::string RemoveChars(std::string_view text, std::string_view set) {
  std::string out;
  for (char c : text)
    if (set.find(c) == std::string_view::npos) out.push_back(c);
  return out;
}

}  // namespace gv

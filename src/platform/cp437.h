// SPDX-License-Identifier: MIT
#pragma once
// Code page 437, the PC character set of the data files and the screen, and its Unicode glyphs.
// Every byte has a visible glyph, the control bytes included, so no byte from a data file can
// reach the terminal as a control code.
#include <cstdint>
#include <string>
#include <string_view>

namespace gv {

// The Unicode code point shown for a cp437 byte (NUL as a blank, 255 as a no-break space).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The cp437 byte whose glyph is this code point; -1 when code page 437 has none. A blank maps to
// 32 (not to NUL, which is shown as a blank too).
int UnicodeToCp437(char32_t codePoint);

// The capital and the small letter of a cp437 byte by the code page's own pairs: a-z, and é/É,
// ñ/Ñ, ä/Ä, å/Å, æ/Æ, ç/Ç, ö/Ö, ü/Ü. A byte that has no other case (á, ß, a digit, a glyph) is
// returned as it is.
std::uint8_t Cp437Capital(std::uint8_t byte);
std::uint8_t Cp437Small(std::uint8_t byte);

// The cp437 byte a typed character stands for: its glyph, or, for a capital the code page lacks
// (Ú, Á, Í, Ó, ...), the glyph of its small letter, so that a name typed in capitals still
// matches; -1 when there is neither.
int TypedToCp437(char32_t codePoint);

// Appends the UTF-8 encoding of a code point (U+FFFD for one that is not a valid scalar value).
void AppendUtf8(std::string& out, char32_t codePoint);

// Decodes the UTF-8 sequence at text[i] and moves i past it; U+FFFD when it is malformed.
char32_t NextUtf8(std::string_view text, std::size_t& i);

// cp437 bytes as UTF-8 text.
std::string Cp437ToUtf8(std::string_view bytes);

// UTF-8 text (as read from a terminal pane) back to cp437 bytes; characters without a cp437
// glyph and malformed sequences become '?'.
std::string Utf8ToCp437(std::string_view text);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Text helpers shared by every screen: trimming, padding, centring, word wrapping and filtering.
// Texts are cp437 byte strings; only the blank (32) counts as a blank.
#include <string>
#include <string_view>

namespace gv {

std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string Trim(std::string_view text);

// Padding never cuts and never fails: a count of 0 or less gives no blanks, and a text that is
// already `width` characters or longer is returned whole (a printed line then simply grows).
// `n` blanks.
std::string Blanks(int n);
// The text followed by blanks up to `width` characters.
std::string PadRight(std::string_view text, int width);
// Blanks in front of the text up to `width` characters.
std::string PadLeft(std::string_view text, int width);

// Trims the caller's text in place and returns it centred in `width` columns (an odd blank goes
// to the right). A text wider than `width` is returned whole.
std::string CenterText(std::string& text, int width);
// The same for a text the caller does not keep.
std::string Centered(std::string text, int width);

// Cuts `text` into a first line of `width` columns (left in `text`, padded with blanks) and the
// remainder (`rest`, trailing blanks removed). The break falls on the last blank that fits; a
// word longer than the line is cut. A "#" after the first character and within the line is a
// paragraph break: `text` becomes what precedes it (not padded) and `rest` three blanks followed
// by what comes after it.
void WrapText(std::string& text, std::string& rest, int width);

// The text with the letters a to z in capitals, or A to Z in small letters; every other
// character (cp437 letters beyond ASCII too) stays as it is. For paths, codes and file names,
// which are matched letter for letter.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// A name as the screens capitalise it (or write it small): every letter by the pairs of code
// page 437 ("Québec" -> "QUÉBEC"); a letter without a capital (á, ú, ß) stays as it is.
std::string UpperCaseName(std::string_view text);
std::string LowerCaseName(std::string_view text);

// `text` without every character that occurs in `set`.
std::string RemoveChars(std::string_view text, std::string_view set);

}  // namespace gv

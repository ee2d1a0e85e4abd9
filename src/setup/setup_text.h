// SPDX-License-Identifier: MIT
#pragma once
// Texts that the commissioner gives on the command line or in a list file, made into the
// league's stored text.
#include <stdexcept>
#include <string>
#include <string_view>

namespace gv {

// A mistake in what the commissioner asked for; its message says what and where.
class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `utf8` (UTF-8, as typed or read from a list file) with blanks removed on both sides, as the
// league stores text: in code page 437, at most `width` characters. Every character that code
// page holds is taken (é, ü, ñ, ½, box lines ...), except its glyphs for control bytes (☺, ♪,
// ⌂), which would be control codes in the league's text files and on a printer. Throws
// SetupError naming `what` and the character for any other character, for bytes that are not
// UTF-8, or for a text that is too long: a name is refused rather than cut or changed behind
// the commissioner's back.
std::string LeagueText(std::string_view utf8, int width, std::string_view what);

// `text` as a shell takes it as one word: as it is when it holds only plain name characters,
// otherwise in single quotes.
std::string ShellWord(const std::string& text);

}  // namespace gv

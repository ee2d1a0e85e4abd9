// SPDX-License-Identifier: MIT
#include "setup/setup_text.h"

#include <cstdio>

#include "platform/cp437.h"

namespace gv {
namespace {

std::string CodePointName(char32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

// How a refused character is named in the message: itself (when it can be shown) and its
// code point.
std::string Named(char32_t cp) {
  std::string shown;
  if (cp >= 32 && cp != 127 && !(cp >= 0x80 && cp < 0xA0)) AppendUtf8(shown, cp);
  return (shown.empty() ? "" : "\"" + shown + "\" ") + "(" + CodePointName(cp) + ")";
}

}  // namespace

std::string LeagueText(std::string_view utf8, int width, std::string_view what) {
  const auto first = utf8.find_first_not_of(' ');
  const auto last = utf8.find_last_not_of(' ');
  utf8 =
      first == std::string_view::npos ? std::string_view{} : utf8.substr(first, last - first + 1);
  const std::string quoted = std::string(what) + " \"" + std::string(utf8) + "\"";
  std::string stored;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    const char32_t cp = NextUtf8(utf8, i);
    const int byte = UnicodeToCp437(cp);
    if (cp == 0xFFFD && utf8.substr(at, i - at) != "\xEF\xBF\xBD")
      throw SetupError(std::string(what) + " holds bytes that are not UTF-8 text");
    // Code page 437 shows glyphs for the control bytes too, but in the league's text files and
    // on a printer those bytes are line ends, form feeds and the like: a name never holds one.
    if (byte < 32 || byte == 127)
      throw SetupError(quoted + " holds " + Named(cp) +
                       ", which the league files (code page 437) cannot store in a name");
    stored.push_back(static_cast<char>(byte));
  }
  if (static_cast<int>(stored.size()) > width)
    throw SetupError(quoted + " is longer than " + std::to_string(width) + " characters");
  return stored;
}

std::string ShellWord(const std::string& text) {
  const bool plain =
      !text.empty() &&
      text.find_first_not_of(
          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./+,:@%") ==
          std::string::npos;
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace gv

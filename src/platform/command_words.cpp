// SPDX-License-Identifier: MIT
#include "platform/command_words.h"

namespace gv {

// Splits a command line into words in one pass, and quotes words so that splitting the joined text
// gives the same words again. Quoted and bare pieces that touch build up one word until a blank
// ends it; an error returns at once, without the words found so far.
CommandWords SplitCommandWords(std::string_view text) {
  CommandWords result;
  std::string word;
  bool inWord = false;  // a word has begun (an empty pair of quotes is a word too)
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') {
      if (inWord) result.words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      if (++i == text.size()) return {{}, "it ends with a backslash"};
      word += text[i];
    } else if (c == '\'') {
      const auto end = text.find('\'', i + 1);
      if (end == std::string_view::npos) return {{}, "a ' quote is not closed"};
      word += text.substr(i + 1, end - i - 1);
      i = end;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i == text.size()) return {{}, "a \" quote is not closed"};
        if (text[i] == '"') break;
        // Before any other character the backslash itself stays: inside double quotes, \$ gives $
        // but \n keeps both characters.
        if (text[i] == '\\' && i + 1 < text.size() &&
            std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos)
          ++i;
        word += text[i];
      }
    } else {
      word += c;
    }
  }
  if (inWord) result.words.push_back(word);
  return result;
}

std::string JoinCommandWords(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += ' ';
    // An empty word needs quotes, or it would vanish when split again.
    const bool plain =
        !w.empty() && w.find_first_of(" \t'\"\\$`;|&<>(){}*?[]#~") == std::string::npos;
    if (plain) {
      out += w;
      continue;
    }
    out += '\'';
    // Closes the quotes, adds an escaped quote and reopens them.
    for (char c : w) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    out += '\'';
  }
  return out;
}

}  // namespace gv

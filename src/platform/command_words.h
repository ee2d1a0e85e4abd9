// SPDX-License-Identifier: MIT
#pragma once
// A command line from a setting, split into the program and its arguments the way a shell
// splits words, but without a shell: blanks and tabs separate words; single quotes keep
// everything up to the next single quote as it stands; double quotes keep everything up to the
// next double quote, where a backslash keeps a following " \ $ or ` as it stands; outside
// quotes a backslash keeps the next character as it stands. Nothing else is special: no
// variables, wildcards, ~, pipes, redirections or command separators, so `;`, `$(...)` and `|`
// are ordinary characters of a word.
#include <string>
#include <string_view>
#include <vector>

namespace gv {

struct CommandWords {
  std::vector<std::string> words;
  std::string error;  // empty, or what is wrong (an unclosed quote, a backslash at the end)
};

CommandWords SplitCommandWords(std::string_view text);

// The words as a shell would take them back: a word is quoted when it needs to be. For
// messages that show the command.
std::string JoinCommandWords(const std::vector<std::string>& words);

}  // namespace gv

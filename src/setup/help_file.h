// SPDX-License-Identifier: MIT
#pragma once
// The help texts that gridvane-setup writes as gvn.hlp.
//
// The texts are kept in one readable source (help_texts.cpp) in this format:
//   ; a comment line
//   @54 View Entire Roster        <- starts topic 54; the words after the number are a label
//   Shows all 30 roster places    <- text lines, trimmed and joined with one blank
//   #A new paragraph              <- a line starting with "#" is joined without a blank, so the
//                                    paragraph mark always follows a word and never starts a line
// Blank lines are ignored.
#include <map>
#include <string>
#include <string_view>

namespace gv {

// The source text of every help topic.
std::string_view HelpSource();

// Topic number -> text. Throws std::invalid_argument, naming the line, for text before the first
// topic, a topic number outside 1..999, a repeated topic or a topic without text.
std::map<int, std::string> ParseHelpSource(std::string_view source);

// The parsed built-in texts.
std::map<int, std::string> BuiltInHelpTexts();

}  // namespace gv

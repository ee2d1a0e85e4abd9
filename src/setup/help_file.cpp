// SPDX-License-Identifier: MIT
#include "setup/help_file.h"

#include <charconv>
#include <stdexcept>

namespace gv {
namespace {

// Turns the help source into a table of texts by topic number, in one pass over its lines. Each
// line is trimmed and then either skipped, taken as the start of a topic or joined to the text of
// the current topic. The current topic is carried from line to line, so the order of lines
// matters, and a topic can be checked for missing text only when the next one starts or the source
// ends. A format error ends the parse with an exception that names the line.
std::string_view TrimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Never returns, so callers go on after it without a branch for the failed case.
[[noreturn]] void Fail(int lineNumber, const std::string& what) {
  throw std::invalid_argument("help source line " + std::to_string(lineNumber) + ": " + what);
}

// Takes what stands between "@" and the first blank: for "@54 View" the blank is at 3, so two
// characters are read. Without a blank the count is huge and substr stops at the end of the line.
// The whole piece must be a number, so "@5x" and "@ 5" are refused, as is a number too large for
// int.
int ParseTopicLine(std::string_view line, int lineNumber) {
  const std::string_view digits = line.substr(1, line.find(' ') - 1);
  int topic = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), topic);
  if (ec != std::errc() || end != digits.data() + digits.size() || topic < 1 || topic > 999)
    Fail(lineNumber, "bad topic number \"" + std::string(digits) + "\"");
  return topic;
}

// The line must not be empty, since its first character is read. The first line of a text gets no
// blank before it, so no text starts with one.
void AppendLine(std::string& text, std::string_view line) {
  if (!text.empty() && line.front() != '#') text += ' ';
  text += line;
}

}  // namespace

std::map<int, std::string> ParseHelpSource(std::string_view source) {
  std::map<int, std::string> texts;
  int topic = 0;
  int topicLine = 0;
  int lineNumber = 0;
  // Topic 0 means that none has started yet. The error names the line where the topic began, not
  // the line where the missing text was noticed.
  auto finishTopic = [&] {
    if (topic != 0 && texts[topic].empty()) Fail(topicLine, "topic without text");
  };
  while (!source.empty()) {
    const auto newline = source.find('\n');
    const std::string_view raw = source.substr(0, newline);
    // The last line may have no newline. That case is handled apart because npos + 1 wraps to 0,
    // which would hand back the same text and never end the loop.
    source = newline == std::string_view::npos ? std::string_view{} : source.substr(newline + 1);
    // Counted before blank and comment lines are skipped, so the numbers in messages match the
    // source.
    ++lineNumber;
    // Trimming also takes off a carriage return, so line ends of either kind work.
    const std::string_view line = TrimBlanks(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '@') {
      // The previous topic is checked while `topic` still holds its number.
      finishTopic();
      topic = ParseTopicLine(line, lineNumber);
      topicLine = lineNumber;
      if (texts.count(topic) != 0) Fail(lineNumber, "topic " + std::to_string(topic) + " repeated");
      // Creates the empty entry that marks the topic as seen. It must follow the check for a
      // repeat, because operator[] would make count find it.
      texts[topic];
      continue;
    }
    if (topic == 0) Fail(lineNumber, "text before the first topic");
    AppendLine(texts[topic], line);
  }
  // The last topic has no "@" line after it, so it is checked here.
  finishTopic();
  return texts;
}

// Parses the source anew at each call, so a mistake in the built-in texts shows up here as an
// exception.
std::map<int, std::string> BuiltInHelpTexts() { return ParseHelpSource(HelpSource()); }

}  // namespace gv

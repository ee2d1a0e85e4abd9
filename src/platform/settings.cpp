// SPDX-License-Identifier: MIT
#include "platform/settings.h"

#include <fstream>

namespace gv {
namespace {

std::string Trimmed(std::string_view t) {
  const auto first = t.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = t.find_last_not_of(" \t\r");
  return std::string(t.substr(first, last - first + 1));
}

// The value without a trailing comment: a "#" that begins a word (at the start or after a
// blank) starts one. In a command line (`shellWords`) quotes and a backslash keep a "#" as a
// shell would; they stay in the value, which is split into words later. Elsewhere a quote is an
// ordinary character (an owner's name may hold an apostrophe).
std::string_view WithoutComment(std::string_view value, bool shellWords) {
  char quote = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (!shellWords) {
      if (c == '#' && (i == 0 || value[i - 1] == ' ' || value[i - 1] == '\t'))
        return value.substr(0, i);
    } else if (quote != 0) {
      if (c == quote)
        quote = 0;
      else if (c == '\\' && quote == '"')
        ++i;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '#' && (i == 0 || value[i - 1] == ' ' || value[i - 1] == '\t')) {
      return value.substr(0, i);
    }
  }
  return value;
}

}  // namespace

Settings Settings::Load(const std::string& hostPath) {
  Settings settings;
  std::ifstream in(hostPath);
  std::string line;
  while (std::getline(in, line)) {
    const std::string text = Trimmed(line);
    if (text.empty() || text[0] == '#' || text[0] == ';') continue;
    const auto eq = text.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trimmed(std::string_view(text).substr(0, eq));
    const bool shellWords = key == "printer.command";
    settings.values_[std::move(key)] =
        Trimmed(WithoutComment(std::string_view(text).substr(eq + 1), shellWords));
  }
  return settings;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

}  // namespace gv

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
    settings.values_[Trimmed(std::string_view(text).substr(0, eq))] =
        Trimmed(std::string_view(text).substr(eq + 1));
  }
  return settings;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

}  // namespace gv

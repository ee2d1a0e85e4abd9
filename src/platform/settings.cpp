// SPDX-License-Identifier: MIT
#include "platform/settings.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/league_home.h"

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

// A line of a settings file as a message shows it: control bytes of a damaged file as "?",
// a long line cut.
std::string Printable(std::string_view text) {
  std::string shown;
  for (char c : text) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return shown;
}

std::string Quoted(std::string_view line) {
  return "\"" + Printable(line.substr(0, 60)) + (line.size() > 60 ? "...\"" : "\"");
}

struct KnownKey {
  const char* key;
  const char* unset;  // what an unset key means
};

constexpr KnownKey kKnownKeys[] = {
    {"backup.keep", "50 snapshots"},
    {"printer.command", "printouts go to printer.device"},
    {"printer.device", "printouts go to the print file lpt1.prn in the data directory"},
    {"printer.encoding", "utf-8 for printer.command, cp437 otherwise"},
    {"report.line1", "nobody named"},
    {"report.line2", "nobody named"},
    {"report.line3", "nobody named"},
};

bool IsDriveKey(std::string_view key) {
  return key.size() == 7 && key.substr(0, 6) == "drive." && key[6] >= 'A' && key[6] <= 'Z' &&
         key[6] != 'C';
}

bool IsKnownKey(std::string_view key) {
  if (IsDriveKey(key)) return true;
  for (const KnownKey& known : kKnownKeys)
    if (key == known.key) return true;
  return false;
}

}  // namespace

void Settings::Read(const std::filesystem::path& path, bool strict) {
  std::error_code ec;
  const bool there = std::filesystem::exists(path, ec);
  files_.push_back({path, there});
  if (!there) return;
  if (strict && !std::filesystem::is_regular_file(path, ec))
    throw SettingsError(path.string() + ": is not a file");
  std::ifstream in(path);
  if (!in) {
    if (strict) throw SettingsError(path.string() + ": cannot be read: " + std::strerror(errno));
    files_.back().present = false;
    return;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string text = Trimmed(line);
    if (text.empty() || text[0] == '#' || text[0] == ';') continue;
    const auto eq = text.find('=');
    std::string key =
        eq == std::string::npos ? std::string() : Trimmed(std::string_view(text).substr(0, eq));
    if (strict && (key.empty() || key.find_first_of(" \t") != std::string::npos))
      throw SettingsError(path.string() + ":" + std::to_string(number) + ": " + Quoted(text) +
                          " is no setting: a line is key = value, or a comment after # or ;");
    if (eq == std::string::npos) continue;
    const bool shellWords = key == "printer.command";
    values_[std::move(key)] = {
        Trimmed(WithoutComment(std::string_view(text).substr(eq + 1), shellWords)), path.string()};
  }
}

Settings Settings::Load(const std::string& hostPath) {
  Settings settings;
  settings.Read(hostPath, false);
  return settings;
}

Settings Settings::LoadLayers(const std::filesystem::path& leagueFile) {
  Settings settings;
  settings.Read(SystemSettingsPath(), true);
  if (const std::filesystem::path user = UserSettingsPath(); !user.empty())
    settings.Read(user, true);
  settings.Read(leagueFile, false);
  return settings;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second.text;
}

std::string Settings::Origin(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second.origin;
}

std::vector<std::string> Settings::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void PrintSettings(const Settings& settings, std::ostream& out) {
  out << "Settings files, a later one winning key by key:\n";
  for (const SettingsFile& file : settings.Files())
    out << "  " << Printable(file.path.string()) << (file.present ? "" : "  (not there)") << "\n";
  const auto set = [&](const std::string& key) {
    const std::string origin = settings.Origin(key);
    out << Printable(key) << " = " << Printable(settings.Get(key)) << "    ("
        << (origin.empty() ? "set by the program" : Printable(origin)) << ")\n";
  };
  for (const KnownKey& known : kKnownKeys) {
    if (settings.Origin(known.key).empty() && settings.Get(known.key).empty())
      out << known.key << "    (not set: " << known.unset << ")\n";
    else
      set(known.key);
  }
  bool anyDrive = false;
  for (const std::string& key : settings.Keys())
    if (IsDriveKey(key)) {
      set(key);
      anyDrive = true;
    }
  out << (anyDrive ? "drive.X for any other letter" : "drive.A .. drive.Z")
      << "    (not set: only drive C:, the root of the file system)\n";
  for (const std::string& key : settings.Keys())
    if (!IsKnownKey(key)) {
      out << Printable(key) << " = " << Printable(settings.Get(key)) << "    ("
          << settings.Origin(key) << "; no part of the program reads this key)\n";
    }
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "platform/settings.h"

#include <sys/stat.h>
#include <unistd.h>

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

// Keys whose value is a program the program runs, or a host file it writes printouts into.
// (A drive letter is left to the league: its data directory may lie on one, and gvn.cfg names
// that directory anyway.)
bool NamesAProgramOrAPath(std::string_view key) {
  return key == "printer.command" || key == "printer.device";
}

// Why the league's own file may not name a program or a path: empty while it is a plain file
// owned by this user (or root) that neither its group nor others can write. A league's directory
// may be shared, unpacked from someone's archive or planted; the user's own settings file is the
// place for a printer that such a league should not be able to choose.
std::string WhyNotTrusted(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "it cannot be examined";
  if (!S_ISREG(st.st_mode)) return "it is not a plain file";
  if (st.st_uid != ::geteuid() && st.st_uid != 0) return "it belongs to another user";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "others than its owner can write it";
  return {};
}

}  // namespace

void Settings::Read(const std::filesystem::path& path, Source source) {
  const bool strict = source == Source::kMachineOrUser;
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
  const std::string distrust = strict ? std::string() : WhyNotTrusted(path);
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
    if (!distrust.empty() && NamesAProgramOrAPath(key)) {
      ignored_.emplace_back(std::move(key), distrust);
      continue;
    }
    const bool shellWords = key == "printer.command";
    values_[std::move(key)] = {
        Trimmed(WithoutComment(std::string_view(text).substr(eq + 1), shellWords)), path.string()};
  }
}

Settings Settings::Load(const std::string& hostPath) {
  Settings settings;
  settings.Read(hostPath, Source::kLeague);
  return settings;
}

Settings Settings::LoadLayers(const std::filesystem::path& leagueFile) {
  Settings settings;
  settings.Read(SystemSettingsPath(), Source::kMachineOrUser);
  if (const std::filesystem::path user = UserSettingsPath(); !user.empty())
    settings.Read(user, Source::kMachineOrUser);
  settings.Read(leagueFile, Source::kLeague);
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
  for (const auto& [key, why] : settings.Ignored())
    out << Printable(key) << "    (not taken from the league's gridvane.ini: " << why
        << "; set it in your own settings file)\n";
  for (const std::string& key : settings.Keys())
    if (!IsKnownKey(key)) {
      out << Printable(key) << " = " << Printable(settings.Get(key)) << "    ("
          << settings.Origin(key) << "; no part of the program reads this key)\n";
    }
}

}  // namespace gv

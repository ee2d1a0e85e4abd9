// SPDX-License-Identifier: MIT
#include "platform/league_home.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

namespace gv {
namespace {

namespace fs = std::filesystem;

// Counted in bytes by LeagueNameProblem, whose message repeats the 64 as text, so the two must
// change together.
constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kOpenedKept = 50;
// The list holds 50 lines; a file far larger than that is not ours to read whole.
constexpr std::streamsize kMaxOpenedBytes = 1 << 20;

// An XDG base directory: the variable when it is an absolute path, else the default below home.
fs::path XdgDirectory(const char* variable, const char* underHome) {
  // An unset, empty or relative value falls through to the default, since an empty string has '\0'
  // as its first character.
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return fs::path(value);
  const fs::path home = HomeDirectory();
  // Joining an empty home with underHome would give a path relative to the working directory, so
  // the empty path is passed on and callers test for it.
  return home.empty() ? fs::path() : home / underHome;
}

bool IsNameCharacter(char c) {
  // std::isalnum is undefined for negative values, which a plain char can hold, hence the cast.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' || c == '-' ||
         c == '+';
}

// A path as the list keeps it: absolute, one line, no control characters.
bool IsListablePath(std::string_view text) {
  // Spaces are allowed because the reader splits a line at its first space only. A newline would
  // break one entry into two, so control characters are refused. The cast keeps bytes from 0x80
  // up, which could otherwise count as negative and fail the test.
  if (text.empty() || text[0] != '/') return false;
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

fs::path HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return fs::path(home);
  // The entry belongs to the C library and a later lookup may overwrite it, so the directory is
  // copied into a path at once.
  if (const passwd* entry = ::getpwuid(::getuid());
      entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
    return fs::path(entry->pw_dir);
  return {};
}

fs::path LeagueHome() {
  const fs::path data = XdgDirectory("XDG_DATA_HOME", ".local/share");
  return data.empty() ? data : data / "gridvane" / "leagues";
}

fs::path UserSettingsPath() {
  const fs::path config = XdgDirectory("XDG_CONFIG_HOME", ".config");
  return config.empty() ? config : config / "gridvane" / "gridvane.ini";
}

fs::path SystemSettingsPath() {
  const char* given = std::getenv("GRIDVANE_SYSTEM_INI");
  // Unlike the XDG variables, this one may hold a relative path.
  if (given != nullptr && given[0] != '\0') return fs::path(given);
  return "/etc/gridvane.ini";
}

fs::path OpenedLeaguesPath() {
  const fs::path state = XdgDirectory("XDG_STATE_HOME", ".local/state");
  return state.empty() ? state : state / "gridvane" / "opened";
}

std::string ShownPath(const fs::path& path) {
  std::string text = path.string();
  const std::string home = HomeDirectory().string();
  // The size test excludes an empty home, which would match everything and turn "/etc" into
  // "~/etc". The character after the prefix must end the name: with home "/home/ann",
  // "/home/ann/cup" becomes "~/cup" but "/home/anna" stays.
  if (home.size() > 1 && text.rfind(home, 0) == 0 &&
      (text.size() == home.size() || text[home.size()] == '/'))
    return "~" + text.substr(home.size());
  return text;
}

std::string LeagueNameProblem(std::string_view text) {
  if (text.empty()) return "a league name is not empty";
  if (text.size() > kMaxNameLength) return "a league name has at most 64 characters";
  // IsNameCharacter would refuse "/" as well; testing it first gives the more exact message.
  if (text.find('/') != std::string_view::npos) return "a league name has no \"/\"";
  if (text[0] == '.' || text[0] == '-') return "a league name does not start with \".\" or \"-\"";
  if (!std::all_of(text.begin(), text.end(), IsNameCharacter))
    return "a league name is made of letters, digits and . _ - + only";
  return {};
}

bool HoldsLeague(const fs::path& directory) {
  std::error_code ec;
  // A missing or unreadable directory sets ec and ends the loop, so it counts as holding no
  // league.
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "gvn.cfg") return fs::is_regular_file(it->path(), ec);
  }
  return false;
}

fs::path LeagueDirectoryOf(const std::string& argument) {
  if (HoldsLeague(argument) || !IsLeagueName(argument)) return argument;
  const fs::path home = LeagueHome();
  // The result is not certain to hold a league, because the argument also comes back when both
  // lookups fail.
  if (!home.empty() && HoldsLeague(home / argument)) return home / argument;
  return argument;
}

std::vector<OpenedLeague> ReadOpenedLeagues() {
  std::vector<OpenedLeague> leagues;
  const fs::path file = OpenedLeaguesPath();
  if (file.empty()) return leagues;
  std::ifstream in(file, std::ios::binary);
  std::string content(static_cast<std::size_t>(kMaxOpenedBytes), '\0');
  in.read(content.data(), kMaxOpenedBytes);
  // A file shorter than the buffer leaves the stream in a failed state, but gcount still tells how
  // much arrived; it is 0 when the file could not be opened.
  content.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    const std::string_view line = std::string_view(content).substr(start, end - start);
    start = end + 1;
    const auto blank = line.find(' ');
    // The blank's index is the number of digits, 10 for "1700000000 /srv/cup". At most 18 digits
    // always fit a long long, so std::stoll below cannot throw.
    if (blank == std::string_view::npos || blank == 0 || blank > 18) continue;
    const std::string_view seconds = line.substr(0, blank);
    if (!std::all_of(seconds.begin(), seconds.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
      continue;
    const std::string_view path = line.substr(blank + 1);
    if (!IsListablePath(path)) continue;
    // The first line for a directory wins; RecordOpenedLeague writes the newest entry first.
    const bool seen = std::any_of(leagues.begin(), leagues.end(),
                                  [&](const OpenedLeague& l) { return l.directory == path; });
    if (!seen) leagues.push_back({fs::path(path), std::stoll(std::string(seconds))});
  }
  // Stable, so entries with equal times keep their order in the file.
  std::stable_sort(
      leagues.begin(), leagues.end(),
      [](const OpenedLeague& a, const OpenedLeague& b) { return a.openedAt > b.openedAt; });
  return leagues;
}

void RecordOpenedLeague(const fs::path& directory, std::time_t when) {
  const fs::path file = OpenedLeaguesPath();
  if (file.empty() || !IsListablePath(directory.string())) return;
  std::vector<OpenedLeague> leagues = ReadOpenedLeagues();
  // Removing the old entry first keeps a reopened league from appearing twice and from using up a
  // second of the 50 places.
  std::erase_if(leagues, [&](const OpenedLeague& l) { return l.directory == directory; });
  leagues.insert(leagues.begin(), {directory, when});
  if (leagues.size() > kOpenedKept) leagues.resize(kOpenedKept);
  std::string text;
  for (const OpenedLeague& l : leagues)
    text += std::to_string(static_cast<long long>(l.openedAt)) + " " + l.directory.string() + "\n";

  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // The temporary file sits beside the list because rename cannot cross file systems. mkstemp
  // overwrites the X's in place, so pattern then holds the real name for the rename or unlink
  // below.
  std::string pattern = (file.parent_path() / ".opened.XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The data is flushed before the rename, so that the list's name does not come to stand for
  // contents that never reached the disk.
  const bool whole = done == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  // On any failure the old list stays untouched and only the temporary file is removed.
  if (!whole || ::rename(pattern.c_str(), file.c_str()) != 0) ::unlink(pattern.c_str());
}

}  // namespace gv

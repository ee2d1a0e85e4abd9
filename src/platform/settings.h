// SPDX-License-Identifier: MIT
#pragma once
// Local settings of this installation, in up to three gridvane.ini files read in this order,
// a later one winning key by key: the machine's (/etc/gridvane.ini), the user's
// ($XDG_CONFIG_HOME/gridvane/gridvane.ini) and the league's own, in its start directory (see
// platform/league_home.h for where the first two are). Each holds "key = value" lines; a line
// that starts with "#" or ";" is a comment, and so is the rest of a line from a "#" that begins
// a word of the value (in printer.command not inside quotes or after a backslash, as in a
// shell).
// The league files themselves never depend on them. Known keys:
//   report.line1 .. report.line3  whom to report a program failure to (fatal-error window)
//   printer.command               program (with arguments, run without a shell) that receives
//                                 printer output on its standard input
//   printer.device                device or file that receives printer output
//   printer.encoding              utf-8 or cp437: the character set printouts are sent in
//   drive.A .. drive.Z            a host directory that stands for that drive letter (not C);
//                                 see platform/files.h. Drive A: receives the exit's backup.
//   backup.keep                   how many snapshots of the league are kept beside its data
//                                 directory (store/league_snapshots.h); 50 when unset, at
//                                 least 1
// printer.command and printer.device name a program to run or a host file to write into: the
// league's own file, which anyone who can write the league's directory could have planted,
// sets them only while it is a plain file of the user's (or root's) that nobody else can write.
#include <filesystem>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gv {

// A machine or user settings file that cannot be taken: "FILE:LINE: what is wrong".
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One file of the layers, and whether it was there.
struct SettingsFile {
  std::filesystem::path path;
  bool present = false;
};

class Settings {
 public:
  // Reads one file; a missing or unreadable file gives the defaults, a line that is no setting
  // is passed over.
  static Settings Load(const std::string& hostPath);
  // Reads the three layers, the league's own file last (`leagueFile`, relative to the working
  // directory or absolute). The league's own file is read as Load reads it; the machine's and
  // the user's must be sound: a line that is no "key = value", or a file that is there but
  // cannot be read, throws SettingsError naming the file and the line.
  static Settings LoadLayers(const std::filesystem::path& leagueFile);

  // The value of `key`, or `fallback` when unset.
  std::string Get(std::string_view key, std::string_view fallback = {}) const;
  // The file that set `key`; empty when unset (or set by the program).
  std::string Origin(std::string_view key) const;
  void Set(std::string key, std::string value) { values_[std::move(key)] = {std::move(value), {}}; }

  // The files read, in their order (Load: the one file).
  const std::vector<SettingsFile>& Files() const { return files_; }
  // Every key that is set, sorted.
  std::vector<std::string> Keys() const;
  // Keys of the league's own file that were not taken, with why (see above), in file order.
  const std::vector<std::pair<std::string, std::string>>& Ignored() const { return ignored_; }

 private:
  struct Value {
    std::string text;
    std::string origin;
  };
  enum class Source { kLeague, kMachineOrUser };
  void Read(const std::filesystem::path& path, Source source);

  std::map<std::string, Value, std::less<>> values_;
  std::vector<SettingsFile> files_;
  std::vector<std::pair<std::string, std::string>> ignored_;
};

// Every known key with its value and the file that set it, the unset ones with what they
// default to, and the keys no part of the program reads; for `gridvane --settings` and
// `gridvane-tool settings`.
void PrintSettings(const Settings& settings, std::ostream& out);

}  // namespace gv

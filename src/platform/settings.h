// SPDX-License-Identifier: MIT
#pragma once
// Local settings of this installation, read from gridvane.ini in the start directory when it is
// there: "key = value" lines; a line that starts with "#" or ";" is a comment, and so is the rest
// of a line from a "#" that begins a word of the value (in printer.command not inside quotes
// or after a backslash, as in a shell).
// The league files themselves never depend on it. Known keys:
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
#include <map>
#include <string>
#include <string_view>

namespace gv {

class Settings {
 public:
  // Reads the file; a missing or unreadable file gives the defaults.
  static Settings Load(const std::string& hostPath);
  // The value of `key`, or `fallback` when unset.
  std::string Get(std::string_view key, std::string_view fallback = {}) const;
  void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace gv

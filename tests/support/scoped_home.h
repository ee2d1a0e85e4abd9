// SPDX-License-Identifier: MIT
#pragma once
// A home of its own for one test: HOME, the XDG base directories and the machine's settings
// file point into a fresh temporary directory while the object lives, and back afterwards.
//
//   gv::test::ScopedHome home;
//   home.path() / ".local/share/gridvane/leagues"   // the league home
//   home.Environment()                              // the same as "NAME=value" settings, for a
//                                                   // program started in tmux
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace gv::test {

class ScopedHome {
 public:
  ScopedHome();
  ~ScopedHome();
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;

  const std::filesystem::path& path() const { return dir_.path(); }
  std::filesystem::path LeagueHome() const { return path() / ".local/share/gridvane/leagues"; }
  std::filesystem::path UserSettings() const { return path() / ".config/gridvane/gridvane.ini"; }
  std::filesystem::path SystemSettings() const { return path() / "etc/gridvane.ini"; }
  std::vector<std::string> Environment() const;

 private:
  TempDir dir_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace gv::test

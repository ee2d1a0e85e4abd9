// SPDX-License-Identifier: MIT
// Linked into every test program: before any test runs, HOME and the XDG base directories
// point into the build tree, and the machine's settings file is one that is not there, so no
// test (and no program a test starts) reads or writes the settings, the league home or the
// list of opened leagues of whoever runs the tests. A test that needs a home of its own sets
// these again.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct PrivateHome {
  PrivateHome() {
    const std::filesystem::path home = std::filesystem::path(GV_BINARY_DIR) / "test-home";
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home / ".local/state").c_str(), 1);
    ::setenv("GRIDVANE_SYSTEM_INI", (home / "no-system-settings.ini").c_str(), 1);
  }
};

const PrivateHome kPrivateHome;

}  // namespace

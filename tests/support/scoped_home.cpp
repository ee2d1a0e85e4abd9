// SPDX-License-Identifier: MIT
#include "support/scoped_home.h"

#include <cstdlib>

namespace gv::test {
namespace {

constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                      "GRIDVANE_SYSTEM_INI"};

}  // namespace

ScopedHome::ScopedHome() {
  for (const char* name : kVariables) {
    const char* value = std::getenv(name);
    saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  for (const std::string& setting : Environment()) {
    const auto eq = setting.find('=');
    ::setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
  }
}

ScopedHome::~ScopedHome() {
  for (const auto& [name, value] : saved_) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
}

std::vector<std::string> ScopedHome::Environment() const {
  // The XDG variables are unset in effect (empty), so the defaults below HOME are what is used.
  return {"HOME=" + path().string(), "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME=",
          "GRIDVANE_SYSTEM_INI=" + SystemSettings().string()};
}

}  // namespace gv::test

// SPDX-License-Identifier: MIT
#pragma once
// The program's version, as the build gives it (the project's VERSION).
#include <string_view>

namespace gv {

std::string_view ProgramVersion();

}  // namespace gv

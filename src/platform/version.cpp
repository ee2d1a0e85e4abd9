// SPDX-License-Identifier: MIT
#include "platform/version.h"

#include "gridvane_version.h"

namespace gv {

std::string_view ProgramVersion() { return GRIDVANE_VERSION; }

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// gridvane-tool, the league manager's companion on the command line: `check DIR`,
// `export DIR --format csv|json|html --out OUTDIR` and `import-week DIR FILE.csv`. It reads and
// writes the league's own files through the store's record types; it has no screens.
#include <ostream>

namespace gv {

class Clock;

// Runs one command line. Exit status: 0 done (check: the league is sound), 1 the league has
// faults or the command was refused, 2 a usage error.
int RunTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err, Clock& clock);

}  // namespace gv

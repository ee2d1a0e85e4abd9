// SPDX-License-Identifier: MIT
#pragma once
// `gridvane-tool export DIR --format csv|json|html --out OUTDIR`.
#include <filesystem>
#include <ostream>
#include <string>

namespace gv {

enum class ExportFormat { kCsv, kJson, kHtml };

// Reads the league in `dir`, builds its report as of `today` and writes the format's files into
// `out` (created when missing; files of the same names are replaced). Says on `say` what it
// wrote. `out` must be absolute: reading the league enters its directory.
void ExportLeague(const std::filesystem::path& dir, ExportFormat format,
                  const std::filesystem::path& out, const std::string& today, std::ostream& say);

}  // namespace gv

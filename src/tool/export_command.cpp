// SPDX-License-Identifier: MIT
#include "tool/export_command.h"

#include "tool/export_files.h"
#include "tool/export_text.h"
#include "tool/league_files.h"
#include "tool/league_report.h"

namespace gv {

// Carries an export from the league's directory to finished files. The league is loaded, turned
// into one report and formatted wholly in memory before the output directory is created, so an
// exception up to then leaves the output untouched. The files are then written one by one; if a
// write throws, those before it remain.
void ExportLeague(const std::filesystem::path& dir, ExportFormat format,
                  const std::filesystem::path& out, const std::string& today, std::ostream& say) {
  FileSystem fileSystem;
  const League league = LoadLeague(fileSystem, dir);
  const LeagueReport report = BuildReport(league, today);
  const ExportFiles files = format == ExportFormat::kCsv    ? CsvExport(report)
                            : format == ExportFormat::kJson ? JsonExport(report)
                                                            : HtmlExport(report);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  // The error code is not read: this test decides, so a directory that already exists is accepted.
  if (!std::filesystem::is_directory(out))
    throw LeagueError(out.string() + ": cannot create the output directory");
  for (const auto& [name, content] : files) WriteWholeFile(fileSystem, out / name, content);
  say << "Exported " << files.size() << (files.size() == 1 ? " file" : " files") << " to "
      << out.string() << "\n";
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "tool/tool_program.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/league_home.h"
#include "platform/program_usage.h"
#include "platform/settings.h"
#include "tool/export_command.h"
#include "tool/league_check.h"
#include "tool/league_files.h"
#include "tool/league_list.h"
#include "tool/snapshot_commands.h"
#include "tool/week_import.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Turns one command line into one call of a command function and an exit status. The subcommands'
// options are all bound to a single Request, so parsing leaves plain values behind. Rules that
// span several options are checked by hand after parsing and reported through UsageError, before
// the directory is resolved or a command runs. Then a chain of tests finds the subcommand that was
// named and hands it the values, with file paths made absolute. League, fatal and settings errors
// thrown on the way end as one line on the error stream and status 1.
constexpr const char* kDescription =
    "The companion of the Gridvane league manager on the command line. DIR is the\n"
    "league's start directory, the one that holds gvn.cfg.\n\n"
    "  gridvane-tool check DIR        report every fault in the league's files\n"
    "  gridvane-tool export DIR --format csv|json|html --out OUTDIR\n"
    "                                 standings, rosters, records, money and the log\n"
    "  gridvane-tool import-week DIR FILE.csv [--apply] [--skip-unmatched]\n"
    "                                 a week's statistics from a CSV file\n"
    "  gridvane-tool import-week DIR FILE... --nflverse --week W [--season Y]\n"
    "                                 a week of the nflverse weekly player statistics\n"
    "  gridvane-tool snapshots DIR    list the snapshots kept of the league\n"
    "  gridvane-tool restore DIR SNAPSHOT\n"
    "                                 put a snapshot back\n"
    "  gridvane-tool backup DIR --to FILE.tar.gz\n"
    "                                 write the league into one portable archive\n"
    "  gridvane-tool restore DIR --from FILE.tar.gz\n"
    "                                 put the league of an archive in place\n"
    "  gridvane-tool leagues          the leagues of ~/.local/share/gridvane/leagues\n"
    "  gridvane-tool settings DIR     every setting and the file that set it\n"
    "DIR may also be the NAME of a league of ~/.local/share/gridvane/leagues.";

// Promises the statuses that RunTool returns, so a change to a return value there must be repeated
// here.
constexpr const char* kFooter =
    "Exit status: 0 done (check: the league is sound), 1 the league has faults or\n"
    "the command was refused, 2 a usage error. Results go to standard output,\n"
    "refusals and errors to standard error. See gridvane-tool(1) for every option\n"
    "and the file formats.";

// Shared by all subcommands: every DIR fills `dir`, and both --to and --from fill `archive`. The
// values cannot mix because a command line names exactly one subcommand.
struct Request {
  // First the argument as typed, later overwritten with the resolved directory; stays empty for
  // `leagues`, which takes no DIR.
  std::string dir;
  ExportFormat format = ExportFormat::kCsv;
  std::string out;
  std::vector<std::string> csv;
  bool apply = false;
  bool skipUnmatched = false;
  bool nflverse = false;
  // 0 here and in `season` means not given, as the range checks of both options begin above it.
  int week = 0;
  int season = 0;
  std::string snapshot;
  std::string archive;
  int keep = 0;
};

// Faults are the command's result and go to `out`; a missing directory is an error and goes to
// `err`. Both give status 1. With the error_code, a path that cannot be examined counts as no
// directory instead of throwing.
int RunCheck(const Request& r, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(r.dir, ec)) {
    err << "gridvane-tool: " << r.dir << ": no such directory\n";
    return 1;
  }
  const auto faults = CheckLeague(r.dir);
  for (const std::string& line : faults) out << line << "\n";
  return faults.empty() ? 0 : 1;
}

}  // namespace

// The options keep references to `request` and `formatName`, so both must outlive the parsing. The
// pointers to subcommands and to some options are kept because they tell afterwards which command
// was named and whether an option was given at all.
int RunTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err, Clock& clock) {
  CLI::App app{kDescription, "gridvane-tool"};
  UseProgramUsage(app, kFooter, 34);
  // Exactly one, which the shared Request and the chain of tests at the end rely on.
  app.require_subcommand(1);
  Request request;

  CLI::App* check = app.add_subcommand("check", "Report every fault in the league's files");
  check->add_option("DIR", request.dir, "the league's start directory")->required();

  CLI::App* exportCommand = app.add_subcommand(
      "export", "Write the standings, rosters, records, money and transactions as files");
  exportCommand->add_option("DIR", request.dir, "the league's start directory")->required();
  // The names alone: a number is no format.
  const std::map<std::string, ExportFormat> formats = {
      {"csv", ExportFormat::kCsv}, {"json", ExportFormat::kJson}, {"html", ExportFormat::kHtml}};
  // Holds the format as text while parsing; it is looked up in `formats` only once export is known
  // to be the command.
  std::string formatName;
  // Lower-casing comes before the check, so "JSON" becomes "json", passes, and is then found in
  // `formats`. The names in the check and the keys of `formats` must stay the same set.
  exportCommand->add_option("--format", formatName, "the files' format")
      ->required()
      ->transform([](std::string value) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, which a plain char may hold.
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return value;
      })
      ->check(OneOf({"csv", "json", "html"}))
      ->type_name("csv|json|html");
  exportCommand->add_option("--out", request.out, "the directory the files are written to")
      ->required()
      ->type_name("OUTDIR");

  CLI::App* importCommand =
      app.add_subcommand("import-week", "Enter a week's statistics from a CSV file");
  importCommand->add_option("DIR", request.dir, "the league's start directory")->required();
  // A vector takes every word after DIR, so `DIR a.csv b.csv` gives two files. Being required, it
  // holds at least one whenever the command runs.
  importCommand
      ->add_option("FILE", request.csv,
                   "the week's statistics (CSV); with --nflverse one or more nflverse files")
      ->required();
  importCommand->add_flag("--apply", request.apply,
                          "enter the week (without it: a preview, nothing written)");
  importCommand->add_flag("--skip-unmatched", request.skipUnmatched,
                          "leave out lines that match nobody or more than one player");
  importCommand->add_flag("--nflverse", request.nflverse,
                          "the files are nflverse weekly player statistics (see gridvane-tool(1))");
  CLI::Option* weekOption =
      importCommand->add_option("--week", request.week, "with --nflverse: the week to enter")
          ->check(CLI::Range(1, 99))
          ->type_name("W");
  CLI::Option* seasonOption =
      importCommand->add_option("--season", request.season, "with --nflverse: its season year")
          ->check(CLI::Range(1920, 2999))
          ->type_name("Y");

  CLI::App* snapshots =
      app.add_subcommand("snapshots", "List the snapshots kept of the league, oldest first");
  snapshots->add_option("DIR", request.dir, "the league's start directory")->required();

  CLI::App* restore = app.add_subcommand(
      "restore", "Put a snapshot or the league of an archive back in place of the league");
  restore->add_option("DIR", request.dir, "the league's start directory")->required();
  CLI::Option* snapshotOption =
      restore->add_option("SNAPSHOT", request.snapshot, "the snapshot (its number or name)");
  CLI::Option* fromOption =
      restore->add_option("--from", request.archive, "an archive written by backup")
          ->type_name("FILE.tar.gz");
  // Neither is marked required, since either may stand alone. Both together fail in parsing;
  // neither of them is caught after it.
  snapshotOption->excludes(fromOption);
  fromOption->excludes(snapshotOption);

  CLI::App* backup = app.add_subcommand("backup", "Write the league into one portable archive");
  backup->add_option("DIR", request.dir, "the league's start directory")->required();
  backup->add_option("--to", request.archive, "the archive to write")
      ->required()
      ->type_name("FILE.tar.gz");
  // The range starts at 1, so 0 reaches BackupCommand only when --keep was left out.
  backup
      ->add_option("--keep", request.keep,
                   "keep the N newest archives of the same name pattern, remove the older")
      ->check(CLI::Range(1, 100000))
      ->type_name("N");

  CLI::App* leagues =
      app.add_subcommand("leagues", "List the leagues of the league home, the latest used first");

  CLI::App* settings =
      app.add_subcommand("settings", "Print every setting of the league and the file that set it");
  settings->add_option("DIR", request.dir, "the league's start directory")->required();

  // A status of 0 or more is final and ends the program's work here; a negative one means that a
  // command is to be run.
  const int status = ParseProgramCommandLine(app, argc, argv, out, err);
  if (status >= 0) return status;
  if (restore->parsed() && request.snapshot.empty() && request.archive.empty())
    return UsageError("gridvane-tool", "restore needs a SNAPSHOT or --from FILE.tar.gz", err);
  // These rules depend on whether --nflverse was given. `import-week DIR a.csv --week 3` passes
  // the parser, as each option is valid by itself, and is refused here.
  if (importCommand->parsed()) {
    if (request.nflverse && weekOption->count() == 0)
      return UsageError("gridvane-tool", "--nflverse needs --week W, the week to enter", err);
    if (!request.nflverse && (weekOption->count() > 0 || seasonOption->count() > 0))
      return UsageError("gridvane-tool", "--week and --season go with --nflverse", err);
    if (!request.nflverse && request.csv.size() > 1)
      return UsageError("gridvane-tool", "import-week takes one FILE (several with --nflverse)",
                        err);
  }
  // Only for export: with any other command `formatName` is empty and at() would throw.
  if (exportCommand->parsed()) request.format = formats.at(formatName);
  try {
    // Done once for all commands, so that each of them gets a directory even where DIR was the
    // name of a league.
    if (!request.dir.empty()) request.dir = LeagueDirectoryOf(request.dir).string();
    if (leagues->parsed()) return ListLeaguesCommand(out);
    if (settings->parsed()) return SettingsCommand(request.dir, out);
    if (check->parsed()) return RunCheck(request, out, err);
    if (exportCommand->parsed()) {
      // Returning from ExportLeague counts as success; a failure has to arrive as an exception to
      // give another status.
      ExportLeague(request.dir, request.format, fs::absolute(request.out), clock.Today(), out);
      return 0;
    }
    if (snapshots->parsed()) return ListSnapshotsCommand(request.dir, out);
    // Must come before the plain restore below, which would otherwise be called with an empty
    // snapshot name.
    if (restore->parsed() && !request.archive.empty())
      return RestoreArchiveCommand(request.dir, fs::absolute(request.archive), clock, out);
    if (restore->parsed()) return RestoreSnapshotCommand(request.dir, request.snapshot, clock, out);
    if (backup->parsed())
      return BackupCommand(request.dir, fs::absolute(request.archive), request.keep, out);
    if (importCommand->parsed()) {
      ImportOptions options;
      options.dir = request.dir;
      // The first file goes into `csv` and the others into `moreFiles`: a, b, c become csv = a and
      // moreFiles = b, c.
      options.csv = fs::absolute(request.csv.front());
      options.apply = request.apply;
      options.skipUnmatched = request.skipUnmatched;
      options.today = clock.Today();
      options.timeOfDay = clock.TimeOfDay();
      options.nflverse = request.nflverse;
      options.week = request.week;
      // Set only when given, so that the default of ImportOptions stands otherwise.
      if (seasonOption->count() > 0) options.season = request.season;
      for (std::size_t k = 1; k < request.csv.size(); ++k)
        options.moreFiles.push_back(fs::absolute(request.csv[k]));
      return ImportWeek(options, out, err);
    }
  } catch (const LeagueError& e) {
    err << "gridvane-tool: " << e.what() << "\n";
    return 1;
  } catch (const FatalError& e) {
    err << "gridvane-tool: " << e.what() << "\n";
    return 1;
  } catch (const SettingsError& e) {
    err << "gridvane-tool: " << e.what() << "\n";
    return 1;
  }
  // Every subcommand declared above has its branch, so this is reached only if one is added
  // without a branch here; it would then end with status 2 and no message.
  return 2;
}

}  // namespace gv

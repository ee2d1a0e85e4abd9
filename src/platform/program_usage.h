// SPDX-License-Identifier: MIT
#pragma once
// The command lines of the three programs in the form of GNU programs, in one place:
//   - a usage error is "PROGRAM: what is wrong" and "Try 'PROGRAM --help' for more information."
//     on standard error, exit status 2;
//   - --help starts with "Usage:", fits 80 columns, shows a value list as its values
//     ("csv|json|html") and a value by a plain name, and ends with where to report bugs;
//   - --version alone prints the version, the copyright and the licence (anything beside it is a
//     usage error).
// A program makes its CLI::App, calls UseProgramUsage on it before adding options (subcommands
// take over its form), and parses with ParseProgramCommandLine.
#include <CLI/CLI.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace gv {

// Gives `app` the form above: the help layout with option descriptions from `optionColumn`, the
// --help and --version options, and `footer` (the program's own closing lines) followed by the
// bug address at the end of the help.
void UseProgramUsage(CLI::App& app, const std::string& footer, std::size_t optionColumn = 30);

// Parses the command line. Returns -1 when the program goes on; otherwise the exit status: 0
// after --help or --version (written to `out`), 2 after a usage error (written to `err`).
int ParseProgramCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                            std::ostream& err);

// A usage error found after parsing (options that do not go together): written to `err` in the
// form above; returns 2.
int UsageError(const std::string& program, const std::string& what, std::ostream& err);

// What --version prints for `program`.
std::string VersionText(const std::string& program);

// A check that a value is one of `values`; its refusal names them: "must be csv, json or html".
CLI::Validator OneOf(const std::vector<std::string>& values);

// "a, b or c".
std::string ListOfChoices(const std::vector<std::string>& values);

}  // namespace gv

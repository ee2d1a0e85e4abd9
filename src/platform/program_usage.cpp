// SPDX-License-Identifier: MIT
#include "platform/program_usage.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <sstream>

#include "gridvane_version.h"
#include "platform/version.h"

namespace gv {
namespace {

// Gives a CLI11 app its help, error and version texts in GNU form. UseProgramUsage installs a
// GnuFormatter, which CLI11 calls back while it builds the help; ParseProgramCommandLine runs the
// parser and turns what it throws into text and an exit status, with GnuMessage rewording the
// errors. OneOf and the formatter share a format: the "{a,b}" that OneOf gives as the validator's
// description is found again by its brace in make_option_opts, so change both together.
constexpr std::size_t kHelpWidth = 80;

// A text shorter than `start` is simply unequal, because compare clips the count at the end of the
// text.
bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// `text` cut at blanks into lines of at most `width` characters.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    // The 1 is the blank before the word. A word longer than `width` is not cut but gets a line of
    // its own, and the test for an empty line keeps a blank line from being pushed before it.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The help in the GNU layout: the usage line first, options as "  -h, --help  what it does" with
// the description wrapped beside them, value lists as their values, no parser types.
class GnuFormatter : public CLI::Formatter {
 public:
  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override {
    // CLI11 asks for this mode when it lists a subcommand inside the help of its parent, where a
    // second usage line and footer would be out of place.
    if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
    std::ostringstream out;
    out << make_usage(app, std::move(name));
    out << make_description(app);
    out << make_positionals(app);
    out << make_groups(app, mode);
    out << make_subcommands(app, mode);
    out << make_footer(app);
    return out.str();
  }

  std::string make_description(const CLI::App* app) const override {
    const std::string text = app->get_description();
    return text.empty() ? std::string() : text + "\n";
  }

  std::string make_footer(const CLI::App* app) const override {
    // Climbs to the root app, so the help of a subcommand ends with the program's own footer.
    const CLI::App* top = app;
    while (top->get_parent() != nullptr) top = top->get_parent();
    const std::string footer = top->get_footer();
    return footer.empty() ? std::string() : "\n" + footer + "\n";
  }

  std::string make_option_name(const CLI::Option* opt, bool positional) const override {
    if (positional) return opt->get_name(true, false);
    std::string names;
    for (const std::string& s : opt->get_snames()) names += (names.empty() ? "-" : ", -") + s;
    for (const std::string& l : opt->get_lnames()) names += (names.empty() ? "--" : ", --") + l;
    return names;
  }

  std::string make_option_opts(const CLI::Option* opt) const override {
    // A text set on the option itself replaces everything derived from its type below.
    if (!opt->get_option_text().empty()) return " " + opt->get_option_text();
    std::string type = opt->get_type_name();
    if (opt->get_type_size() == 0 || type.empty()) return {};  // a flag
    const auto brace = type.find('{');
    if (brace != std::string::npos) {
      // "TEXT:{csv,json,html}": the values themselves, unless they are too many to read there.
      std::string values = type.substr(brace + 1, type.find('}', brace) - brace - 1);
      // "TEXT:{csv,json,html}" gives "csv,json,html" and then "csv|json|html", 13 characters and
      // so shown. Over 24 characters, only the part before the colon is shown.
      for (char& c : values)
        if (c == ',') c = '|';
      type = values.size() <= 24 ? values : type.substr(0, type.find(':'));
    } else {
      // Validators add their descriptions after a colon; only the type before it counts here.
      type = type.substr(0, type.find(':'));
      if (type == "INT" || type == "UINT" || type == "ENUM")
        type = "N";
      else if (type == "FLOAT")
        type = "AMOUNT";
      else if (type == "TEXT")
        type = "VALUE";
    }
    std::string text = " " + type;
    // CLI11 uses this maximum for an option that takes any number of values.
    if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) text += " ...";
    return text;
  }

  std::string make_option_desc(const CLI::Option* opt) const override {
    std::string text = opt->get_description();
    const std::string given = opt->get_default_str();
    // A description that already speaks of its default does not get a second one.
    if (!given.empty() && text.find("default") == std::string::npos)
      text += " (default: " + given + ")";
    return text;
  }

  std::string make_option(const CLI::Option* opt, bool positional) const override {
    std::string left = "  " + make_option_name(opt, positional);
    if (!positional) left += make_option_opts(opt);
    return Entry(left, make_option_desc(opt));
  }

  std::string make_subcommand(const CLI::App* sub) const override {
    return Entry("  " + sub->get_name(), sub->get_description());
  }

  // An option group: its name and description, then its options like the others.
  std::string make_expanded(const CLI::App* sub) const override {
    // An option group is an App without a name, so a named one is a real subcommand and keeps
    // CLI11's own layout.
    if (!sub->get_name().empty()) return CLI::Formatter::make_expanded(sub);
    std::string out = "\n" + sub->get_group() + " (" + sub->get_description() + "):\n";
    // The group is an App and can carry a help option of its own, which is left out of its list.
    for (const CLI::Option* opt : sub->get_options({}))
      if (opt->nonpositional() && opt != sub->get_help_ptr()) out += make_option(opt, false);
    return out;
  }

 private:
  // "  --name VALUE" with the description wrapped beside it from the option column.
  std::string Entry(const std::string& left, const std::string& description) const {
    // The column must stay below 79, since the subtraction is unsigned. With column 30 the
    // description gets lines of at most 49 characters.
    const std::size_t column = get_column_width();
    const auto lines = Wrapped(description, kHelpWidth - 1 - column);
    std::string out = left;
    std::size_t at = left.size();
    // Keeps at least two blanks before the description: with column 30 a left part of 28
    // characters still fits beside it, while one of 29 sends the description to the next line.
    if (at + 1 >= column) {
      out += "\n";
      at = 0;
    }
    // Without a description the line still needs its end, unless the break above has already
    // written it.
    if (lines.empty()) return out + (at == 0 ? "" : "\n");
    for (const std::string& line : lines) {
      out += std::string(column - at, ' ') + line + "\n";
      at = 0;
    }
    return out;
  }
};

// CLI11's message in the GNU form: lower case first, "--format must be ...", an unknown option
// named as GNU programs name it.
std::string GnuMessage(const CLI::App& app, const CLI::ParseError& e) {
  // The cases below compare with CLI11's English wording; a message worded otherwise falls through
  // to the general rules at the end.
  std::string what = e.what();
  const std::string one = "The following argument was not expected: ";
  const std::string many = "The following arguments were not expected: ";
  if (StartsWith(what, one)) {
    const std::string arg = what.substr(one.size());
    return (StartsWith(arg, "-") ? "unrecognized option '" : "unexpected argument '") + arg + "'";
  }
  if (StartsWith(what, many)) return "unexpected arguments: " + what.substr(many.size());
  if (what == "A subcommand is required") {
    std::vector<std::string> names;
    for (const CLI::App* sub : app.get_subcommands({})) names.push_back(sub->get_name());
    // When words were left over, the first is taken for a mistyped command and named in the
    // message.
    const auto rest = app.remaining();
    if (!rest.empty()) return "unknown command '" + rest.front() + "': " + ListOfChoices(names);
    return "a command is required: " + ListOfChoices(names);
  }
  // "--format: must be csv or json" loses its colon and becomes "--format must be csv or json".
  // Otherwise a capital after the colon is lowered, but only before a small letter, so that a word
  // in capitals such as TEXT stays whole.
  const auto colon = what.find(": ");
  if (colon != std::string::npos && StartsWith(what.substr(colon + 2), "must "))
    what.replace(colon, 2, " ");
  else if (colon != std::string::npos && colon + 3 < what.size() &&
           std::isupper(static_cast<unsigned char>(what[colon + 2])) &&
           std::islower(static_cast<unsigned char>(what[colon + 3])))
    what[colon + 2] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[colon + 2])));
  // The same rule for the first word of the message.
  if (what.size() > 1 && std::isupper(static_cast<unsigned char>(what[0])) &&
      std::islower(static_cast<unsigned char>(what[1])))
    what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
  return what;
}

}  // namespace

std::string ListOfChoices(const std::vector<std::string>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The last value is joined by "or": one value gives "a", two give "a or b", three "a, b or c".
    if (i > 0) text += i + 1 == values.size() ? " or " : ", ";
    text += values[i];
  }
  return text;
}

CLI::Validator OneOf(const std::vector<std::string>& values) {
  std::string names = "{";
  for (const std::string& v : values) names += (names.size() > 1 ? "," : "") + v;
  names += "}";
  return CLI::Validator(
      [values](std::string& value) -> std::string {
        // The lambda holds its own copy of the values, since the validator outlives this call. An
        // empty result tells CLI11 that the value is accepted.
        for (const std::string& v : values)
          if (value == v) return {};
        return "must be " + ListOfChoices(values);
      },
      names);
}

void UseProgramUsage(CLI::App& app, const std::string& footer, std::size_t optionColumn) {
  auto formatter = std::make_shared<GnuFormatter>();
  formatter->column_width(optionColumn);
  app.formatter(formatter);
  app.set_help_flag("-h,--help", "show this help and exit");
  // Declared so that the help lists it; ParseProgramCommandLine answers the option itself before
  // CLI11 parses.
  app.add_flag("--version")->description("show the version and the licence and exit");
  app.footer((footer.empty() ? "" : footer + "\n\n") +
             "Report bugs to: " + std::string(GRIDVANE_BUG_ADDRESS));
}

std::string VersionText(const std::string& program) {
  return program + " " + std::string(ProgramVersion()) +
         "\nCopyright (C) 2026 The Gridvane developers\n"
         "License MIT: <https://opensource.org/licenses/MIT>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

int UsageError(const std::string& program, const std::string& what, std::ostream& err) {
  err << program << ": " << what << "\nTry '" << program << " --help' for more information.\n";
  return 2;
}

int ParseProgramCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                            std::ostream& err) {
  // Read before parsing, so the app must already have its name, or the messages start with an
  // empty one.
  const std::string program = app.get_name();
  for (int i = 1; i < argc; ++i) {
    // Looked for ahead of the parser, which could otherwise complain first, for example about a
    // required command that is not there.
    if (std::strcmp(argv[i], "--version") != 0) continue;
    if (argc != 2) return UsageError(program, "--version takes no other arguments", err);
    out << VersionText(program);
    return 0;
  }
  try {
    // CLI11 reports a request for help by throwing. Both help exceptions derive from ParseError,
    // so their handlers must stay ahead of the general one, or --help would end as a usage error
    // with status 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& e) {
    return UsageError(program, GnuMessage(app, e), err);
  }
  // No exit status but the sign to go on; the caller must test for it before using the result as
  // one.
  return -1;
}

}  // namespace gv

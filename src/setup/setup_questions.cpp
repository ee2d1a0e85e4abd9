// SPDX-License-Identifier: MIT
#include "setup/setup_questions.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/league_home.h"
#include "setup/league_settings.h"
#include "setup/real_teams.h"
#include "setup/setup_program.h"
#include "setup/setup_text.h"
#include "store/team_record.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// The end of the answers (Ctrl+D) before the last question.
struct NoMoreAnswers {};

// Removes blanks, tabs and a trailing "\r" from both ends. Text of nothing but these gives an
// empty string, which Ask takes as the wish for the default.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Asks questions on a pair of streams and repeats each one until its answer passes. Ask does the
// work, and the other two supply it with a check. The streams are held by reference and must
// outlive the object.
class Questions {
 public:
  Questions(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // Asks until `check` finds nothing wrong with the answer (an empty answer is the default);
  // `check` returns what is wrong, or nothing.
  std::string Ask(const std::string& question, const std::string& fallback,
                  const std::function<std::string(const std::string&)>& check = {}) {
    for (;;) {
      out_ << question << " [" << fallback << "]: " << std::flush;
      std::string line;
      // End of input has to leave the loop by an exception; repeating the question would go on
      // forever, as each further read fails too.
      if (!std::getline(in_, line)) throw NoMoreAnswers{};
      std::string answer = Trimmed(line);
      // The default goes through the check like a typed answer, so one that is not acceptable,
      // such as a league name already taken, is refused and asked again.
      if (answer.empty()) answer = fallback;
      const std::string wrong = check ? check(answer) : std::string();
      if (wrong.empty()) return answer;
      out_ << "  " << wrong << "\n";
    }
  }

  int AskNumber(const std::string& question, int fallback, int low, int high) {
    const std::string answer =
        Ask(question, std::to_string(fallback), [&](const std::string& a) -> std::string {
          // At most three digits are let through, so stoi can neither overflow nor meet a sign or
          // a letter. `high` must therefore stay below 1000.
          const bool digits =
              !a.empty() && a.size() <= 3 &&
              std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; });
          if (!digits || std::stoi(a) < low || std::stoi(a) > high)
            return "a number from " + std::to_string(low) + " to " + std::to_string(high);
          return {};
        });
    // Needs no check of its own: Ask returns only text that passed the test above, the default
    // included.
    return std::stoi(answer);
  }

  std::string AskChoice(const std::string& question, const std::string& fallback,
                        const std::vector<std::string>& choices) {
    return Ask(question, fallback, [&](const std::string& a) -> std::string {
      if (std::find(choices.begin(), choices.end(), a) != choices.end()) return {};
      std::string list;
      for (const std::string& c : choices) list += (list.empty() ? "" : ", ") + c;
      return "one of: " + list;
    });
  }

 private:
  std::istream& in_;
  std::ostream& out_;
};

// A name of the league's text: what LeagueText refuses, or nothing.
std::function<std::string(const std::string&)> TextCheck(const std::string& what,
                                                         bool teamName = false) {
  // `what` is captured by value because the returned function is called after TextCheck has ended.
  return [what, teamName](const std::string& answer) -> std::string {
    try {
      const std::string text = LeagueText(answer, kTeamNameWidth, what);
      // Arguments joins team and owner with ":", and the option parser splits at the first one, so
      // "A:B" would lose "B" to the owner.
      if (teamName && text.find(':') != std::string::npos) return "a team name has no \":\"";
      if (teamName && text == "open") return "\"open\" marks an unused team record";
    } catch (const SetupError& e) {
      return e.what();
    }
    return {};
  };
}

// Where the league goes: a bare name into the league home, anything else a directory ("~/"
// is the home directory, as a shell would read it).
std::string WhereCheck(const std::string& answer) {
  fs::path directory = IsLeagueName(answer) ? LeagueHome() / answer : fs::path(answer);
  if (IsLeagueName(answer) && LeagueHome().empty()) return "there is no home directory (HOME)";
  if (HoldsLeague(directory))
    return directory.string() + " holds a league already: give another name or directory";
  return {};
}

// The arguments go straight to RunSetup without a shell, so "~/" must be replaced here:
// "~/ff/teams.txt" becomes ff/teams.txt below the home directory. Other text, or a missing home,
// is returned as it stands.
std::string ExpandHome(const std::string& answer) {
  if (answer.rfind("~/", 0) == 0 && !HomeDirectory().empty())
    return (HomeDirectory() / answer.substr(2)).string();
  return answer;
}

// Reads the whole list just to find its errors while the question can still be repeated. The
// result is dropped; RunSetup reads the file again.
std::string RealTeamsCheck(const std::string& answer) {
  if (answer == "none" || answer == kNflPreset) return {};
  try {
    ReadRealTeamList(ExpandHome(answer));
  } catch (const SetupError& e) {
    return e.what();
  }
  return {};
}

std::string CategoriesCheck(const std::string& answer) {
  std::istringstream words(answer);
  for (std::string word; std::getline(words, word, ',');) {
    // The parts are trimmed, so "rushing, sacks" passes; an empty part, as in "rushing,,sacks", is
    // refused as no category.
    word = Trimmed(word);
    if (word == "all" || word == "none") continue;
    const auto& all = LeaderCategories();
    if (std::none_of(all.begin(), all.end(),
                     [&](const LeaderCategory& c) { return word == c.name; }))
      return "\"" + word + "\" is no category (all, none, or some of the list, with commas)";
  }
  return {};
}

// Turns the answers into command-line arguments without the program name. Most answers left at
// their default add nothing, which keeps the command shown later short, so the defaults here must
// agree with those of the option parser.
std::vector<std::string> Arguments(Questions& q, std::ostream& out) {
  std::vector<std::string> args;
  out << "A new Gridvane league. Press Enter to take the value in brackets.\n";
  const std::string where = ExpandHome(q.Ask(
      "League name (kept in " + ShownPath(LeagueHome()) + ") or directory", "league", WhereCheck));
  const std::string title =
      q.Ask("The league's title", "Gridvane Fantasy League", TextCheck("the title"));
  if (title != "Gridvane Fantasy League") args.insert(args.end(), {"--league-name", title});
  const std::string commissioner =
      q.Ask("The commissioner", "Commissioner", TextCheck("the commissioner"));
  if (commissioner != "Commissioner") args.insert(args.end(), {"--commissioner", commissioner});

  const int teams = q.AskNumber("Number of teams (1 to 15)", 10, 1, kMaxTeams);
  args.insert(args.end(), {"--teams", std::to_string(teams)});
  std::vector<std::string> specs;
  for (int t = 1; t <= teams; ++t) {
    const std::string n = std::to_string(t);
    const std::string team = q.Ask("Team " + n, "Team " + n, TextCheck("the team name", true));
    const std::string owner = q.Ask("Owner of " + team, "Owner " + n, TextCheck("the owner"));
    specs.push_back(team + ":" + owner);
  }
  // Only as many --team options as the last team not left at its defaults.
  std::size_t named = specs.size();
  // Drops untouched teams from the end only, because --team options are counted by position. If
  // only team 2 of 4 was renamed, `named` goes from 4 to 2, and team 1 is passed with its default
  // names.
  while (named > 0 &&
         specs[named - 1] == "Team " + std::to_string(named) + ":Owner " + std::to_string(named))
    --named;
  for (std::size_t t = 0; t < named; ++t) args.insert(args.end(), {"--team", specs[t]});

  const std::string type =
      q.AskChoice("League type (draft, fee, auction)", "draft", {"draft", "fee", "auction"});
  if (type != "draft") args.insert(args.end(), {"--type", type});
  const int roster = q.AskNumber("Roster size (1 to 30)", 18, 1, 30);
  if (roster != 18) args.insert(args.end(), {"--roster-size", std::to_string(roster)});
  const std::string defense = q.AskChoice("Lineups with defence (yes, no)", "yes", {"yes", "no"});
  if (defense == "no") args.emplace_back("--no-defense");
  out << "The standings rank the teams in categories:";
  // Starts past the limit so that the first category already opens a new indented line.
  std::size_t column = 80;
  for (const auto& c : LeaderCategories()) {
    const std::string name = std::string(c.name) + (&c == &LeaderCategories().back() ? "" : ",");
    // The 1 is the blank before the name; a name that would pass column 78 moves to the next line
    // whole.
    if (column + name.size() + 1 > 78) {
      out << "\n ";
      column = 1;
    }
    out << " " << name;
    column += name.size() + 1;
  }
  out << "\n";
  const std::string categories = q.Ask(
      "Categories (all, none or a list with commas)", "the usual",
      [](const std::string& a) { return a == "the usual" ? std::string() : CategoriesCheck(a); });
  // "the usual" adds no option, which leaves the parser to choose the default set by the defence
  // setting.
  if (categories != "the usual") {
    std::string joined;
    std::istringstream words(categories);
    // Joined again without blanks, since the parser compares each name exactly: "rushing, sacks"
    // becomes "rushing,sacks".
    for (std::string word; std::getline(words, word, ',');)
      joined += (joined.empty() ? "" : ",") + Trimmed(word);
    args.insert(args.end(), {"--categories", joined});
  }
  const std::string realTeams =
      q.Ask("Real teams (nfl for today's 32 clubs, a list file, or none)", "none", RealTeamsCheck);
  if (realTeams != "none") args.insert(args.end(), {"--real-teams", ExpandHome(realTeams)});
  args.push_back(where);
  return args;
}

}  // namespace

// Collects the arguments, shows them as a command, asks for a last yes and hands them to RunSetup,
// which parses and checks them like typed ones. Writing starts only there, so input that ends at
// any question, the last included, leaves no league behind.
int AskForLeague(std::istream& in, std::ostream& out, std::ostream& err, Clock& clock) {
  Questions q(in, out);
  try {
    std::vector<std::string> args = Arguments(q, out);
    std::string line = "gridvane-setup";
    // Quoted for display only; the arguments passed on below stay unquoted.
    for (const std::string& a : args) line += " " + ShellWord(a);
    out << "\nThe same as one command line:\n  " << line << "\n\n";
    if (q.AskChoice("Write the league (yes, no)", "yes", {"yes", "no"}) == "no") {
      out << "Nothing was written.\n";
      return 1;
    }
    // The parser expects the program name first. It must go in before the pointers are taken,
    // because an insertion can move the strings and leave earlier c_str() results dangling.
    args.insert(args.begin(), "gridvane-setup");
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& a : args) argv.push_back(a.c_str());
    return RunSetup(static_cast<int>(argv.size()), argv.data(), out, err, clock);
  } catch (const NoMoreAnswers&) {
    out << "\n";
    err << "gridvane-setup: the answers ended before the last question; nothing was written\n";
    return 1;
  }
}

}  // namespace gv

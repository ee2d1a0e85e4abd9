// SPDX-License-Identifier: MIT
#include "setup/setup_options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/league_home.h"
#include "platform/program_usage.h"
#include "setup/real_teams.h"
#include "setup/setup_text.h"
#include "store/team_record.h"

namespace gv {
namespace {

// Turns the command line of gridvane-setup into SetupOptions, or into an exit code when there is
// nothing to write. The CLI11 options store their values in a RawOptions while parsing and check
// single values there; SettingsOf and its helpers afterwards check what depends on several options
// or needs conversion. Those later checks throw SetupError, which ParseSetupOptions catches and
// reports as a usage error. The options of a new league are kept in a group of their own, so that
// the demo league can refuse them.
constexpr const char* kDescription =
    "Writes a new Gridvane league into DIR: the start files gvn.cfg, stats.cfg,\n"
    "talent.dat, qbag.dta and gvn.hlp in DIR, and the team records and rosters in its\n"
    "data directory. Start the league manager on it afterwards: gridvane DIR\n\n"
    "  gridvane-setup --demo DIR     a demo league to try every command on: ten\n"
    "                                teams with full lineups, six weeks into an\n"
    "                                auction season (with --real-teams nfl on the\n"
    "                                32 clubs of today, with a sample week of the\n"
    "                                nflverse statistics beside it)\n"
    "  gridvane-setup [OPTIONS] DIR  a new league: every roster place open, ready for\n"
    "                                the draft\n\n"
    "A bare NAME in place of DIR (no /, as in gridvane-setup --demo lakeshore) writes\n"
    "the league into ~/.local/share/gridvane/leagues/NAME; gridvane NAME opens it.";

constexpr const char* kFooter =
    "Categories (--categories, comma-separated, or all / none): qb-rating, rushing,\n"
    "rush-average, receptions, passing, pass-average, total-yards, gain-per-play,\n"
    "points, sacks, interceptions. Default: all of them (without sacks and\n"
    "interceptions when the league plays without defence).\n\n"
    "Real teams (--real-teams nfl): the 32 clubs of the National Football League as\n"
    "they play today. (--real-teams FILE): one team a line as \"City, Nickname\", at\n"
    "most 32 teams, 15 characters for each part; lines starting with ';' are comments\n"
    "(write ./nfl for a file of that name). Without the option the league gets\n"
    "sixteen invented teams. League codes nfl, cfl, wfl and ncaa give the real\n"
    "league's title on the real-team screens.\n\n"
    "Example: gridvane-setup --type auction --teams 8 --team \"Harbor Hawks:Ann Lee\" \\\n"
    "           --weekly-pay 20,10,5 --league-name \"Harbor League\" league";

// The raw values of the command line, before they are checked and converted.
struct RawOptions {
  std::string directory;
  bool demo = false;
  bool force = false;
  // 0 means not given; the option's range starts at 1987, so no typed value can be mistaken for
  // it.
  int season = 0;
  std::string type = "draft";
  // The 0 is not used as a count: SettingsOf reads this field only when --teams was given.
  int teams = 0;
  std::vector<std::string> teamSpecs;
  int rosterSize = 18;
  bool noDefense = false;
  std::string entry = "weekly";
  // A negative value means not given, and the default then depends on the league type. The option
  // takes only 0 and up, so a typed 0 stays a real choice.
  float draftFunds = -1;
  float extensionRaise = 10;
  float tradeFee = 5;
  float signingFee = 10;
  float activationFee = 5;
  std::vector<float> weeklyPay;
  int seasonWeeks = 17;
  int contractYears = 3;
  std::vector<std::string> categories;
  bool noKickers = false;
  std::string leagueName = "Gridvane Fantasy League";
  std::string commissioner = "Commissioner";
  std::string leagueCode = "nfl";
  std::string realTeams;
  std::string dataDir = "DATA";
};

// The keys must cover the words that --type accepts, since SettingsOf looks them up with at(),
// which throws std::out_of_range and not SetupError for a missing key.
const std::map<std::string, int> kLeagueTypes = {
    {"draft", kDraftLeague}, {"fee", kDraftFeeLeague}, {"auction", kAuctionLeague}};

// An auction league gets funds to buy with, a fee league a draft fee, and a plain draft league 0.
// Used only when --draft-funds is absent.
float DefaultDraftFunds(int leagueType) {
  if (leagueType == kAuctionLeague) return 250;
  if (leagueType == kDraftFeeLeague) return 25;
  return 0;
}

// A data directory below the league directory, in the stored form (components joined by "\").
// Only plain names are taken, so the league stays in one movable directory.
std::string DataPathOf(const std::string& given) {
  std::string path;
  std::string component;
  // Ends one component and appends it to the path. "season/data" first gives "season", then
  // "season\data". An empty component is refused, and with it a leading, doubled or trailing
  // separator, so an absolute path cannot get through.
  auto finish = [&] {
    if (component.empty() || component == "." || component == "..")
      throw SetupError("--data-dir \"" + given +
                       "\": give a directory below DIR, as names separated by / (no .. or drive)");
    path += (path.empty() ? "" : "\\") + component;
    component.clear();
  };
  for (char c : given) {
    // Both separators are taken, so a path typed in the stored form gives the same result as one
    // typed with "/".
    if (c == '/' || c == '\\') {
      finish();
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.') {
      // The cast in the test above is needed because isalnum is undefined for negative char
      // values, which bytes above 127 can be. A drive colon or a blank falls through to the error.
      component.push_back(c);
    } else {
      throw SetupError("--data-dir \"" + given + "\": use letters, digits, _ - and . only");
    }
  }
  // The last component has no separator after it, so it is closed here; this also refuses an empty
  // argument.
  finish();
  // Measured on the joined path, so the separators count toward the limit.
  if (path.size() > kDataPathWidth)
    throw SetupError("--data-dir \"" + given + "\" is longer than 30 characters");
  return path;
}

// Splits one --team value at its first colon into team name and owner. "Harbor Hawks:Ann Lee"
// gives both; "Harbor Hawks" alone, as the third team, gets "Owner 3". `team` counts from 1 and
// also serves the messages.
std::pair<std::string, std::string> TeamOf(const std::string& spec, int team) {
  const auto colon = spec.find(':');
  const std::string what = "--team " + std::to_string(team) + ": the ";
  // Without a colon the position is npos, and substr(0, npos) yields the whole text as the name.
  std::string name = LeagueText(spec.substr(0, colon), kTeamNameWidth, what + "team name");
  std::string owner = colon == std::string::npos
                          ? "Owner " + std::to_string(team)
                          : LeagueText(spec.substr(colon + 1), kTeamNameWidth, what + "owner");
  if (name.empty()) throw SetupError(what + "team name is empty");
  if (name == "open") throw SetupError(what + "name \"open\" marks an unused team record");
  return {name, owner};
}

// Turns category names into record numbers, in the order given. No names at all means the default
// set, which follows the defence setting; "none" by itself gives an empty list, so the two cases
// stay distinct.
std::vector<int> CategoriesOf(const std::vector<std::string>& names, bool defense) {
  if (names.empty()) return DefaultCategories(defense);
  std::vector<int> records;
  for (const auto& name : names) {
    if (name == "none") continue;
    // "all" wins over whatever else is listed and ends the loop. It asks for the full set even in
    // a league without defence, unlike leaving the option out.
    if (name == "all") return DefaultCategories(true);
    for (const auto& c : LeaderCategories())
      if (name == c.name) records.push_back(c.record);
  }
  return records;
}

// Runs for the demo too, where it yields the data path and the real-team preset while the rest
// comes from defaults. `teamsGiven` tells a typed --teams from the unset 0.
LeagueSettings SettingsOf(const RawOptions& raw, bool teamsGiven) {
  LeagueSettings s;
  s.leagueType = kLeagueTypes.at(raw.type);
  const int named = static_cast<int>(raw.teamSpecs.size());
  // --teams decides when given, else the number of --team options, else 10. With --teams 8 and
  // three --team options the league has 8 teams, of which the first three are named here.
  s.teams = teamsGiven ? raw.teams : (named > 0 ? named : 10);
  if (named > s.teams)
    throw SetupError("--team is given " + std::to_string(named) + " times for " +
                     std::to_string(s.teams) + " teams");
  // Needed beside the test above: without --teams the count equals the number of --team options,
  // so 16 of them would pass that one.
  if (named > kMaxTeams) throw SetupError("a league has at most 15 teams");
  for (int t = 1; t <= named; ++t)
    s.teamNames.push_back(TeamOf(raw.teamSpecs[static_cast<std::size_t>(t - 1)], t));
  s.rosterSize = raw.rosterSize;
  s.defense = !raw.noDefense;
  s.entryMode = raw.entry == "season" ? kEnterSeasonTotals : kEnterWeeklyStats;
  s.draftFunds = raw.draftFunds < 0 ? DefaultDraftFunds(s.leagueType) : raw.draftFunds;
  s.extensionRaise = raw.extensionRaise;
  s.tradeFee = raw.tradeFee;
  s.signingFee = raw.signingFee;
  s.activationFee = raw.activationFee;
  // weeklyPay has a fixed number of places, so this must come before the copy below, which would
  // otherwise write past its end.
  if (raw.weeklyPay.size() > s.weeklyPay.size())
    throw SetupError("--weekly-pay takes three amounts at most");
  // Places without an amount keep their value from LeagueSettings; "20,10" sets only the first
  // two.
  for (std::size_t k = 0; k < raw.weeklyPay.size(); ++k) s.weeklyPay[k] = raw.weeklyPay[k];
  s.seasonWeeks = raw.seasonWeeks;
  s.contractYears = raw.contractYears;
  // Needs s.defense, so it has to follow that assignment.
  s.categories = CategoriesOf(raw.categories, s.defense);
  s.kickers = !raw.noKickers;
  s.leagueName = LeagueText(raw.leagueName, kTeamNameWidth, "--league-name");
  s.commissioner = LeagueText(raw.commissioner, kTeamNameWidth, "--commissioner");
  s.leagueCode = LeagueText(raw.leagueCode, kRealTeamFieldWidth, "--league-code");
  // The preset word is compared first, so a file called nfl is reached only as ./nfl. An empty
  // value leaves realTeams as LeagueSettings has it.
  if (raw.realTeams == kNflPreset)
    s.realTeams = NflRealTeams();
  else if (!raw.realTeams.empty())
    s.realTeams = ReadRealTeamList(raw.realTeams);
  s.dataPath = DataPathOf(raw.dataDir);
  return s;
}

// Built from LeaderCategories, the same list that CategoriesOf searches, so a name that passes the
// option's check is also found there.
std::vector<std::string> CategoryChoices() {
  std::vector<std::string> names = {"all", "none"};
  for (const auto& c : LeaderCategories()) names.push_back(c.name);
  return names;
}

// The options that describe a new league; the demo league brings its own.
std::vector<CLI::Option*> AddLeagueOptions(CLI::Option_group& app, RawOptions& raw) {
  // One range for every amount. Its lower end of 0 is what keeps the negative "not given" value of
  // draftFunds out of reach of the user.
  const auto money = CLI::Range(0.0f, 99999.0f);
  // The returned pointers belong to the group; the caller uses them to see which of these options
  // were typed. An option added to this list is thereby also refused with --demo.
  return {
      app.add_option("--type", raw.type,
                     "draft (no fees), fee (a draft with a draft fee and fees) or auction "
                     "(teams buy players within their funds; fees)")
          ->check(OneOf({"draft", "fee", "auction"}))
          ->capture_default_str(),
      app.add_option("--teams", raw.teams,
                     "number of teams, 1 to 15 (default: the number of --team options, or 10)")
          ->check(CLI::Range(1, kMaxTeams)),
      app.add_option("--team", raw.teamSpecs,
                     "a team in order (repeat it; 30 characters each); teams not named are "
                     "Team n of Owner n")
          ->allow_extra_args(false)
          ->option_text("NAME:OWNER ..."),
      app.add_option("--roster-size", raw.rosterSize, "roster places in use, 1 to 30")
          ->check(CLI::Range(1, 30))
          ->capture_default_str(),
      app.add_flag("--no-defense", raw.noDefense,
                   "lineups of the seven offensive positions only (default: with the six "
                   "defensive ones)"),
      app.add_option("--entry", raw.entry,
                     "how statistics are typed each week: season (season-to-date totals) or "
                     "weekly (the week's game)")
          ->check(OneOf({"season", "weekly"}))
          ->capture_default_str(),
      app.add_option("--draft-funds", raw.draftFunds,
                     "auction: each team's funds (default 250); fee: the draft fee (default 25)")
          ->check(money),
      app.add_option("--extension-raise", raw.extensionRaise,
                     "salary added per year of a contract extension")
          ->check(money)
          ->capture_default_str(),
      app.add_option("--trade-fee", raw.tradeFee, "fee per player traded")
          ->check(money)
          ->capture_default_str(),
      app.add_option("--signing-fee", raw.signingFee, "fee for signing a free agent")
          ->check(money)
          ->capture_default_str(),
      app.add_option("--activation-fee", raw.activationFee,
                     "fee for moving a reserve into the lineup")
          ->check(money)
          ->capture_default_str(),
      app.add_option("--weekly-pay", raw.weeklyPay,
                     "weekly payoffs to the week's first, second and third team, e.g. 20,10,5 "
                     "(default: no weekly payoffs)")
          ->delimiter(',')
          ->allow_extra_args(false)
          ->check(money)
          ->option_text("A,B,C"),
      app.add_option("--season-weeks", raw.seasonWeeks, "weeks of the season that pay payoffs")
          ->check(CLI::Range(1, 52))
          ->capture_default_str(),
      app.add_option("--contract-years", raw.contractYears,
                     "contract length of a drafted or bought player, in seasons")
          ->check(CLI::Range(1, 20))
          ->capture_default_str(),
      app.add_option("--categories", raw.categories, "leader categories of the standings")
          ->delimiter(',')
          ->allow_extra_args(false)
          ->check(OneOf(CategoryChoices()))
          ->option_text("NAME,..."),
      app.add_flag("--no-kickers", raw.noKickers,
                   "a league without kickers (default: kickers score points and must be in the "
                   "lineup)"),
      app.add_option("--league-name", raw.leagueName, "the league's name, 30 characters")
          ->type_name("NAME")
          ->capture_default_str(),
      app.add_option("--commissioner", raw.commissioner, "the commissioner's name, 30 characters")
          ->type_name("NAME")
          ->capture_default_str(),
      app.add_option("--league-code", raw.leagueCode, "the real league: nfl, cfl, wfl, ncaa, ...")
          ->type_name("CODE")
          ->capture_default_str(),
      app.add_option("--real-teams", raw.realTeams,
                     "the real-life teams: nfl (the 32 clubs of today) or a list file")
          ->check(CLI::Validator(
              [](std::string& value) -> std::string {
                // For a CLI11 validator an empty string means accepted. ExistingFile follows the
                // same convention, so an empty result from it means that the file is there. The
                // contents are read later, in SettingsOf.
                if (value == kNflPreset || CLI::ExistingFile(value).empty()) return {};
                return "must be nfl or a list file (no such file: " + value + ")";
              },
              ""))
          ->option_text("nfl|FILE"),
  };
}

}  // namespace

// The order matters: parse, check the options against each other, resolve the directory, then
// convert the rest. Either options come back with exit code 0, or no options and the code to exit
// with.
ParsedOptions ParseSetupOptions(int argc, const char* const* argv, std::ostream& out,
                                std::ostream& err) {
  CLI::App app{kDescription, "gridvane-setup"};
  UseProgramUsage(app, kFooter, 34);
  // The options hold references to these fields and write through them during parsing, so this
  // must outlive `app`'s parse, and its initial values are the defaults shown in the help.
  RawOptions raw;
  app.add_option("DIR", raw.directory,
                 "the league directory (created when missing); a bare NAME (no /) is the league "
                 "NAME of ~/.local/share/gridvane/leagues")
      ->required();
  app.add_flag("--demo", raw.demo, "write the demo league");
  app.add_flag("--force", raw.force, "replace a league that is in DIR already");
  app.add_option("--season", raw.season, "the demo's season year (default: this year)")
      ->check(CLI::Range(1987, 2999))
      ->type_name("YEAR");
  app.add_option("--data-dir", raw.dataDir, "the data directory, below DIR")
      ->capture_default_str()
      ->type_name("DIR");
  auto* group = app.add_option_group("New league", "the league that DIR gets without --demo");
  const auto leagueOptions = AddLeagueOptions(*group, raw);
  // A status of 0 or more means that the program is to end here, as after --help; a negative one
  // means carry on with the values in `raw`.
  if (const int status = ParseProgramCommandLine(app, argc, argv, out, err); status >= 0)
    return {std::nullopt, status};
  try {
    // count() looks at what was typed, not at the value, so --demo --teams 10 is refused although
    // 10 is the default. The one exception is --real-teams with the nfl preset; a list file is
    // refused.
    if (raw.demo)
      for (const auto* option : leagueOptions)
        if (option->count() > 0 &&
            !(option->get_name() == "--real-teams" && raw.realTeams == kNflPreset))
          throw SetupError(option->get_name() + " describes a new league; the demo league " +
                           "brings its own (only --force, --season, --data-dir and --real-teams " +
                           "nfl go with --demo)");
    if (!raw.demo && raw.season != 0)
      throw SetupError("--season is the demo league's season year; use it with --demo");
    SetupOptions options;
    options.directory = raw.directory;
    // A bare name is placed under the league home, and options.name is set only in this case. An
    // empty name later tells the report to show the directory instead.
    if (IsLeagueName(raw.directory)) {
      const std::filesystem::path home = LeagueHome();
      if (home.empty())
        throw SetupError("there is no home directory for the league " + raw.directory +
                         " (set HOME, or give a path such as ./" + raw.directory + ")");
      options.directory = home / raw.directory;
      options.name = raw.directory;
    }
    options.demo = raw.demo;
    options.force = raw.force;
    // Left unset when the year was not typed, so that the caller can put in the current one.
    if (raw.season != 0) options.season = raw.season;
    // Can throw SetupError for texts, counts, the data path or the team list, so it stays inside
    // the try block.
    options.league = SettingsOf(raw, app.count("--teams") > 0);
    return {options, 0};
  } catch (const SetupError& e) {
    return {std::nullopt, UsageError("gridvane-setup", e.what(), err)};
  }
}

}  // namespace gv

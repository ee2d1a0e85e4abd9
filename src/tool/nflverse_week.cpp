// SPDX-License-Identifier: MIT
#include "tool/nflverse_week.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/cp437.h"
#include "store/import_journal.h"
#include "store/nfl_clubs.h"
#include "store/player_record.h"
#include "ui/text.h"

namespace gv {
namespace {

// Reads nflverse weekly CSV files and pairs their rows with the league's players. ParseNflverseCsv
// keeps the rows of the wanted week, WeekRows gathers them from all files, and NflverseWeekHash
// and MatchNflverse both work on that gathered list. The list holds pointers into the NflverseFile
// values, so these must stay alive and unchanged while it is in use. A broken header or an
// overlong row throws WeekCsvError, while a figure that cannot be read is kept as text in the
// row's `bad` list and travels on to the player's line.
constexpr int kDefensiveTouchdowns = kWeekColumns;  // entry 15

// Columns that share an entry are added up: rushing_tds 1, receiving_tds 2 and special_teams_tds 0
// make 3 in entry 10. Touchdowns on defense are kept apart in an entry of their own.
constexpr std::array<NflverseColumn, 18> kColumns = {{
    {"attempts", 1},
    {"completions", 2},
    {"passing_yards", 3},
    {"passing_tds", 4},
    {"passing_interceptions", 5},
    {"interceptions", 5},
    {"carries", 6},
    {"rushing_yards", 7},
    {"receptions", 8},
    {"receiving_yards", 9},
    {"rushing_tds", 10},
    {"receiving_tds", 10},
    {"special_teams_tds", 10},
    {"def_tds", kDefensiveTouchdowns},
    {"fg_made", 11},
    {"pat_made", 12},
    {"def_sacks", 13},
    {"def_interceptions", 14},
}};

std::string LowerTrimmed(std::string_view text) { return LowerCase(Trim(std::string(text))); }

// Where each known column is in the header, -1 for none.
struct Header {
  int name = -1;  // player_display_name, else player_name
  int playerId = -1;
  int club = -1;  // recent_team (the older offense file) or team
  int season = -1;
  int week = -1;
  int seasonType = -1;
  // Runs parallel to kColumns: stats[k] is the position of kColumns[k] in this file.
  std::array<int, kColumns.size()> stats{};
  NflverseLayout layout = NflverseLayout::kCombined;
  // The number of header fields; a row may have fewer but not more.
  std::size_t width = 0;
};

// Maps the trimmed, lower-case names to their positions, then looks up the known ones. Columns
// with other names are ignored, and so are columns without a name.
Header ReadHeader(const std::vector<std::string>& fields, const std::string& where) {
  std::map<std::string, int> at;
  for (std::size_t c = 0; c < fields.size(); ++c) {
    const std::string name = LowerTrimmed(fields[c]);
    if (!name.empty() && !at.emplace(name, static_cast<int>(c)).second)
      throw WeekCsvError(where + ": the column " + name + " is named twice");
  }
  const auto column = [&](std::string_view name) {
    const auto found = at.find(std::string(name));
    return found == at.end() ? -1 : found->second;
  };
  Header h;
  h.width = fields.size();
  h.name =
      column("player_display_name") >= 0 ? column("player_display_name") : column("player_name");
  h.playerId = column("player_id");
  h.club = column("recent_team") >= 0 ? column("recent_team") : column("team");
  h.season = column("season");
  h.week = column("week");
  h.seasonType = column("season_type");
  bool any = false;
  for (std::size_t k = 0; k < kColumns.size(); ++k) {
    h.stats[k] = column(kColumns[k].column);
    any = any || h.stats[k] >= 0;
  }
  // The combined file names interceptions thrown passing_interceptions; should a file have both
  // names, the one column is read once.
  if (column("passing_interceptions") >= 0)
    for (std::size_t k = 0; k < kColumns.size(); ++k)
      if (kColumns[k].column == "interceptions") h.stats[k] = -1;
  // The player id, the season and the season type may be missing; the row filters and the matching
  // do without them.
  if (h.name < 0 || h.club < 0 || h.week < 0 || !any)
    throw WeekCsvError(where +
                       ": not an nflverse weekly player statistics header (it needs "
                       "player_display_name or player_name, recent_team or team, week and the "
                       "statistics of gridvane-tool(1))");
  // The order of these tests matters, because a file can satisfy several. One with both
  // completions and fg_made but no recent_team is the combined file, so that test has to come
  // before the kicking one.
  if (column("recent_team") >= 0)
    h.layout = NflverseLayout::kOffense;
  else if (column("completions") >= 0 || column("passing_interceptions") >= 0)
    h.layout = NflverseLayout::kCombined;
  else if (column("fg_made") >= 0 || column("pat_made") >= 0)
    h.layout = NflverseLayout::kKicking;
  else
    h.layout = NflverseLayout::kDefense;
  return h;
}

bool Blank(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(),
                     [](const std::string& f) { return Trim(f).empty(); });
}

// A whole number field (week, season); none for an empty field, NA or anything else.
std::optional<int> WholeField(const std::string& text) {
  const std::string t = Trim(text);
  // At most six digits, so std::stoi cannot overflow. A sign is refused; "03" reads as 3.
  if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(t);
}

// Tested before Number, so that these spellings count as no figure and not as a bad one. The
// comparison is exact: "nan" is not in the list and ends up as a bad figure.
bool IsNothing(const std::string& t) { return t.empty() || t == "NA" || t == "na" || t == "NaN"; }

// A decimal number as the files write it ("12", "-3", "0.5", "1e2"); none for anything else.
std::optional<double> Number(const std::string& t) {
  double value = 0;
  const char* end = t.data() + t.size();
  const auto [at, error] = std::from_chars(t.data(), end, value);
  // The whole text must be used up, so "12x" is refused, as are infinities, which from_chars
  // itself would accept.
  if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A word the matching drops at the end of a name: a generation suffix.
bool IsSuffix(const std::string& word) {
  static const std::set<std::string> kSuffixes = {"jr", "sr", "ii", "iii", "iv"};
  return kSuffixes.count(word) != 0;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// When NflNicknameOf knows the text, the nickname it gives decides alone. Otherwise the text must
// equal the player's nickname, his city or both together, without regard to ASCII case. A row
// without a club matches nobody.
bool ClubMatches(const std::string& club, const NflverseCandidate& p) {
  const std::string wanted = Upper(Trim(club));
  if (wanted.empty()) return false;
  const std::string nickname = Upper(Trim(p.nickname));
  const std::string city = Upper(Trim(p.city));
  const std::string_view nflNickname = NflNicknameOf(wanted);
  if (!nflNickname.empty()) return Upper(nflNickname) == nickname;
  return wanted == nickname || wanted == city || wanted == city + " " + nickname;
}

std::string RowPlace(const NflverseRow& r) {
  return r.file + " line " + std::to_string(r.lineNumber);
}

}  // namespace

std::span<const NflverseColumn> NflverseColumns() { return kColumns; }

std::string_view NflverseLayoutName(NflverseLayout layout) {
  switch (layout) {
    case NflverseLayout::kOffense: return "player_stats (offense)";
    case NflverseLayout::kDefense: return "player_stats_def (defense)";
    case NflverseLayout::kKicking: return "player_stats_kicking (kicking)";
    case NflverseLayout::kCombined: return "stats_player_week (combined)";
  }
  return {};
}

// Both sides of the matching pass through here, so any change affects league names and file names
// alike. "O'Neal-Smith Jr." becomes the words oneal, smith and jr, and then "oneal smith". Bytes
// from 128 up are kept as they are, so accented letters must agree exactly.
std::string NflverseMatchName(std::string_view cp437) {
  std::vector<std::string> words(1);
  for (char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') {
      words.back() += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 128) {
      words.back() += static_cast<char>(c);
    } else if (c == ' ' || c == '\t' || c == '-' || c == '_' || c == '/') {
      // A new word is begun only after a non-empty one, so a run of separators leaves no empty
      // words between.
      if (!words.back().empty()) words.emplace_back();
    }
    // Any other punctuation ("St.", "D'Andre", the marks "!" and "*") is left out.
  }
  // A separator at the end leaves one empty word, and a text without letters or digits has nothing
  // else, so its result is empty. The suffix loop below keeps the last remaining word even if it
  // looks like a suffix.
  if (words.back().empty()) words.pop_back();
  while (words.size() > 1 && IsSuffix(words.back())) words.pop_back();
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

NflverseFile ParseNflverseCsv(std::string_view text, const std::string& name,
                              const NflverseWanted& wanted) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  std::size_t i = 0;
  int line = 0;
  std::vector<std::string> fields;
  while (i < text.size() && (fields.empty() || Blank(fields)))
    fields = ReadCsvRecord(text, i, line);
  if (fields.empty() || Blank(fields)) throw WeekCsvError(name + ": the file has no header row");
  const Header h = ReadHeader(fields, name + " line " + std::to_string(line));

  NflverseFile file{name, h.layout, 0, {}};
  while (i < text.size()) {
    const int number = line + 1;
    fields = ReadCsvRecord(text, i, line);
    if (Blank(fields)) continue;
    // Counts the rows of every week and season, since the filters come later.
    ++file.rows;
    if (fields.size() > h.width)
      throw WeekCsvError(name + " line " + std::to_string(number) + ": " +
                         std::to_string(fields.size()) + " fields, more than the " +
                         std::to_string(h.width) + " columns of the header");
    // Gives an empty text for a column the file lacks and for one beyond the end of a short row.
    const auto field = [&](int c) -> std::string {
      return c >= 0 && static_cast<std::size_t>(c) < fields.size()
                 ? Trim(fields[static_cast<std::size_t>(c)])
                 : std::string();
    };
    // A week that is not a whole number compares as different, so such a row is skipped without an
    // error.
    if (WholeField(field(h.week)) != wanted.week) continue;
    if (h.seasonType >= 0 && Upper(field(h.seasonType)) != "REG") continue;
    const std::optional<int> season = WholeField(field(h.season));
    // Applies only when a season was asked for and the file has the column; a row whose season is
    // empty is then dropped.
    if (wanted.season && h.season >= 0 && season != wanted.season) continue;

    NflverseRow row;
    row.file = name;
    row.lineNumber = number;
    row.playerId = field(h.playerId);
    row.name = field(h.name);
    row.club = field(h.club);
    // Zero stands for an unknown season, and WeekRows leaves it out when it looks for several.
    row.season = season.value_or(0);
    for (std::size_t k = 0; k < kColumns.size(); ++k) {
      const std::string value = field(h.stats[k]);
      // An entry for which no column has a figure stays unset, which is different from a sum of 0.
      if (IsNothing(value)) continue;
      const std::optional<double> figure = Number(value);
      // The rest of the row is still read, so one bad figure does not hide the others.
      if (!figure) {
        row.bad.push_back(std::string(kColumns[k].column) + " \"" + value + "\"");
        continue;
      }
      auto& sum = row.values[static_cast<std::size_t>(kColumns[k].entry)];
      sum = sum.value_or(0) + *figure;
    }
    file.week.push_back(std::move(row));
  }
  return file;
}

std::vector<const NflverseRow*> WeekRows(const std::vector<NflverseFile>& files,
                                         const NflverseWanted& wanted) {
  std::vector<const NflverseRow*> rows;
  std::set<int> seasons;
  for (const NflverseFile& f : files)
    for (const NflverseRow& r : f.week) {
      rows.push_back(&r);
      if (r.season != 0) seasons.insert(r.season);
    }
  const std::string what = "week " + std::to_string(wanted.week) +
                           (wanted.season ? " of " + std::to_string(*wanted.season) : "") +
                           " (regular season)";
  if (rows.empty()) throw WeekCsvError("the files hold no row of " + what);
  // Without a chosen season, rows of two years would be mixed into one week. The set is sorted, so
  // the message lists the years in ascending order.
  if (!wanted.season && seasons.size() > 1) {
    std::string list;
    for (int s : seasons) list += (list.empty() ? "" : ", ") + std::to_string(s);
    throw WeekCsvError("the files hold " + what + " of several seasons (" + list +
                       "); name one with --season");
  }
  return rows;
}

std::string NflverseWeekHash(const std::vector<const NflverseRow*>& rows,
                             const NflverseWanted& wanted) {
  // Each player's figures summed over his rows, so that the week split into the older files
  // and the same week in the combined file are one week.
  struct Figures {
    std::array<double, kWeekColumns + 1> sum{};
    std::vector<std::string> bad;
  };
  std::map<std::string, Figures> players;
  for (const NflverseRow* r : rows) {
    // The id identifies a player when there is one, otherwise the name with the club; the prefixes
    // keep the two kinds apart. As the map is sorted by this key, the order of the files and rows
    // does not decide the order of the text.
    const std::string key =
        (r->playerId.empty() ? "name " + r->name + "|" + Upper(r->club) : "id " + r->playerId) +
        "|" + std::to_string(r->season);
    Figures& f = players[key];
    for (int e = 1; e <= kWeekColumns; ++e)
      if (const auto& v = r->values[static_cast<std::size_t>(e)])
        f.sum[static_cast<std::size_t>(e)] += *v;
    f.bad.insert(f.bad.end(), r->bad.begin(), r->bad.end());
  }
  std::string text = "nflverse week " + std::to_string(wanted.week) + "\n";
  for (auto& [key, f] : players) {
    std::string line;
    for (int e = 1; e <= kWeekColumns; ++e) {
      const double v = f.sum[static_cast<std::size_t>(e)];
      // A zero counts the same as a missing figure, so a file that writes 0 and one that lacks the
      // column give the same text.
      if (v == 0) continue;
      std::array<char, 32> digits{};
      // The shortest form that reads back exactly, independent of the locale; 32 characters hold
      // any double. Sums of 250 in entry 3 and 2 in entry 10 add " 3=250 10=2" to the line.
      const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
      line += " " + std::to_string(e) + "=" + std::string(digits.data(), end);
    }
    // Sorted because they were collected in row order, which depends on the order of the files.
    std::sort(f.bad.begin(), f.bad.end());
    for (const std::string& b : f.bad) line += " " + b;
    if (!line.empty()) text += key + line + "\n";  // a row of no figures is no part of the week
  }
  return WeekFileHash(text);
}

NflverseMatch MatchNflverse(const std::vector<const NflverseRow*>& rows,
                            const std::vector<NflverseCandidate>& players) {
  NflverseMatch match;
  // An index into match.lines; -1 remains for a player with no row or an ambiguous one.
  match.lineOf.assign(players.size(), -1);
  // The rows by their names as the matching compares them, and those longer than a league name
  // by the 20 characters a league name keeps of them.
  std::unordered_map<std::string, std::vector<std::size_t>> byName, byCutName;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The league's names are code page 437, and there one character is one byte, so the cut at
    // kNameWidth counts characters.
    const std::string cp437 = Utf8ToCp437(rows[r]->name);
    byName[NflverseMatchName(cp437)].push_back(r);
    if (cp437.size() > static_cast<std::size_t>(kNameWidth))
      byCutName[NflverseMatchName(cp437.substr(0, static_cast<std::size_t>(kNameWidth)))].push_back(
          r);
  }
  std::map<std::size_t, std::vector<std::size_t>> playersOfRow;
  std::vector<std::vector<std::size_t>> rowsOfPlayer(players.size());
  for (std::size_t p = 0; p < players.size(); ++p) {
    const std::string key = NflverseMatchName(players[p].name);
    if (key.empty()) continue;
    std::vector<std::size_t> found;
    if (const auto at = byName.find(key); at != byName.end()) found = at->second;
    // Only a name that fills the whole field can have been cut, so a shorter one is not tried
    // against the shortened row names.
    if (RTrim(players[p].name).size() >= static_cast<std::size_t>(kNameWidth))
      if (const auto at = byCutName.find(key); at != byCutName.end())
        found.insert(found.end(), at->second.begin(), at->second.end());
    // Both maps can give the same row. "Christopher Anderson Jr." cut to 20 characters is
    // "Christopher Anderson", and both forms have the same key. Without removing the duplicate,
    // that row would look like two rows of one file below.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (std::size_t r : found)
      if (ClubMatches(rows[r]->club, players[p])) {
        rowsOfPlayer[p].push_back(r);
        playersOfRow[r].push_back(p);
      }
  }
  const auto playerText = [&](std::size_t p) {
    return Cp437ToUtf8(RTrim(players[p].name)) + ", " +
           Cp437ToUtf8(Trim(players[p].city) + " " + Trim(players[p].nickname));
  };
  // A row claimed by several players goes to none of them. All such players must be known before
  // the next loop makes lines, since each is skipped there even if he has other rows.
  std::set<std::size_t> refused;
  for (const auto& [r, who] : playersOfRow) {
    if (who.size() < 2) continue;
    std::string names;
    for (std::size_t p : who) {
      names += (names.empty() ? "" : "; ") + playerText(p);
      refused.insert(p);
    }
    match.ambiguous.push_back(RowPlace(*rows[r]) + ": " + rows[r]->name + ", " + rows[r]->club +
                              ": " + std::to_string(who.size()) + " players (" + names + ")");
  }
  for (std::size_t p = 0; p < players.size(); ++p) {
    const auto& mine = rowsOfPlayer[p];
    if (mine.empty() || refused.count(p)) continue;
    // One row a file, of one player: the offense, defense and kicking rows of one man add up.
    std::set<std::string> filesSeen, ids;
    bool several = false;
    std::string where;
    for (std::size_t r : mine) {
      // A second row from the same file makes the player ambiguous, because the figures of a week
      // should not be added twice.
      several = several || !filesSeen.insert(rows[r]->file).second;
      if (!rows[r]->playerId.empty()) ids.insert(rows[r]->playerId);
      where += (where.empty() ? "" : ", ") + RowPlace(*rows[r]);
    }
    // Different ids mean different men of one name and club; rows without an id do not count
    // against the match.
    if (several || ids.size() > 1) {
      match.ambiguous.push_back(playerText(p) + ": " + std::to_string(mine.size()) +
                                " rows of the week (" + where + ")");
      continue;
    }
    WeekLine line;
    // The rows are in ascending order, so the first one gathered gives the line its number, name
    // and club, while `where` names them all.
    line.lineNumber = rows[mine.front()]->lineNumber;
    line.where = where;
    line.player = rows[mine.front()]->name;
    line.team = rows[mine.front()]->club;
    for (std::size_t r : mine) {
      // An entry stays unset unless some row has it. A player with 1 in entry 10 of one file and 3
      // in entry 11 of another gets both on one line.
      for (int e = 1; e <= kWeekColumns; ++e)
        if (const auto& v = rows[r]->values[static_cast<std::size_t>(e)]) {
          auto& sum = line.values[static_cast<std::size_t>(e)];
          sum = sum.value_or(0) + *v;
        }
      line.bad.insert(line.bad.end(), rows[r]->bad.begin(), rows[r]->bad.end());
    }
    // Taken before the push, when the size is still the index the new line will get.
    match.lineOf[p] = static_cast<int>(match.lines.size());
    match.lines.push_back(std::move(line));
    // Counts rows, not players: a man found in three files adds 3.
    match.rowsMatched += static_cast<int>(mine.size());
  }
  return match;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "tool/league_check.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <regex>
#include <span>
#include <string_view>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "store/field_codec.h"
#include "store/file_layout.h"
#include "store/help_record.h"
#include "store/import_journal.h"
#include "store/leader_flags.h"
#include "store/league_config.h"
#include "store/league_record.h"
#include "store/player_record.h"
#include "store/rating_table.h"
#include "store/real_team_record.h"
#include "store/roster_file.h"
#include "store/standing_record.h"
#include "store/team_record.h"
#include "tool/league_files.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kLastStartingPosition = 13;

bool Printable(unsigned char c) { return c >= 32 && c != 127; }

// A text value as the line shows it: in quotes, code page 437 as UTF-8, a byte that is no
// character as \xNN.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (Printable(c)) {
      AppendUtf8(out, Cp437ToUnicode(c));
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "\"";
}

std::string Number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return Trim(NumberText(value));
}

std::string Range(int lo, int hi) { return std::to_string(lo) + " to " + std::to_string(hi); }

class Checker {
 public:
  Checker(std::vector<std::string>& out, FileSystem& files) : out_(out), files_(files) {}

  FileSystem& files() { return files_; }

  void FileFault(std::string_view file, const std::string& what) {
    out_.push_back(std::string(file) + ": " + what);
  }
  void Fault(std::string_view file, int record, std::string_view field, const std::string& value,
             const std::string& should) {
    out_.push_back(std::string(file) + " record " + std::to_string(record) + " " +
                   std::string(field) + " " + value + ": should be " + should);
  }

  // The whole records of a file of `length`-byte records, after checking that it holds whole
  // records and at least `required` of them. None when the file is missing (a fault when
  // `mustExist`) or cannot be read.
  std::optional<std::vector<Bytes>> Records(const fs::path& dir, std::string_view name, int length,
                                            int required, bool mustExist) {
    const fs::path path = FileIn(files_, dir, name);
    Bytes bytes;
    try {
      bytes = files_.ReadFileBytes(path.string());
    } catch (const FatalError& e) {
      if (e.number == err::kFileNotFound || e.number == err::kPathNotFound) {
        if (mustExist) FileFault(name, "missing from " + dir.string());
      } else {
        FileFault(name, "cannot be read (error " + std::to_string(e.number) + ")");
      }
      return std::nullopt;
    }
    const std::size_t size = static_cast<std::size_t>(length);
    // The same rule, and the same words, as the league manager's start-up check.
    if (std::string fault = LayoutFault(bytes.size(), {length, required}); !fault.empty())
      FileFault(name, fault);
    const int count = static_cast<int>(bytes.size() / size);
    std::vector<Bytes> records;
    for (int k = 0; k < count; ++k) {
      const auto at =
          bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(k) * size);
      records.emplace_back(at, at + static_cast<std::ptrdiff_t>(size));
    }
    return records;
  }

  void Note(const std::string& line) { out_.push_back(line); }

  void Text(std::string_view file, int record, std::string_view field, std::string_view value) {
    for (unsigned char c : value)
      if (!Printable(c)) {
        Fault(file, record, field, Quoted(value), "printable text");
        return;
      }
  }
  void Real(std::string_view file, int record, std::string_view field, double value) {
    if (!std::isfinite(value)) Fault(file, record, field, Number(value), "a finite number");
  }
  void Whole(std::string_view file, int record, std::string_view field, int value, int lo, int hi,
             const std::string& should = {}) {
    if (value < lo || value > hi)
      Fault(file, record, field, std::to_string(value), should.empty() ? Range(lo, hi) : should);
  }

 private:
  std::vector<std::string>& out_;
  FileSystem& files_;
};

void CheckConfig(Checker& c, const LeagueConfig& g) {
  constexpr std::string_view f = "gvn.cfg";
  c.Whole(f, 1, "leagueType", g.leagueType, kDraftLeague, kAuctionLeague,
          "1 (draft), 2 (draft with fee) or 3 (auction)");
  c.Text(f, 1, "dataPath", g.dataPath);
  const std::pair<std::string_view, float> reals[] = {
      {"draftFunds", g.draftFunds}, {"extensionRaise", g.extensionRaise},
      {"rosterSize", g.rosterSize}, {"tradeFee", g.tradeFee},
      {"signingFee", g.signingFee}, {"activationFee", g.activationFee},
      {"weeklyPay1", g.weeklyPay1}, {"weeklyPay2", g.weeklyPay2},
      {"weeklyPay3", g.weeklyPay3}, {"seasonWeeks", g.seasonWeeks}};
  for (const auto& [name, value] : reals) c.Real(f, 1, name, value);
  if (std::isfinite(g.rosterSize) &&
      !(RoundHalfEven(g.rosterSize) >= 1 && RoundHalfEven(g.rosterSize) <= kRosterPlaces))
    c.Fault(f, 1, "rosterSize", Number(g.rosterSize), "1 to 30 roster places");
  c.Whole(f, 1, "defenseUsed", g.defenseUsed, 0, 1, "0 (offense only) or 1 (with defense)");
  c.Whole(f, 1, "statEntryMode", g.statEntryMode, kEnterSeasonTotals, kEnterWeeklyStats,
          "1 (season totals) or 2 (weekly figures)");
}

// talent.dat: the real teams without gaps from 1, then "open" up to record 28 (or, in a file
// that goes on past the league code in record 29, up to real team 32 in record 33). Returns the
// number of real teams.
int CheckTalent(Checker& c, const std::vector<Bytes>& records) {
  constexpr std::string_view f = "talent.dat";
  const int available = static_cast<int>(records.size());
  const int last = TalentRecordOf(RealTeamLimit(available));
  int count = 0;
  int firstOpen = 0;
  bool gapReported = false;  // once: the teams after the gap all follow from it
  for (int k = 1; k <= available && k <= last; ++k) {
    const RealTeamRecord team = RealTeamRecord::Decode(records[static_cast<std::size_t>(k - 1)]);
    c.Text(f, k, "city", team.city);
    c.Text(f, k, "nickname", team.nickname);
    if (k == kLeagueCodeRecord) continue;
    const bool unused = IsOpenRealTeam(team) || Trim(team.city).empty();
    if (unused) {
      if (firstOpen == 0) firstOpen = k;
      continue;
    }
    ++count;
    if (firstOpen != 0 && !gapReported) {
      gapReported = true;
      c.Fault(f, k, "city", Quoted(team.city),
              "\"open\": the real teams run from record 1 without gaps, and record " +
                  std::to_string(firstOpen) + " is open");
    }
  }
  return count;
}

// Mgmt.dat. Returns the number of teams (the records before the first "open" one).
int CheckMgmt(Checker& c, const std::vector<Bytes>& records) {
  constexpr std::string_view f = "Mgmt.dat";
  std::vector<TeamRecord> teams;
  teams.reserve(records.size());
  for (const Bytes& b : records) teams.push_back(TeamRecord::Decode(b));
  const int available = std::min(static_cast<int>(teams.size()), kMgmtRecords);
  int n = 0;
  while (n < std::min(available, kMaxTeams) && !IsOpenTeam(teams[static_cast<std::size_t>(n)])) ++n;
  for (int k = 1; k <= available; ++k) {
    const TeamRecord& t = teams[static_cast<std::size_t>(k - 1)];
    c.Text(f, k, "teamName", t.teamName);
    c.Text(f, k, "ownerName", t.ownerName);
    c.Real(f, k, "expenditures", t.expenditures);
    c.Real(f, k, "standingPlace", t.standingPlace);
    c.Text(f, k, "amountDue", t.amountDue);
    c.Real(f, k, "weeklyWinnings", t.weeklyWinnings);
    if (k <= n) {
      const double place = t.standingPlace;
      if (std::isfinite(place) && !(place == std::floor(place) && place >= 0 && place <= n))
        c.Fault(f, k, "standingPlace", Number(t.standingPlace),
                "a place from 1 to " + std::to_string(n) + " (0 before the first standings)");
      // "1E+999" is number text, but of a number too large for any amount.
      if (!IsNumberText(t.amountDue) || !std::isfinite(ParseNumber(t.amountDue)))
        c.Fault(f, k, "amountDue", Quoted(t.amountDue), "an amount of money, e.g. \" 25.5\"");
    } else if (k <= kMaxTeams && !IsOpenTeam(t)) {
      c.Fault(f, k, "teamName", Quoted(t.teamName),
              "\"open\": the teams end at the open record " + std::to_string(n + 1));
    } else if (k == kLeagueInfoRecord && std::isfinite(t.standingPlace) &&
               !IsDraftHeldFlag(t.standingPlace)) {
      c.Fault(f, k, "standingPlace", Number(t.standingPlace), "0 or 1 (the draft-held flag)");
    } else if (k == kLeagueCountersRecord && std::isfinite(t.standingPlace) &&
               !IsWeeksPaidCount(t.standingPlace)) {
      c.Fault(f, k, "standingPlace", Number(t.standingPlace),
              "a whole number of weeks paid, 0 or more");
    }
  }
  return n;
}

void CheckStatSet(Checker& c, std::string_view f, int k, std::string_view set, const StatSet& s) {
  c.Real(f, k, std::string(set) + ".passYards", s.passYards);
  c.Real(f, k, std::string(set) + ".sacks", s.sacks);
}

void CheckRoster(Checker& c, const std::string& f, const std::vector<Bytes>& records,
                 int rosterSize, int realTeamCount) {
  int holder[kLastStartingPosition + 1] = {};
  const int available = std::min(static_cast<int>(records.size()), kRosterFileRecords);
  for (int k = 1; k <= available; ++k) {
    const PlayerRecord p = PlayerRecord::Decode(records[static_cast<std::size_t>(k - 1)]);
    c.Text(f, k, "name", p.name);
    c.Text(f, k, "acquired", p.acquired);
    c.Real(f, k, "salary", p.salary);
    CheckStatSet(c, f, k, "season", p.season);
    CheckStatSet(c, f, k, "bench", p.bench);
    c.Real(f, k, "lastWeek.sacks", p.lastWeek.sacks);
    if (k > kRosterPlaces) continue;
    c.Whole(f, k, "position", p.position, kPositionOpen, kPositionReserve,
            "a lineup position code from 0 to 14");
    if (IsOpenPlace(p)) {
      if (p.position != kPositionOpen)
        c.Fault(f, k, "position", std::to_string(p.position), "0 in an open place");
      continue;
    }
    if (k > rosterSize)
      c.Fault(f, k, "name", Quoted(p.name),
              "\"open\": place " + std::to_string(k) + " is beyond the roster size of " +
                  std::to_string(rosterSize));
    if (p.realTeam < 1 || p.realTeam > realTeamCount)
      c.Fault(f, k, "realTeam", std::to_string(p.realTeam),
              realTeamCount > 0 ? "a real team from " + Range(1, realTeamCount) + " of talent.dat"
                                : "a real team of talent.dat, which has none");
    c.Whole(f, k, "contractExtended", p.contractExtended, 0, 1);
    if (p.position >= 1 && p.position <= kLastStartingPosition) {
      int& first = holder[p.position];
      if (first != 0)
        c.Fault(f, k, "position", std::to_string(p.position),
                "held by one player only; place " + std::to_string(first) + " holds it");
      else
        first = k;
    }
  }
}

void CheckLeagueRecords(Checker& c, const std::vector<Bytes>& records) {
  constexpr std::string_view f = "lgrecord.dat";
  for (int k = 1; k <= static_cast<int>(records.size()) && k <= kLeagueRecordCount; ++k) {
    const LeagueRecord r = LeagueRecord::Decode(records[static_cast<std::size_t>(k - 1)]);
    c.Text(f, k, "title", r.title);
    c.Real(f, k, "value", r.value);
    c.Text(f, k, "teamName", r.teamName);
    c.Text(f, k, "date", r.date);
  }
}

void CheckStandingFile(Checker& c, std::string_view f, const std::vector<Bytes>& records, int n) {
  for (int k = 1; k <= static_cast<int>(records.size()); ++k) {
    const StandingRecord r = StandingRecord::Decode(records[static_cast<std::size_t>(k - 1)]);
    c.Whole(f, k, "team", r.team, 1, n,
            n > 0 ? "a team from " + Range(1, n) : "no team: the league has none");
    c.Real(f, k, "value", r.value);
  }
}

void CheckTextFile(Checker& c, const fs::path& dir, std::string_view name) {
  const fs::path path = FileIn(c.files(), dir, name);
  if (!fs::exists(path)) return;
  std::vector<std::string> lines;
  try {
    lines = c.files().ReadTextLines(path.string());
  } catch (const FatalError& e) {
    c.FileFault(name, "cannot be read (error " + std::to_string(e.number) + ")");
    return;
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (unsigned char ch : lines[i])
      if (!Printable(ch)) {
        c.FileFault(name, "line " + std::to_string(i + 1) + " " + Quoted(lines[i]) +
                              ": should be printable text");
        break;
      }
}

// Every file of a league whose directories are found and whose configuration is read.
void CheckFiles(Checker& c, const FileSystem& files, const LeagueDirectories& dirs,
                const LeagueConfig& config) {
  if (auto cfg = c.Records(dirs.start, "gvn.cfg", LeagueConfig::kSize, 1, true))
    CheckConfig(c, config);
  c.Records(dirs.start, "stats.cfg", kLeaderFlagSize, kStatsCfgRecords, true);
  int realTeamCount = 0;
  if (auto talent =
          c.Records(dirs.start, "talent.dat", RealTeamRecord::kSize, kTalentRecords, true))
    realTeamCount = CheckTalent(c, *talent);
  if (auto qbag = c.Records(dirs.start, "qbag.dta", kYardsTermSize, kYardsTermRecords, true))
    for (int k = 1; k <= static_cast<int>(qbag->size()); ++k) {
      const float term = field::GetF32((*qbag)[static_cast<std::size_t>(k - 1)], 0);
      c.Real("qbag.dta", k, "yardsTerm", term);
      if (std::isfinite(term) && !IsYardsTerm(term))
        c.Fault("qbag.dta", k, "yardsTerm", Trim(NumberText(term)), "a term from 0 to 2.375");
    }
  c.Records(dirs.start, "gvn.hlp", HelpRecord::kSize, 1, true);

  int n = 0;
  if (auto mgmt = c.Records(dirs.data, "Mgmt.dat", TeamRecord::kSize, kMgmtRecords, true))
    n = CheckMgmt(c, *mgmt);
  const int rosterSize = RosterPlaceCount(config);
  for (int t = 1; t <= n; ++t) {
    const std::string name = TeamFileName(t);
    if (auto roster = c.Records(dirs.data, name, PlayerRecord::kSize, kRosterFileRecords, true))
      CheckRoster(c, name, *roster, rosterSize, realTeamCount);
  }
  if (auto records =
          c.Records(dirs.data, "lgrecord.dat", LeagueRecord::kSize, kLeagueRecordCount, false))
    CheckLeagueRecords(c, *records);
  for (std::string_view work : {"standing.dat", "sort.tmp"})
    if (auto records = c.Records(dirs.data, work, StandingRecord::kSize, 0, false))
      CheckStandingFile(c, work, *records, n);
  CheckTextFile(c, dirs.data, "transact.dat");
  try {
    if (const auto pending = ReadPendingImport(files, dirs.data))
      c.FileFault(kPendingJournalName,
                  "the import of " + pending->fileName +
                      " was interrupted; run gridvane-tool import-week --apply "
                      "with that file to finish it");
  } catch (const RefusedLeagueFile& e) {
    c.Note(e.what());
  }
}

}  // namespace

bool IsNumberText(std::string_view text) {
  std::string packed;
  for (char ch : text)
    if (ch != ' ') packed += ch;
  static const std::regex kNumber(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([EeDd][+-]?[0-9]+)?)");
  return std::regex_match(packed, kNumber);
}

std::vector<std::string> CheckLeague(const fs::path& dir) {
  std::vector<std::string> faults;
  FileSystem files;
  Checker c(faults, files);
  LeagueDirectories dirs;
  LeagueConfig config;
  try {
    dirs = FindLeague(files, dir, &config);
  } catch (const LeagueError& e) {
    // Without gvn.cfg and its data directory nothing else can be found; say what there is.
    faults.push_back(e.what());
    if (fs::is_directory(dir)) {
      if (auto cfg = c.Records(fs::canonical(dir), "gvn.cfg", LeagueConfig::kSize, 1, false);
          cfg && !cfg->empty())
        CheckConfig(c, LeagueConfig::Decode(cfg->front()));
    }
    return faults;
  }

  CheckFiles(c, files, dirs, config);
  return faults;
}

std::vector<std::string> CheckLeagueFiles(const LeagueDirectories& dirs) {
  std::vector<std::string> faults;
  FileSystem files(dirs.start);
  Checker c(faults, files);
  const auto cfg = c.Records(dirs.start, "gvn.cfg", LeagueConfig::kSize, 1, true);
  if (!cfg || cfg->empty()) return faults;
  CheckFiles(c, files, dirs, LeagueConfig::Decode(cfg->front()));
  return faults;
}

}  // namespace gv

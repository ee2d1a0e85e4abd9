// SPDX-License-Identifier: MIT
#include "session/league_rules.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "store/field_codec.h"
#include "store/file_layout.h"
#include "store/help_record.h"
#include "store/leader_flags.h"
#include "store/league_config.h"
#include "store/league_file_names.h"
#include "store/league_record.h"
#include "store/player_record.h"
#include "store/rating_table.h"
#include "store/real_team_record.h"
#include "store/roster_file.h"
#include "store/standing_record.h"
#include "store/team_record.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Faults = std::vector<LeagueFault>;

// Codes 1 to 13 may each be held by one player of a roster; code 14 also passes the range check
// but may repeat. The constant sizes the `holder` array in JudgeRoster and guards its index, so
// the two must stay in step.
constexpr int kLastStartingPosition = 13;
constexpr int kLastYear = 9999;

// Bytes 128 to 255 pass, as code page 437 has characters there. The parameter is unsigned so that
// a plain char holding such a byte does not arrive as a negative number and fail the test.
bool Printable(unsigned char c) { return c >= 32 && c != 127; }

// A text value as a fault shows it: in quotes, code page 437 as UTF-8, a byte that is no
// character as \xNN.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (Printable(c)) {
      AppendUtf8(out, Cp437ToUnicode(c));
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      // The high four bits pick the first digit and the low four the second, so byte 27 shows as
      // \x1B.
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
// A finite float goes to NumberText as a float, not widened to double first; NaN and the
// infinities are worded by the double overload.
std::string Number(float value) {
  if (!std::isfinite(value)) return Number(static_cast<double>(value));
  return Trim(NumberText(value));
}

std::string Range(int lo, int hi) { return std::to_string(lo) + " to " + std::to_string(hi); }

// The records of a file of R, as many whole ones as it holds, up to `most`.
template <class R>
std::vector<R> RecordsOf(const LeagueImage::Bytes& bytes, int most) {
  // A missing file gives no records, the same as an empty one, so callers that must tell the two
  // apart look at the Bytes themselves.
  std::vector<R> records;
  if (!bytes) return records;
  const std::span<const std::uint8_t> all(*bytes);
  const auto size = static_cast<std::size_t>(R::kSize);
  // The size test comes before the subspan, so Decode gets a full record each time. Trailing bytes
  // are ignored: with 6-byte records, 20 bytes give 3 records and 2 bytes are left over for the
  // layout rule to judge.
  for (std::size_t k = 0; k < static_cast<std::size_t>(most) && (k + 1) * size <= all.size(); ++k)
    records.push_back(R::Decode(all.subspan(k * size, size)));
  return records;
}

std::optional<LeagueConfig> ConfigOf(const LeagueImage& league) {
  // Empty both when the file is missing and when it is shorter than one record. JudgeConfig and
  // JudgeDraftOrder then judge nothing, while JudgeRosters falls back to the full number of roster
  // places.
  const auto records = RecordsOf<LeagueConfig>(league.config, 1);
  if (records.empty()) return std::nullopt;
  return records.front();
}

// The files of the league that a rule of layout judges, with where they lie.
struct FileRole {
  const char* name;
  // A pointer to member, so that one table serves both ReadLeagueImage, which stores through it,
  // and EachFile, which reads through it.
  LeagueImage::Bytes LeagueImage::*bytes;
  bool required;
};
// The order here is the order in which files are read and in which missing files and bad layouts
// are reported. PathOf also decides by this table which directory a file lies in.
constexpr FileRole kStartRoles[] = {{"gvn.cfg", &LeagueImage::config, true},
                                    {"stats.cfg", &LeagueImage::flags, false},
                                    {"talent.dat", &LeagueImage::talent, true},
                                    {"qbag.dta", &LeagueImage::ratings, true},
                                    {"gvn.hlp", &LeagueImage::help, true}};
// transact.dat is left out because neither the missing rule nor the layout rule applies to it;
// ReadLeagueImage reads it apart.
constexpr FileRole kDataRoles[] = {{"Mgmt.dat", &LeagueImage::mgmt, true},
                                   {"lgrecord.dat", &LeagueImage::records, false},
                                   {"standing.dat", &LeagueImage::order, false}};

// Where the file of a fault lies: a start file in the start directory, any other in the data
// directory.
fs::path PathOf(const LeagueImage& league, const std::string& file) {
  // The comparison is exact, upper and lower case included, so a fault must name its file as the
  // table spells it.
  const bool start = std::any_of(std::begin(kStartRoles), std::end(kStartRoles),
                                 [&](const FileRole& r) { return file == r.name; });
  return LeagueFileIn(start ? league.start : league.data, file);
}

// Collects the faults of one rule. Each check appends to the caller's list when a value fails and
// does nothing otherwise, so a rule can go on to its next value. Both references must outlive the
// object.
class Judge {
 public:
  Judge(const LeagueImage& league, Faults& faults) : league_(league), faults_(faults) {}

  void Fault(const std::string& file, int record, std::string_view field, std::string value,
             std::string should) {
    // The rule's name stays empty here; JudgeLeague fills it in once the rule has returned. Record
    // 0 marks a fault of the file as a whole.
    faults_.push_back({"", file, PathOf(league_, file), record, std::string(field),
                       std::move(value), std::move(should)});
  }
  void Text(const std::string& file, int record, std::string_view field, std::string_view value) {
    if (!std::all_of(value.begin(), value.end(), [](char c) { return Printable(c); }))
      Fault(file, record, field, Quoted(value), "printable text");
  }
  void Real(const std::string& file, int record, std::string_view field, double value) {
    if (!std::isfinite(value)) Fault(file, record, field, Number(value), "a number");
  }
  void Whole(const std::string& file, int record, std::string_view field, int value, int lo, int hi,
             const std::string& should = {}) {
    // Both bounds are allowed values. Without a `should` text the message is built from the
    // bounds, such as "0 to 1".
    if (value < lo || value > hi)
      Fault(file, record, field, std::to_string(value), should.empty() ? Range(lo, hi) : should);
  }
  // Money: a number of at most a billion, never below 0 where `signedMoney` is false.
  template <class T>
  void Money(const std::string& file, int record, std::string_view field, T value,
             bool signedMoney) {
    const double v = static_cast<double>(value);
    // isfinite refuses NaN and the infinities, and both limits are themselves allowed: exactly
    // 1000000000 passes.
    if (std::isfinite(v) && v <= kMoneyLimit && v >= (signedMoney ? -kMoneyLimit : 0.0)) return;
    // Passes the value in its own type, so that a float is worded by the float overload of Number.
    Fault(file, record, field, Number(value), MoneyShould(signedMoney));
  }
  static std::string MoneyShould(bool signedMoney) {
    // The limits are spelled out as text, here and in the amountDue message of JudgeTeams, so a
    // change of kMoneyLimit has to be made in those places too.
    return std::string("an amount of money from ") + (signedMoney ? "-1000000000" : "0") +
           " to 1000000000";
  }
  const LeagueImage& league() const { return league_; }

 private:
  const LeagueImage& league_;
  Faults& faults_;
};

// Every judged file: its name, its bytes and whether it must be there.
template <class F>
void EachFile(const LeagueImage& league, F&& each) {
  for (const FileRole& role : kStartRoles) each(role.name, league.*role.bytes, role.required);
  for (const FileRole& role : kDataRoles) each(role.name, league.*role.bytes, role.required);
  // Relies on `rosters` holding teamCount + 1 entries, as ReadLeagueImage sizes it; entry 0 is not
  // visited.
  for (int t = 1; t <= league.teamCount; ++t)
    each(TeamFileName(t), league.rosters[static_cast<std::size_t>(t)], true);
}

void JudgeMissing(const LeagueImage& league, Faults& faults) {
  Judge j(league, faults);
  EachFile(league, [&](const std::string& name, const LeagueImage::Bytes& bytes, bool required) {
    // The whole finding goes into `value` and `should` stays empty, which makes both line builders
    // leave out the "should be" part.
    if (required && !bytes)
      j.Fault(name, 0, "", "missing from " + PathOf(league, name).parent_path().string(), "");
  });
}

void JudgeLayouts(const LeagueImage& league, Faults& faults) {
  Judge j(league, faults);
  EachFile(league, [&](const std::string& name, const LeagueImage::Bytes& bytes, bool) {
    // A missing file is JudgeMissing's to report, or may rightly be absent, so it is not reported
    // a second time here.
    if (!bytes) return;
    const std::string fault = LayoutFault(bytes->size(), LayoutOf(name));
    if (fault.empty()) return;
    // LayoutFault gives one sentence, which is split at the marker: "A, should be B" becomes the
    // value "A" and the should "B". The 12 added below is the length of the marker, so the two
    // change together. Without the marker the whole sentence becomes the value.
    const auto should = fault.find(", should be ");
    j.Fault(name, 0, "", fault.substr(0, should),
            should == std::string::npos ? "" : fault.substr(should + 12));
  });
}

void JudgeLinks(const LeagueImage& league, Faults& faults) {
  // Reports one link at most. The fault is appended directly, not through Judge, because the path
  // comes from the link found and not from PathOf.
  if (const auto link = LinkOutOfLeague(league.start, league.data))
    faults.push_back({"", link->file.filename().string(), link->file, 0, "", link->fault, ""});
}

// The real-team numbers of the league: 28, or 32 when talent.dat goes on past the league code.
int RealTeamLimitOf(const LeagueImage& league) {
  return RealTeamLimit(
      static_cast<int>(RecordsOf<RealTeamRecord>(league.talent, kLongTalentRecords).size()));
}

// The real teams in use, by number: those of talent.dat that are not "open" (nor blank).
std::vector<bool> RealTeamsInUse(const LeagueImage& league) {
  // Indexed by real-team number, with entry 0 unused. It is sized for the largest number, so in a
  // league of 28 the numbers 29 to 32 read as not in use instead of running past the end.
  std::vector<bool> inUse(kMaxRealTeams + 1, false);
  const auto records = RecordsOf<RealTeamRecord>(league.talent, kLongTalentRecords);
  for (int r = 1; r <= RealTeamLimitOf(league); ++r) {
    // TalentRecordOf gives a record number counted from 1, hence the k - 1 below. A number whose
    // record lies past the end of a short file stays not in use.
    const auto k = static_cast<std::size_t>(TalentRecordOf(r));
    if (k <= records.size())
      inUse[static_cast<std::size_t>(r)] =
          !IsOpenRealTeam(records[k - 1]) && !Trim(records[k - 1].city).empty();
  }
  return inUse;
}

void JudgeConfig(const LeagueImage& league, Faults& faults) {
  const auto config = ConfigOf(league);
  if (!config) return;
  const LeagueConfig& g = *config;
  Judge j(league, faults);
  const std::string f = "gvn.cfg";
  j.Whole(f, 1, "leagueType", g.leagueType, kDraftLeague, kAuctionLeague,
          "1 (draft), 2 (draft with fee) or 3 (auction)");
  j.Text(f, 1, "dataPath", g.dataPath);
  const std::pair<const char*, float> money[] = {
      {"draftFunds", g.draftFunds},       {"extensionRaise", g.extensionRaise},
      {"tradeFee", g.tradeFee},           {"signingFee", g.signingFee},
      {"activationFee", g.activationFee}, {"weeklyPay1", g.weeklyPay1},
      {"weeklyPay2", g.weeklyPay2},       {"weeklyPay3", g.weeklyPay3}};
  for (const auto& [name, value] : money) j.Money(f, 1, name, value, false);
  // The range is tested on the rounded size while the fault shows the stored one: 30.4 rounds to
  // 30 and passes.
  const double places = RoundHalfEven(g.rosterSize);
  if (!std::isfinite(g.rosterSize) || places < 1 || places > kRosterPlaces)
    j.Fault(f, 1, "rosterSize", Number(g.rosterSize), "1 to 30 roster places");
  // Unlike the roster size this is not rounded, so a fraction such as 16.5 passes.
  if (!std::isfinite(g.seasonWeeks) || g.seasonWeeks < 0 || g.seasonWeeks > 1000)
    j.Fault(f, 1, "seasonWeeks", Number(g.seasonWeeks), "a number of weeks from 0 to 1000");
  j.Whole(f, 1, "defenseUsed", g.defenseUsed, 0, 1, "0 (offense only) or 1 (with defense)");
  j.Whole(f, 1, "statEntryMode", g.statEntryMode, kEnterSeasonTotals, kEnterWeeklyStats,
          "1 (season totals) or 2 (weekly figures)");
}

void JudgeTalent(const LeagueImage& league, Faults& faults) {
  Judge j(league, faults);
  const auto teams = RecordsOf<RealTeamRecord>(league.talent, kLongTalentRecords);
  // Goes through all the whole records read, not just those of real teams in use, so a control
  // byte in an open team's name is a fault as well.
  for (std::size_t k = 0; k < teams.size(); ++k) {
    j.Text("talent.dat", static_cast<int>(k + 1), "city", teams[k].city);
    j.Text("talent.dat", static_cast<int>(k + 1), "nickname", teams[k].nickname);
  }
}

void JudgeRatings(const LeagueImage& league, Faults& faults) {
  if (!league.ratings) return;
  Judge j(league, faults);
  const auto size = static_cast<std::size_t>(kYardsTermSize);
  for (std::size_t k = 1; k <= static_cast<std::size_t>(kYardsTermRecords); ++k) {
    // Stops before a term that would reach past the end of the file, which keeps GetF32 inside the
    // bytes; a short file is left to the layout rule.
    if (k * size > league.ratings->size()) break;
    const float term = field::GetF32(*league.ratings, (k - 1) * size);
    if (!IsYardsTerm(term))
      j.Fault("qbag.dta", static_cast<int>(k), "yardsTerm", Number(term), "0 to 2.375");
  }
}

// Teams 1..N, then "open" up to record 15.
void JudgeTeamList(const LeagueImage& league, Faults& faults) {
  Judge j(league, faults);
  const auto teams = RecordsOf<TeamRecord>(league.mgmt, kMaxTeams);
  // teamCount stops at the first open record, so this search begins there and finds a team behind
  // a gap. With teams in records 1 to 3, an open record 4 and a team in record 5, teamCount is 3,
  // record 4 passes and record 5 is the fault. One such fault is enough, so the search ends with
  // it.
  for (int k = league.teamCount + 1; k <= static_cast<int>(teams.size()); ++k) {
    const TeamRecord& t = teams[static_cast<std::size_t>(k - 1)];
    if (!IsOpenTeam(t)) {
      j.Fault("Mgmt.dat", k, "teamName", Quoted(t.teamName),
              "\"open\": the teams end at the open record " + std::to_string(league.teamCount + 1));
      return;
    }
  }
}

bool IsBlank(std::string_view text) {
  // Zero bytes count as blank too, and so does an empty text, since all_of is true when there is
  // nothing to test.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

}  // namespace

// Drops the blanks, then walks once from left to right; `at` is the next character to read and
// must end at the end of the text. "- 12.5", "5." and ".5" pass; an empty text, ".", "1E" and
// "12x" do not. Only the blank character is dropped, so a tab or a zero byte makes the text fail.
bool IsAmountText(std::string_view text) {
  std::string packed;
  for (char ch : text)
    if (ch != ' ') packed += ch;
  std::size_t at = 0;
  // Moves `at` past a run of digits and returns how many there were, so a caller can tell "no
  // digits" from a run.
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < packed.size() && packed[at] >= '0' && packed[at] <= '9') ++at;
    return at - from;
  };
  if (at < packed.size() && (packed[at] == '+' || packed[at] == '-')) ++at;
  std::size_t mantissa = digits();
  if (at < packed.size() && packed[at] == '.') {
    ++at;
    mantissa += digits();
  }
  // Digits on either side of the point will do, but there must be at least one.
  if (mantissa == 0) return false;
  if (at < packed.size() &&
      (packed[at] == 'E' || packed[at] == 'e' || packed[at] == 'D' || packed[at] == 'd')) {
    ++at;
    if (at < packed.size() && (packed[at] == '+' || packed[at] == '-')) ++at;
    if (digits() == 0) return false;
  }
  return at == packed.size();
}

namespace {

void JudgeTeams(const LeagueImage& league, Faults& faults) {
  Judge j(league, faults);
  const std::string f = "Mgmt.dat";
  const auto teams = RecordsOf<TeamRecord>(league.mgmt, kMgmtRecords);
  const int n = league.teamCount;
  for (int k = 1; k <= std::min(n, static_cast<int>(teams.size())); ++k) {
    const TeamRecord& t = teams[static_cast<std::size_t>(k - 1)];
    j.Text(f, k, "teamName", t.teamName);
    j.Text(f, k, "ownerName", t.ownerName);
    j.Money(f, k, "expenditures", t.expenditures, true);
    const double place = t.standingPlace;
    // Written as the negation of what is allowed, with isfinite first, so that NaN is refused. In
    // a league of 8 teams 0 and 8 pass, while 2.5 and 9 are faults.
    if (!(std::isfinite(place) && place == std::floor(place) && place >= 0 && place <= n))
      j.Fault(f, k, "standingPlace", Number(t.standingPlace),
              "a place from 1 to " + std::to_string(n) + " (0 before the first standings)");
    const double due = ParseNumber(t.amountDue);
    // A blank amount passes. Otherwise form and size are tested apart: "1E10" is well formed but
    // beyond the limit, and "12x" fails on its form.
    if (!IsBlank(t.amountDue) &&
        (!IsAmountText(t.amountDue) || !std::isfinite(due) || std::fabs(due) > kMoneyLimit))
      j.Fault(f, k, "amountDue", Quoted(t.amountDue),
              "an amount of money from -1000000000 to 1000000000, e.g. \" 25.5\"");
    j.Money(f, k, "weeklyWinnings", t.weeklyWinnings, true);
  }
}

// Record 16: the league's name and commissioner, the prize fund, the draft-held flag and the
// resume marker of a held draft or weekly update; record 17: the weeks paid.
void JudgeLeagueRecords16And17(const LeagueImage& league, Faults& faults) {
  Judge j(league, faults);
  const std::string f = "Mgmt.dat";
  const auto records = RecordsOf<TeamRecord>(league.mgmt, kMgmtRecords);
  // A file too short for record 16 has no values to judge here; its length is the layout rule's
  // matter.
  if (records.size() < static_cast<std::size_t>(kLeagueInfoRecord)) return;
  const TeamRecord& info = records[kLeagueInfoRecord - 1];
  j.Text(f, kLeagueInfoRecord, "teamName", info.teamName);
  j.Text(f, kLeagueInfoRecord, "ownerName", info.ownerName);
  j.Money(f, kLeagueInfoRecord, "expenditures", info.expenditures, true);
  if (!IsDraftHeldFlag(info.standingPlace))
    j.Fault(f, kLeagueInfoRecord, "standingPlace", Number(info.standingPlace),
            "0 or 1 (the draft-held flag)");
  const std::string& marker = info.amountDue;
  // The marker is three fields of two characters, at offsets 0, 3 and 6. A field that starts
  // beyond the text reads as 0; the size test also keeps substr from throwing on a short marker.
  const auto numberAt = [&](std::size_t from) {
    return marker.size() > from ? ParseNumber(marker.substr(from, 2)) : 0.0;
  };
  // The draft-held flag decides how the marker is read. With the flag at 0 only a marker that
  // starts with "03" is judged: "03 07 00" gives real team 7, which must lie within the league's
  // 28 or 32 numbers.
  if (info.standingPlace == 0.0f && marker.starts_with("03")) {
    // A weekly update held before real team n: "03 nn 00".
    const double realTeam = numberAt(3);
    const int limit = RealTeamLimitOf(league);
    if (!(realTeam == std::floor(realTeam) && realTeam >= 1 && realTeam <= limit))
      j.Fault(f, kLeagueInfoRecord, "amountDue", Quoted(marker),
              "a resume marker: \"00 00 00\", or \"03 nn 00\" for an update held before real "
              "team nn (1 to " +
                  std::to_string(limit) + ")");
  } else if (info.standingPlace == 1.0f) {
    // A held draft: the round, the picks made in it (0 to N) and the season-started answer.
    const double round = numberAt(0), picks = numberAt(3), answer = numberAt(6);
    // " 3  2 02" reads as round 3, 2 picks made and answer 2. The picks may equal the team count,
    // and the round has no upper limit.
    const bool whole = round == std::floor(round) && picks == std::floor(picks);
    // ("00 00 00", as a draft held by another program may have it, reads as the first pick.)
    if (!(whole && round >= 0 && picks >= 0 && picks <= league.teamCount &&
          (answer == 0 || answer == 1 || answer == 2)))
      j.Fault(f, kLeagueInfoRecord, "amountDue", Quoted(marker),
              "the held draft's position: round, picks made (0 to " +
                  std::to_string(league.teamCount) + ") and 01 or 02, e.g. \" 3  2 02\"");
  }
  // Tested apart from record 16, since a file can end between the two.
  if (records.size() < static_cast<std::size_t>(kLeagueCountersRecord)) return;
  const TeamRecord& counters = records[kLeagueCountersRecord - 1];
  if (!IsWeeksPaidCount(counters.standingPlace))
    j.Fault(f, kLeagueCountersRecord, "standingPlace", Number(counters.standingPlace),
            "a whole number of weeks paid, 0 or more");
}

// Writes the numbers in use as runs: 1, 2, 3 and 5 become "1 to 3, 5". `from` is the start of the
// run under way, 0 when there is none.
std::string RealTeamsText(const std::vector<bool>& inUse) {
  std::string text;
  int from = 0;
  // Goes one number past the last, which counts as unused, so that a run reaching the last real
  // team is still written out.
  for (int r = 1; r <= kMaxRealTeams + 1; ++r) {
    const bool used = r <= kMaxRealTeams && inUse[static_cast<std::size_t>(r)];
    if (used && from == 0) from = r;
    if (!used && from != 0) {
      text += (text.empty() ? "" : ", ") + std::to_string(from) +
              (r - 1 > from ? " to " + std::to_string(r - 1) : "");
      from = 0;
    }
  }
  return text;
}

void JudgeRoster(Judge& j, const std::string& f, const std::vector<PlayerRecord>& roster,
                 int rosterSize, const std::vector<bool>& realTeams) {
  // For each starting position, the first place that holds it; 0 while nobody does. Places count
  // from 1, so 0 cannot be mistaken for one.
  int holder[kLastStartingPosition + 1] = {};
  for (int k = 1; k <= static_cast<int>(roster.size()); ++k) {
    const PlayerRecord& p = roster[static_cast<std::size_t>(k - 1)];
    j.Text(f, k, "name", p.name);
    j.Text(f, k, "acquired", p.acquired);
    j.Real(f, k, "salary", p.salary);
    for (const auto& [set, stats] :
         {std::pair{"season", &p.season}, {"bench", &p.bench}, {"lastWeek", &p.lastWeek}}) {
      j.Real(f, k, std::string(set) + ".passYards", stats->passYards);
      j.Real(f, k, std::string(set) + ".sacks", stats->sacks);
    }
    // The records behind the roster places get only the text and number checks above; the lineup,
    // contract and real-team rules are for the roster places.
    if (k > kRosterPlaces) continue;
    j.Whole(f, k, "position", p.position, kPositionOpen, kPositionReserve,
            "a lineup position code from 0 to 14");
    if (IsOpenPlace(p)) {
      // An open place must have position 0. A code such as 20 therefore gives two faults, one for
      // the range above and one here. The other fields of an open place are not judged further.
      if (p.position != kPositionOpen)
        j.Fault(f, k, "position", std::to_string(p.position), "0 in an open place");
      continue;
    }
    if (k > rosterSize)
      j.Fault(f, k, "name", Quoted(p.name),
              "\"open\": place " + std::to_string(k) + " is beyond the roster size of " +
                  std::to_string(rosterSize));
    // Real has already reported a salary that is NaN or infinite, so the money check is skipped to
    // avoid a second fault for the same value.
    if (std::isfinite(p.salary)) j.Money(f, k, "salary", p.salary, false);
    // The range tests come first because the stored number is used as an index.
    const bool known = p.realTeam >= 1 && p.realTeam <= kMaxRealTeams &&
                       realTeams[static_cast<std::size_t>(p.realTeam)];
    if (!known) {
      const std::string inUse = RealTeamsText(realTeams);
      j.Fault(f, k, "realTeam", std::to_string(p.realTeam),
              inUse.empty() ? "a real team of talent.dat, which has none"
                            : "a real team of talent.dat in use (" + inUse + ")");
    }
    j.Whole(f, k, "contractExpires", p.contractExpires, 0, kLastYear,
            "a season year up to " + std::to_string(kLastYear));
    j.Whole(f, k, "contractExtended", p.contractExtended, 0, 1);
    // A position out of range has been reported but not stopped, so this test is what keeps the
    // index inside `holder`.
    if (p.position >= 1 && p.position <= kLastStartingPosition) {
      // A reference, so the assignment below records the holder. Later holders do not replace it:
      // if places 2, 5 and 9 all have code 3, the faults at 5 and 9 both name place 2.
      int& first = holder[p.position];
      if (first != 0)
        j.Fault(f, k, "position", std::to_string(p.position),
                "held by one player only; place " + std::to_string(first) + " holds it");
      else
        first = k;
    }
  }
}

void JudgeRosters(const LeagueImage& league, Faults& faults) {
  const auto config = ConfigOf(league);
  // Without readable settings every roster place is allowed, so the roster rule adds no faults
  // about size on top of the one for gvn.cfg.
  const int rosterSize = config ? RosterPlaceCount(*config) : kRosterPlaces;
  const std::vector<bool> realTeams = RealTeamsInUse(league);
  Judge j(league, faults);
  for (int t = 1; t <= league.teamCount; ++t)
    JudgeRoster(j, TeamFileName(t),
                RecordsOf<PlayerRecord>(league.rosters[static_cast<std::size_t>(t)],
                                        kReleasedPlayersRecord + 1),
                rosterSize, realTeams);
}

// A single game's record: a team's week in a category; nothing a week of play reaches beyond a
// million, and never below 0 (a record only ever grows from 0).
void JudgeLeagueRecords(const LeagueImage& league, Faults& faults) {
  Judge j(league, faults);
  const std::string f = "lgrecord.dat";
  const auto records = RecordsOf<LeagueRecord>(league.records, kLeagueRecordCount);
  for (int k = 1; k <= static_cast<int>(records.size()); ++k) {
    const LeagueRecord& r = records[static_cast<std::size_t>(k - 1)];
    j.Text(f, k, "title", r.title);
    // The negated form refuses NaN as well, and both ends of the range are allowed.
    if (!(std::isfinite(r.value) && r.value >= 0 && r.value <= 1e6f))
      j.Fault(f, k, "value", Number(r.value), "a single game's record from 0 to 1000000");
    j.Text(f, k, "teamName", r.teamName);
    j.Text(f, k, "date", r.date);
  }
}

// The draft order is read only while a draft (not an auction) is held: then each record names a
// team of the league. (Left from an earlier draft, it may name a team since deleted.)
void JudgeDraftOrder(const LeagueImage& league, Faults& faults) {
  const auto config = ConfigOf(league);
  // Reads no further than record 16, so back() below is that record once the size test has passed.
  // The tests must keep their order: the size before back(), and `order` before it is dereferenced
  // further down.
  const auto records = RecordsOf<TeamRecord>(league.mgmt, kLeagueInfoRecord);
  if (!config || config->leagueType == kAuctionLeague ||
      records.size() < static_cast<std::size_t>(kLeagueInfoRecord) ||
      records.back().standingPlace != 1.0f || !league.order)
    return;
  Judge j(league, faults);
  const int n = league.teamCount;
  const auto order =
      RecordsOf<StandingRecord>(league.order, static_cast<int>(league.order->size() / 6));
  // In a league without teams the range is 1 to 0, which no value meets, so each record is a fault
  // and gets the second wording.
  for (int k = 1; k <= static_cast<int>(order.size()); ++k)
    j.Whole("standing.dat", k, "team", order[static_cast<std::size_t>(k - 1)].team, 1, n,
            n > 0 ? "a team from " + Range(1, n) : "no team: the league has none");
}

void JudgeLog(const LeagueImage& league, Faults& faults) {
  if (!league.log) return;
  Judge j(league, faults);
  int line = 1;
  std::string text;
  // Runs one step past the last byte, so that a last line without a line end is judged too.
  for (std::size_t i = 0; i <= league.log->size(); ++i) {
    // Byte 0x1A is the DOS end-of-file mark: it closes the line under way, and nothing after it is
    // judged. The size test comes first, so the byte past the end is not read.
    const bool end = i == league.log->size() || (*league.log)[i] == 0x1A;
    const char c = end ? '\n' : static_cast<char>((*league.log)[i]);
    if (c == '\n') {
      // Only a carriage return right before the line end is taken off; one elsewhere in the line
      // is a control byte and a fault, as is a tab.
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (!std::all_of(text.begin(), text.end(), [](char ch) { return Printable(ch); })) {
        // The log has no records, so the record stays 0 and the line number goes into the value.
        // The first bad line ends the rule.
        j.Fault("transact.dat", 0, "", "line " + std::to_string(line) + " " + Quoted(text),
                "printable text");
        return;
      }
      ++line;
      text.clear();
      if (end) return;
    } else {
      text += c;
    }
  }
}

}  // namespace

LeagueImage ReadLeagueImage(const FileSystem& files, const fs::path& start, const fs::path& data) {
  LeagueImage league;
  league.start = start;
  league.data = data;
  const auto read = [&](const fs::path& dir, std::string_view name) -> LeagueImage::Bytes {
    const fs::path path = LeagueFileIn(dir, name);
    std::error_code ec;
    // The error code overload does not throw: a name that is missing, is a directory or cannot be
    // examined comes back as no file. Errors from reading an existing file are left to
    // ReadFileBytes.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    return files.ReadFileBytes(files.ToDosPath(path));
  };
  for (const FileRole& role : kStartRoles) league.*role.bytes = read(start, role.name);
  for (const FileRole& role : kDataRoles) league.*role.bytes = read(data, role.name);
  league.log = read(data, "transact.dat");
  // The order matters from here: Mgmt.dat must have been read before the teams can be counted, and
  // the count settles which roster files are read. Without Mgmt.dat the count stays 0 and no
  // roster is read.
  const auto teams = RecordsOf<TeamRecord>(league.mgmt, kMaxTeams);
  while (league.teamCount < static_cast<int>(teams.size()) &&
         !IsOpenTeam(teams[static_cast<std::size_t>(league.teamCount)]))
    ++league.teamCount;
  // One entry more than there are teams, so that a team's number is its index.
  league.rosters.resize(static_cast<std::size_t>(league.teamCount) + 1);
  for (int t = 1; t <= league.teamCount; ++t)
    league.rosters[static_cast<std::size_t>(t)] = read(data, TeamFileName(t));
  return league;
}

const std::vector<LeagueRule>& LeagueRules() {
  // Built once, on the first call. The order is part of the result: start-up shows only the first
  // fault, so a missing file or a bad layout is named before values that may be wrong because of
  // it.
  static const std::vector<LeagueRule> kRules = {
      {"missing",
       "a league file that is not there (stats.cfg, lgrecord.dat and standing.dat may be)",
       JudgeMissing},
      {"layout", "a file that is not whole records, or fewer than its layout fixes", JudgeLayouts},
      {"link", "a league file that is a link leading out of the league", JudgeLinks},
      {"config",
       "settings no league has: a league type, roster size, entry mode or defense switch out of "
       "range, a fee, payoff or fund below 0 or beyond a billion, control bytes in the data path",
       JudgeConfig},
      {"real teams", "control bytes in a real team's city or nickname", JudgeTalent},
      {"rating table", "a passer-rating term outside 0 to 2.375", JudgeRatings},
      {"team list", "a team after the first \"open\" team record", JudgeTeamList},
      {"teams",
       "control bytes in a team's or owner's name, money that is no number or beyond a billion, "
       "an amount due that is no amount, a place outside 0 to the team count",
       JudgeTeams},
      {"league record",
       "control bytes in the league's name, a prize fund beyond a billion, a draft-held flag "
       "other than 0 or 1, a resume marker no hold writes, weeks paid that are no whole number",
       JudgeLeagueRecords16And17},
      {"rosters",
       "control bytes in a player's name, a position code outside 0 to 14 or held twice, a "
       "player beyond the roster size or of a real team not in use, a salary below 0 or beyond a "
       "billion, a contract year outside 0 to 9999, statistics that are no number",
       JudgeRosters},
      {"league records", "a single game's record below 0 or beyond a million, control bytes",
       JudgeLeagueRecords},
      {"draft order", "a held draft's order naming a team the league does not have",
       JudgeDraftOrder},
      {"transaction log", "control bytes in a line of the transaction log", JudgeLog},
  };
  return kRules;
}

// Rules are not stopped by the faults of earlier ones, so when all faults are wanted each rule has
// to cope with missing and short files by itself.
std::vector<LeagueFault> JudgeLeague(const LeagueImage& league, bool firstOnly) {
  std::vector<LeagueFault> faults;
  for (const LeagueRule& rule : LeagueRules()) {
    // Rules only append, so the faults from this index on belong to the rule just run and get its
    // name.
    const std::size_t before = faults.size();
    rule.judge(league, faults);
    for (std::size_t k = before; k < faults.size(); ++k) faults[k].rule = rule.name;
    // The rule has run to its end and may have added several faults; only the first is kept, and
    // the later rules are not run.
    if (firstOnly && !faults.empty()) {
      faults.resize(1);
      break;
    }
  }
  return faults;
}

std::string StartUpFaultText(const LeagueFault& fault) {
  const std::string should = fault.should.empty() ? "" : ", should be " + fault.should;
  // A fault of the whole file has no record or field to name, so the value stands alone, such as
  // "missing from" and a directory.
  if (fault.record == 0) return fault.value + should;
  return "record " + std::to_string(fault.record) + " " + fault.field + ": " + fault.value + should;
}

std::string CheckFaultLine(const LeagueFault& fault) {
  if (fault.record == 0)
    return fault.file + ": " + fault.value +
           (fault.should.empty() ? "" : ", should be " + fault.should);
  // `should` is printed here without a test for empty text, so a fault with a record number has to
  // be given one.
  return fault.file + " record " + std::to_string(fault.record) + " " + fault.field + " " +
         fault.value + ": should be " + fault.should;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "shell/damaged_league.h"

#include <cmath>
#include <cstdint>
#include <span>

#include "store/field_codec.h"
#include "store/file_layout.h"
#include "store/league_record.h"
#include "store/player_record.h"
#include "store/rating_table.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

// The last component of a DOS-style name, which is what the layout table knows.
std::string_view FileNameOf(std::string_view name) {
  const auto cut = name.find_last_of("\\/:");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// A single value as its field holds it, with the digits a single-precision value has.
std::string ValueText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return Trim(NumberText(value));
}

std::string Fault(int record, std::string_view field, const std::string& value,
                  std::string_view should) {
  return "record " + std::to_string(record) + " " + std::string(field) + ": " + value +
         ", should be " + std::string(should);
}

// A real field of a record, by the name a fault gives it, and its value.
struct Real {
  const char* field;
  double value;
};

std::optional<std::string> FirstNotANumber(int record, std::initializer_list<Real> reals,
                                           std::string_view should) {
  for (const Real& r : reals)
    if (!std::isfinite(r.value))
      return Fault(record, r.field, ValueText(static_cast<float>(r.value)), should);
  return std::nullopt;
}

std::optional<std::string> ConfigFault(const LeagueConfig& c) {
  if (auto fault = FirstNotANumber(1,
                                   {{"draftFunds", c.draftFunds},
                                    {"extensionRaise", c.extensionRaise},
                                    {"rosterSize", c.rosterSize},
                                    {"tradeFee", c.tradeFee},
                                    {"signingFee", c.signingFee},
                                    {"activationFee", c.activationFee},
                                    {"weeklyPay1", c.weeklyPay1},
                                    {"weeklyPay2", c.weeklyPay2},
                                    {"weeklyPay3", c.weeklyPay3},
                                    {"seasonWeeks", c.seasonWeeks}},
                                   "a number"))
    return fault;
  const double places = RoundHalfEven(c.rosterSize);
  if (places < 1 || places > kRosterPlaces)
    return Fault(1, "rosterSize", ValueText(c.rosterSize), "1 to 30 roster places");
  return std::nullopt;
}

std::optional<std::string> MgmtFault(const RecordFile& mgmt, int teamCount) {
  for (int k = 1; k <= teamCount; ++k) {
    const TeamRecord t = ReadRecord<TeamRecord>(mgmt, k);
    if (auto fault = FirstNotANumber(k,
                                     {{"expenditures", t.expenditures},
                                      {"standingPlace", t.standingPlace},
                                      {"weeklyWinnings", t.weeklyWinnings}},
                                     "a number"))
      return fault;
    // The amount due is text; one too large for any number ("1E+999") reads as infinite.
    if (!std::isfinite(ParseNumber(t.amountDue)))
      return Fault(k, "amountDue", "\"" + RTrim(t.amountDue) + "\"", "an amount of money");
  }
  const TeamRecord league = ReadRecord<TeamRecord>(mgmt, kLeagueInfoRecord);
  if (auto fault =
          FirstNotANumber(kLeagueInfoRecord, {{"expenditures", league.expenditures}}, "a number"))
    return fault;
  // The draft-held flag and the count of weeks paid decide what the draft, the weekly update and
  // the payoffs do; a value of neither kind would have them disagree.
  if (!IsDraftHeldFlag(league.standingPlace))
    return Fault(kLeagueInfoRecord, "standingPlace", ValueText(league.standingPlace),
                 "0 or 1 (the draft-held flag)");
  const TeamRecord counters = ReadRecord<TeamRecord>(mgmt, kLeagueCountersRecord);
  if (!IsWeeksPaidCount(counters.standingPlace))
    return Fault(kLeagueCountersRecord, "standingPlace", ValueText(counters.standingPlace),
                 "a whole number of weeks paid, 0 or more");
  return std::nullopt;
}

// Records 1 to `count` of a file as R, read in one go rather than record by record: start-up
// runs these checks every time, over every roster file.
template <class R>
std::vector<R> LeadingRecords(const FileSystem& files, std::string_view name, int count) {
  const std::vector<std::uint8_t> bytes = files.ReadFileBytes(name);
  const std::span<const std::uint8_t> all(bytes);
  const auto size = static_cast<std::size_t>(R::kSize);
  std::vector<R> records;
  for (std::size_t k = 0; k < static_cast<std::size_t>(count) && (k + 1) * size <= all.size(); ++k)
    records.push_back(R::Decode(all.subspan(k * size, size)));
  return records;
}

// Records 1 to 32: the places, the reserved record and the released players' statistics.
std::optional<std::string> RosterFault(const std::vector<PlayerRecord>& roster) {
  int k = 0;
  for (const PlayerRecord& p : roster) {
    ++k;
    if (auto fault = FirstNotANumber(k,
                                     {{"salary", p.salary},
                                      {"season.passYards", p.season.passYards},
                                      {"season.sacks", p.season.sacks},
                                      {"bench.passYards", p.bench.passYards},
                                      {"bench.sacks", p.bench.sacks},
                                      {"lastWeek.sacks", p.lastWeek.sacks}},
                                     "a number"))
      return fault;
  }
  return std::nullopt;
}

std::optional<std::string> LeagueRecordsFault(const std::vector<LeagueRecord>& records) {
  int k = 0;
  for (const LeagueRecord& r : records)
    if (auto fault = FirstNotANumber(++k, {{"value", r.value}}, "a number")) return fault;
  return std::nullopt;
}

// Each term of the passer rating lies between 0 and 2.375; a table term beyond that makes
// ratings that no standings line or statistics screen has room for.
std::optional<std::string> RatingTableFault(const std::vector<std::uint8_t>& table) {
  const auto size = static_cast<std::size_t>(kYardsTermSize);
  for (std::size_t k = 1; k <= static_cast<std::size_t>(kYardsTermRecords); ++k) {
    if (k * size > table.size()) break;
    const float term = field::GetF32(table, (k - 1) * size);
    if (!IsYardsTerm(term))
      return Fault(static_cast<int>(k), "yardsTerm", ValueText(term), "0 to 2.375");
  }
  return std::nullopt;
}

}  // namespace

std::optional<LeagueDamage> MisfitFile(const FileSystem& files,
                                       const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::optional<std::uintmax_t> size = files.FileSize(name);
    if (!size) continue;
    std::string fault = LayoutFault(*size, LayoutOf(FileNameOf(name)));
    if (!fault.empty()) return LeagueDamage{name, std::move(fault)};
  }
  return std::nullopt;
}

std::optional<LeagueDamage> DamagedRoster(const Session& s) {
  for (int team = 1; team <= s.teamCount; ++team) {
    const std::string name = TeamFileName(team);
    if (!s.files.FileExists(name)) return LeagueDamage{name, "missing (error 53, file not found)"};
    if (auto damage = MisfitFile(s.files, {name})) return damage;
  }
  return std::nullopt;
}

std::optional<LeagueDamage> UnshowableValue(Session& s) {
  if (auto fault = ConfigFault(s.config)) return LeagueDamage{"gvn.cfg", *fault};
  if (auto fault = MgmtFault(s.Mgmt(), s.teamCount)) return LeagueDamage{"Mgmt.dat", *fault};
  for (int team = 1; team <= s.teamCount; ++team) {
    const std::string name = TeamFileName(team);
    const auto roster = LeadingRecords<PlayerRecord>(s.files, name, kReleasedPlayersRecord);
    if (auto fault = RosterFault(roster)) return LeagueDamage{name, *fault};
  }
  if (s.files.FileExists("lgrecord.dat")) {
    const auto records = LeadingRecords<LeagueRecord>(s.files, "lgrecord.dat", kLeagueRecordCount);
    if (auto fault = LeagueRecordsFault(records)) return LeagueDamage{"lgrecord.dat", *fault};
  }
  if (auto fault = RatingTableFault(s.files.ReadFileBytes(s.ratingTablePath)))
    return LeagueDamage{s.ratingTablePath, *fault};
  return std::nullopt;
}

}  // namespace gv

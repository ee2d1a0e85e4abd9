// SPDX-License-Identifier: MIT
#pragma once
// The one judge of a sound league: the rules that the league manager's start-up and
// `gridvane-tool check` both apply, each with what it refuses. Start-up refuses a league on the
// first fault found (and names it); check lists every fault. A value that some screen can show
// and the league's layouts allow passes; one that would load as garbage (money beyond any
// league's, a real team the league does not have, a resume marker no program writes, a text
// with control bytes that a printer would take as commands) is refused.
//
// The rules read the league's files as bytes (LeagueImage) and never write.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace gv {

// The league's files as they are on disk; a file that is missing is empty here.
struct LeagueImage {
  using Bytes = std::optional<std::vector<std::uint8_t>>;
  std::filesystem::path start, data;           // host paths
  Bytes config, flags, talent, ratings, help;  // gvn.cfg stats.cfg talent.dat qbag.dta gvn.hlp
  Bytes mgmt, records, order, log;             // Mgmt.dat lgrecord.dat standing.dat transact.dat
  int teamCount = 0;                           // the teams before the first "open" record
  std::vector<Bytes> rosters;                  // team1.dat .. team<teamCount>.dat, [0] unused
};

// Reads every file the rules judge, through `files` (no file is created). A file that cannot be
// read (error 70, 57, ...) throws FatalError.
LeagueImage ReadLeagueImage(const FileSystem& files, const std::filesystem::path& start,
                            const std::filesystem::path& data);

// One fault: the file (its name in the league, "Mgmt.dat", "team3.dat"), the record (0 when it
// is the file as a whole), the field, the value as found and what it should be. For a fault of
// the whole file, `value` is what is wrong ("1427 bytes", "missing") and `should` what it
// should be (may be empty).
struct LeagueFault {
  std::string rule;
  std::string file;
  std::filesystem::path path;  // where it lies (host path)
  int record = 0;
  std::string field;
  std::string value;
  std::string should;
};

struct LeagueRule {
  const char* name;
  const char* refuses;  // what the rule refuses, as the commissioner reads it
  void (*judge)(const LeagueImage& league, std::vector<LeagueFault>& faults);
};

// Every rule, in the order they are applied: the files' layouts first, then their values, file
// by file as start-up reads them.
const std::vector<LeagueRule>& LeagueRules();

// The faults of the league by every rule, in that order (at most one when `firstOnly`).
std::vector<LeagueFault> JudgeLeague(const LeagueImage& league, bool firstOnly = false);

// "record 2 expenditures: NaN, should be an amount of money from ..." (the window and console
// line of start-up; the file is named apart).
std::string StartUpFaultText(const LeagueFault& fault);

// "Mgmt.dat record 2 expenditures NaN: should be an amount of money from ..." (a line of check).
std::string CheckFaultLine(const LeagueFault& fault);

// True when `text`, blanks anywhere ignored, is one whole decimal number (sign, digits, point,
// digits, an E or D exponent), as an amount due is read.
bool IsAmountText(std::string_view text);

// Money beyond any league: no fee, price, salary, prize or fund reaches a billion.
inline constexpr double kMoneyLimit = 1e9;

}  // namespace gv

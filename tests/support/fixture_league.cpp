// SPDX-License-Identifier: MIT
#include "support/fixture_league.h"

#include <algorithm>
#include <stdexcept>

#include "platform/files.h"
#include "store/help_record.h"
#include "store/rating_table.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/temp_dir.h"

namespace gv::test {

namespace fs = std::filesystem;

namespace {

// Holds a whole small league in memory, starting from defaults, and turns it into files only when
// Write is called. The chained setters change that picture and check their arguments at once, so
// they can come in nearly any order; the exception is that resetting the teams or real teams
// replaces earlier edits of those records. Write works on copies of what depends on the target
// directory or the final configuration, so one builder can be written more than once. The readers
// at the end go back to the disk instead, so a test can compare what an operation left with what
// the builder holds.
constexpr int kDefaultTeams = 4;
constexpr int kDefaultHelpTopics = 130;

// Entry 0 is a filler, so that the index is the record number, 1 to 9, as in the other tables
// here.
const char* const kLeagueRecordTitles[kLeagueRecordCount + 1] = {"",
                                                                 "QB RATING",
                                                                 "RUSHING YARDAGE",
                                                                 "RECEPTIONS",
                                                                 "PASSING YARDAGE",
                                                                 "TOTAL YARDAGE",
                                                                 "POINTS SCORED",
                                                                 "QB SACKS",
                                                                 "INTERCEPTIONS",
                                                                 "HIGHEST STANDINGS TOTAL"};

// The setters call this before they touch any state, so a rejected call leaves the builder as it
// was.
void Require(bool ok, const std::string& message) {
  if (!ok) throw std::invalid_argument("FixtureLeague: " + message);
}

// The cast to unsigned char matters: tolower is undefined for a negative char, which a byte above
// 127 can be.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TeamRecord DefaultTeam(int n) {
  TeamRecord t;
  t.teamName = "Team " + std::to_string(n);
  t.ownerName = "Owner " + std::to_string(n);
  t.amountDue = kNothingHeld;
  return t;
}

// Both bounds are record numbers and inclusive. Element 0 of the vector is skipped when `first` is
// 1, so record k lands at (k - 1) times the record length.
template <class R>
void WriteRecords(const fs::path& path, const std::vector<R>& records, int first, int last) {
  std::vector<std::uint8_t> bytes;
  for (int k = first; k <= last; ++k) {
    std::vector<std::uint8_t> encoded = records[static_cast<std::size_t>(k)].Encode();
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  HostFiles().WriteBinaryFileAtomic(path.string(), bytes);
}

}  // namespace

// Starting from a new roster record leaves every field not set here as a fresh file has it. The
// record does not depend on the place it is later put in.
PlayerRecord MakePlayer(const std::string& name, int position, int realTeam) {
  PlayerRecord p = NewRosterRecord(1);
  p.name = name;
  p.position = position;
  p.realTeam = realTeam;
  p.contractExpires = 1992;
  return p;
}

// The vectors are one longer than their record counts, because records are numbered from 1 and
// used as indexes directly.
FixtureLeague::FixtureLeague()
    : talent_(kLongTalentRecords + 1),
      mgmt_(kMgmtRecords + 1),
      rosters_(kMaxTeams + 1),
      leagueRecordList_(kLeagueRecordCount + 1) {
  config_.leagueType = kDraftLeague;
  config_.rosterSize = 20;
  config_.contractYears = 3;
  config_.defenseUsed = 0;
  config_.statEntryMode = kEnterWeeklyStats;
  config_.seasonWeeks = 16;

  for (int n = 1; n <= kStatsCfgRecords; ++n) flags_[n] = 1;
  // Has to follow the loop, which sets this entry to 1 with the others.
  flags_[kKickerSwitch] = -1;

  RealTeams(kRealTeamsBeforeCode);
  LeagueCode("nfl");
  for (int topic = 1; topic <= kDefaultHelpTopics; ++topic) {
    help_[topic] = "Help " + std::to_string(topic) + ".";
  }

  // All 15 rosters are prepared, not just those of the default teams, so a test may edit a roster
  // before or after it raises the team count. Only the rosters of teams in the league are written.
  for (int team = 1; team <= kMaxTeams; ++team) {
    rosters_[static_cast<std::size_t>(team)].resize(kRosterFileRecords + 1);
    for (int k = 1; k <= kRosterFileRecords; ++k) {
      rosters_[static_cast<std::size_t>(team)][static_cast<std::size_t>(k)] = NewRosterRecord(k);
    }
  }
  Teams(kDefaultTeams);
  mgmt_[kLeagueInfoRecord].teamName = "Fixture League";
  mgmt_[kLeagueInfoRecord].ownerName = "The Commissioner";
  mgmt_[kLeagueInfoRecord].amountDue = kNothingHeld;

  // Decoding freshly made bytes gives each record the state a new file would be read with, title
  // included.
  for (int n = 1; n <= kLeagueRecordCount; ++n) {
    leagueRecordList_[static_cast<std::size_t>(n)] =
        LeagueRecord::Decode(NewLeagueRecordBytes(kLeagueRecordTitles[n]));
  }
}

FixtureLeague& FixtureLeague::Config(const std::function<void(LeagueConfig&)>& edit) {
  edit(config_);
  return *this;
}

FixtureLeague& FixtureLeague::LeaderFlag(int n, int value) {
  Require(n >= 1 && n <= kStatsCfgRecords, "stats.cfg record " + std::to_string(n));
  flags_[static_cast<std::size_t>(n)] = value;
  return *this;
}

FixtureLeague& FixtureLeague::RealTeams(int count) {
  Require(count >= 0 && count <= kMaxRealTeams, "real team count " + std::to_string(count));
  // Set outright, not just raised: RealTeam(30) followed by RealTeams(9) gives the short file
  // again, and team 30 is back to "open".
  longTalent_ = count > kRealTeamsBeforeCode;
  // Runs over all 32 teams whatever the count, so names from an earlier call don't linger. The
  // league code's record lies between teams 28 and 29 and is not touched.
  for (int k = 1; k <= kMaxRealTeams; ++k) {
    talent_[static_cast<std::size_t>(TalentRecordOf(k))] =
        k <= count ? RealTeamRecord{"City " + std::to_string(k), "Nick " + std::to_string(k)}
                   : RealTeamRecord{"open", ""};
  }
  return *this;
}

FixtureLeague& FixtureLeague::RealTeam(int k, const std::string& city,
                                       const std::string& nickname) {
  Require(k >= 1 && k <= kMaxRealTeams, "real team " + std::to_string(k));
  // Only ever lengthens the file. After RealTeams(9), RealTeam(31) makes all 33 records be
  // written, with teams 29, 30 and 32 as "open".
  longTalent_ = longTalent_ || k > kRealTeamsBeforeCode;
  talent_[static_cast<std::size_t>(TalentRecordOf(k))] = {city, nickname};
  return *this;
}

FixtureLeague& FixtureLeague::LeagueCode(const std::string& code) {
  talent_[kLeagueCodeRecord] = {code, ""};
  return *this;
}

FixtureLeague& FixtureLeague::Help(int topic, const std::string& text) {
  Require(topic >= 1, "help topic " + std::to_string(topic));
  help_[topic] = text;
  return *this;
}

FixtureLeague& FixtureLeague::DataDirectory(const std::string& subdirectory) {
  dataSubdirectory_ = subdirectory;
  return *this;
}

FixtureLeague& FixtureLeague::Teams(int count) {
  Require(count >= 0 && count <= kMaxTeams, "team count " + std::to_string(count));
  teamCount_ = count;
  for (int n = 1; n <= kMaxTeams; ++n) {
    // The 0 for a free record is a placeholder; WriteDataFiles puts in the configured draft funds,
    // which may still change after this call.
    mgmt_[static_cast<std::size_t>(n)] = n <= count ? DefaultTeam(n) : FreeTeamRecord(0);
  }
  editedTeams_.clear();
  return *this;
}

FixtureLeague& FixtureLeague::Team(int n, const std::function<void(TeamRecord&)>& edit) {
  Require(n >= 1 && n <= kMaxTeams, "team " + std::to_string(n));
  edit(mgmt_[static_cast<std::size_t>(n)]);
  // Marks the record so that WriteDataFiles does not replace it when it lies beyond the team
  // count. The league records 16 and 17 need no such mark.
  editedTeams_.insert(n);
  return *this;
}

FixtureLeague& FixtureLeague::LeagueInfo(const std::function<void(TeamRecord&)>& edit) {
  edit(mgmt_[kLeagueInfoRecord]);
  return *this;
}

FixtureLeague& FixtureLeague::Counters(const std::function<void(TeamRecord&)>& edit) {
  edit(mgmt_[kLeagueCountersRecord]);
  return *this;
}

FixtureLeague& FixtureLeague::Player(int team, int place, const PlayerRecord& record) {
  // Replaces the whole record, through the editing overload, which does the checks and notes the
  // roster as edited. Capturing by reference is enough because the edit runs before this call
  // returns.
  return Player(team, place, [&record](PlayerRecord& p) { p = record; });
}

FixtureLeague& FixtureLeague::Player(int team, int place,
                                     const std::function<void(PlayerRecord&)>& edit) {
  Require(team >= 1 && team <= kMaxTeams, "team " + std::to_string(team));
  Require(place >= 1 && place <= kRosterFileRecords, "roster record " + std::to_string(place));
  edit(rosters_[static_cast<std::size_t>(team)][static_cast<std::size_t>(place)]);
  editedRosters_.insert(team);
  return *this;
}

FixtureLeague& FixtureLeague::Released(int team, const StatSet& season) {
  return Player(team, kReleasedPlayersRecord, [&season](PlayerRecord& p) {
    p.name = "released players";
    p.season = season;
  });
}

FixtureLeague& FixtureLeague::LeagueRecords() {
  leagueRecords_ = true;
  return *this;
}

FixtureLeague& FixtureLeague::LeagueRecordHeld(int n, float value, const std::string& teamName,
                                               const std::string& date) {
  Require(n >= 1 && n <= kLeagueRecordCount, "league record " + std::to_string(n));
  LeagueRecord& r = leagueRecordList_[static_cast<std::size_t>(n)];
  r.value = value;
  r.teamName = teamName;
  r.date = date;
  leagueRecords_ = true;
  return *this;
}

FixtureLeague& FixtureLeague::TextFile(const std::string& name,
                                       const std::vector<std::string>& lines) {
  // Every line gets its CR LF, the last one too: {"a", "b"} becomes 6 bytes, and no lines at all
  // give an empty file.
  std::vector<std::uint8_t> bytes;
  for (const std::string& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return File(name, bytes);
}

FixtureLeague& FixtureLeague::File(const std::string& name,
                                   const std::vector<std::uint8_t>& bytes) {
  extraFiles_[name] = bytes;
  return *this;
}

FixtureLeague& FixtureLeague::Without(const std::string& name) {
  omitted_.insert(Lower(name));
  return *this;
}

bool FixtureLeague::Omitted(const std::string& name) const {
  return omitted_.count(Lower(name)) != 0;
}

const TeamRecord& FixtureLeague::TeamAt(int n) const {
  // Reaches the two league records as well, unlike Team. A free record shows the placeholder funds
  // here, not the draft funds that Write puts on disk.
  Require(n >= 1 && n <= kMgmtRecords, "Mgmt.dat record " + std::to_string(n));
  return mgmt_[static_cast<std::size_t>(n)];
}

const PlayerRecord& FixtureLeague::PlayerAt(int team, int place) const {
  Require(team >= 1 && team <= kMaxTeams, "team " + std::to_string(team));
  Require(place >= 1 && place <= kRosterFileRecords, "roster record " + std::to_string(place));
  return rosters_[static_cast<std::size_t>(team)][static_cast<std::size_t>(place)];
}

const RealTeamRecord& FixtureLeague::RealTeamAt(int k) const {
  // Takes a record number, where RealTeam takes a team number: 29 is the league code, and real
  // team 29 is at 30. Records 30 to 33 can be asked for only when the file will have them.
  Require(k >= 1 && k <= (longTalent_ ? kLongTalentRecords : kTalentRecords),
          "talent.dat record " + std::to_string(k));
  return talent_[static_cast<std::size_t>(k)];
}

void FixtureLeague::WriteStartFiles(const fs::path& start, const LeagueConfig& config) const {
  if (!Omitted("gvn.cfg"))
    HostFiles().WriteBinaryFileAtomic((start / "gvn.cfg").string(), config.Encode());
  if (!Omitted("stats.cfg")) WriteLeaderFlags(HostFiles(), (start / "stats.cfg").string(), flags_);
  if (!Omitted("talent.dat"))
    WriteRecords(start / "talent.dat", talent_, 1,
                 longTalent_ ? kLongTalentRecords : kTalentRecords);
  if (!Omitted("qbag.dta"))
    WriteYardsTable(HostFiles(), (start / "qbag.dta").string(), StandardYardsTable());
  if (!Omitted("gvn.hlp")) WriteHelpFile(HostFiles(), (start / "gvn.hlp").string(), help_);
}

void FixtureLeague::WriteDataFiles(const fs::path& data, const LeagueConfig& config) const {
  if (!Omitted("Mgmt.dat")) {
    // Works on a copy so that a later Write with other draft funds starts from the placeholders
    // again. With Teams(4), draftFunds 100 and an edit of team 7, records 5, 6 and 8 to 15 get
    // 100, and record 7 is written as the test left it.
    std::vector<TeamRecord> mgmt = mgmt_;
    for (int n = teamCount_ + 1; n <= kMaxTeams; ++n) {
      if (editedTeams_.count(n) == 0) {
        mgmt[static_cast<std::size_t>(n)] = FreeTeamRecord(config.draftFunds);
      }
    }
    WriteRecords(data / "Mgmt.dat", mgmt, 1, kMgmtRecords);
  }
  for (int team = 1; team <= teamCount_; ++team) {
    std::string name = TeamFileName(team);
    if (!Omitted(name)) {
      WriteRecords(data / name, rosters_[static_cast<std::size_t>(team)], 1, kRosterFileRecords);
    }
  }
  if (leagueRecords_ && !Omitted("lgrecord.dat")) WriteLeagueRecords(data / "lgrecord.dat");
  // Comes last, so a file given under the name of a league file replaces the generated one.
  // Without wins over both: a name left out is not written even when its bytes were supplied.
  for (const auto& [name, bytes] : extraFiles_) {
    if (!Omitted(name)) HostFiles().WriteBinaryFileAtomic((data / name).string(), bytes);
  }
}

// A record nobody holds is written as start-up creates it, with zero bytes after the title.
void FixtureLeague::WriteLeagueRecords(const fs::path& path) const {
  std::vector<std::uint8_t> bytes;
  for (int n = 1; n <= kLeagueRecordCount; ++n) {
    const LeagueRecord& r = leagueRecordList_[static_cast<std::size_t>(n)];
    std::vector<std::uint8_t> encoded =
        HasHolder(r) || r.value != 0 ? r.Encode() : NewLeagueRecordBytes(r.title);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  HostFiles().WriteBinaryFileAtomic(path.string(), bytes);
}

fs::path FixtureLeague::Write(const fs::path& startDirectory) const {
  // Checked here because Teams may come after Player, and before anything is created on disk.
  // Without it an edit to team 6 of a 4-team league would silently vanish, since that roster is
  // not written.
  for (int team : editedRosters_) {
    Require(team <= teamCount_, "roster of team " + std::to_string(team) + " edited, but only " +
                                    std::to_string(teamCount_) + " teams");
  }
  const fs::path start = fs::absolute(startDirectory);
  const fs::path data = dataSubdirectory_.empty() ? start : start / dataSubdirectory_;
  fs::create_directories(data);

  // The derived path goes into a copy; config_ keeps its empty path, so the next Write derives one
  // for its own directory. A path set by the test is taken as it is, without the length check.
  LeagueConfig config = config_;
  if (config.dataPath.empty()) {
    config.dataPath = HostFiles().ToDosPath(data);
    if (config.dataPath.size() > static_cast<std::size_t>(kDataPathWidth)) {
      throw std::length_error("FixtureLeague: data path " + config.dataPath +
                              " is longer than 30 characters; set dataPath or a shorter TMPDIR");
    }
  }
  WriteStartFiles(start, config);
  WriteDataFiles(data, config);
  return data;
}

// Opens the file anew on each call and reads nothing from the builder. `dataDirectory` is what
// Write returned, which differs from the start directory when a subdirectory was named.
PlayerRecord ReadPlayerRecord(const fs::path& dataDirectory, int team, int place) {
  RecordFile file(HostFiles(), (dataDirectory / TeamFileName(team)).string(), PlayerRecord::kSize,
                  RecordFile::IfMissing::kFail);
  return ReadRecord<PlayerRecord>(file, place);
}

// `k` is the record number, so 16 and 17 give the league's own records.
TeamRecord ReadTeamRecord(const fs::path& dataDirectory, int k) {
  RecordFile file(HostFiles(), (dataDirectory / "Mgmt.dat").string(), TeamRecord::kSize,
                  RecordFile::IfMissing::kFail);
  return ReadRecord<TeamRecord>(file, k);
}

LeagueRecord ReadLeagueRecord(const fs::path& dataDirectory, int n) {
  RecordFile file(HostFiles(), (dataDirectory / "lgrecord.dat").string(), LeagueRecord::kSize,
                  RecordFile::IfMissing::kFail);
  return ReadRecord<LeagueRecord>(file, n);
}

}  // namespace gv::test

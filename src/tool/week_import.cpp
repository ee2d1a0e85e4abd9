// SPDX-License-Identifier: MIT
#include "tool/week_import.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <sstream>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/settings.h"
#include "stats/stat_rules.h"
#include "stats/stat_update.h"
#include "store/import_journal.h"
#include "store/league_lock.h"
#include "store/league_snapshots.h"
#include "store/positions.h"
#include "store/record_file.h"
#include "tool/export_text.h"
#include "tool/league_files.h"
#include "tool/nflverse_week.h"
#include "tool/week_csv.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Enters a CSV file of a week's statistics into a league's records. Run loads the league, locks it
// when applying, and finishes or refuses an earlier import before it parses anything. Plan then
// matches lines to rostered players and works out each new record; Report and Blocking read the
// lists that Plan fills. Apply journals the old and new bytes of every changed record before
// Finish writes one, so an interrupted run can be completed with the same file. Entries point into
// lines_, which must therefore stay unchanged once Plan has run.
std::size_t Ix(int k) { return static_cast<std::size_t>(k); }

// A name as players are matched by it: lower case, runs of blanks as one, and without the
// league's marks at its end (the option year's "!", the free agent's "*").
std::string MatchName(std::string_view cp437) {
  // Leading blanks are dropped too, because a blank is added only after something else: "  Smith
  // J *" becomes "smith j".
  std::string out;
  for (char c : cp437) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      // Only A to Z are folded. A letter outside ASCII is compared by its CP437 byte, so its case
      // has to agree.
      out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '!' || out.back() == '*'))
    out.pop_back();
  return out;
}

// A rostered player as League Update shows him, in its order: real team, fantasy team, place.
struct Entry {
  // Fantasy team number and roster place both count from 1 and index the league's tables directly.
  int team = 0;
  int place = 0;
  PlayerRecord before;
  // Starts as a copy of `before` and stays so when Enter refuses a value.
  PlayerRecord after;
  // Null for a player without a line; otherwise it points into lines_.
  const WeekLine* line = nullptr;
  StatEntries entries{};
};

std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(RTrim(cp437)); }

// The statistic a column of the week is stored in: its own, or the touchdowns for the
// defensive touchdowns.
int StatOfColumn(int column) {
  return column == kEntryDefensiveTouchdowns ? kEntryTouchdowns : column;
}

// A column's value as the player record stores it: a real statistic in single precision, a
// whole-number one rounded as the update rules round it.
std::string StoredText(int column, double value) {
  return IsRealStat(StatOfColumn(column)) ? ShortNumber(static_cast<float>(value))
                                          : ShortNumber(RoundHalfEven(value));
}

// Why a column's value cannot be stored in its field at all, whatever the player held before;
// empty when it can.
std::string FieldRefusal(int column, double value) {
  const int st = StatOfColumn(column);
  if (StatLimitAlert(StatSetKind::kSeason, st, value).empty()) return {};
  return IsRealStat(st) ? "a single-precision number" : "Statistics Are Kept From -32768 To 32767";
}

class WeekImport {
 public:
  WeekImport(const ImportOptions& options, std::ostream& out, std::ostream& err)
      : o_(options), out_(out), err_(err) {}

  int Run() {
    league_ = LoadLeague(files_, o_.dir);
    if (o_.apply) {
      // Written only while no other program has the league open; read again once it is ours.
      std::string heldBy;
      lock_ = LockLeague(files_, files_.ToDosPath(league_.dirs.data), "gridvane-tool", heldBy);
      if (!lock_.Held())
        return Refuse("the league is in use by " + heldBy + "; nothing is written");
      league_ = LoadLeague(files_, o_.dir);
    }
    const std::string bytes = ReadWeekFile(o_.csv);
    if (o_.nflverse) {
      ReadNflverse(bytes);
    } else {
      hash_ = WeekFileHash(bytes);
      fileName_ = o_.csv.filename().string();
    }
    const fs::path& data = league_.dirs.data;

    if (const auto pending = ReadPendingImport(files_, data)) return Pending(*pending);
    for (const ImportedWeek& week : ReadImportedWeeks(files_, data))
      if (week.hash == hash_)
        return Refuse("this file (" + fileName_ + ") was entered already, on " + week.date +
                      " as " + week.fileName + " (see " + kImportedJournalName +
                      " in the data directory); nothing is written");

    if (!o_.nflverse) lines_ = ParseWeekCsv(bytes);
    Plan();
    Report();
    const bool refused = Blocking();
    if (!o_.apply) {
      // A held draft or League Update would refuse --apply: the preview says so, and why.
      if (const std::string why = HeldRefusal(); !why.empty()) {
        out_ << "Preview only, and --apply would refuse the week: " << why << ".\n";
        return 1;
      }
      out_ << (refused
                   ? "Preview only, and --apply would refuse the week as it is.\n"
                   : "Preview only: nothing was written. Run it with --apply to enter the week.\n");
      return refused ? 1 : 0;
    }
    if (refused) return Refuse("nothing was written");
    if (const std::string why = HeldRefusal(); !why.empty()) return Refuse(why);
    return Apply();
  }

 private:
  std::string ReadWeekFile(const fs::path& path) const {
    try {
      const auto bytes = files_.ReadFileBytes(path.string());
      return {bytes.begin(), bytes.end()};
    } catch (const FatalError& e) {
      throw LeagueError(path.string() + ": cannot be read (error " + std::to_string(e.number) +
                        ")");
    }
  }

  // The rows of the week from every file; the week is named by its files, week and season.
  void ReadNflverse(const std::string& firstBytes) {
    const NflverseWanted wanted{o_.week, o_.season};
    nflFiles_.push_back(ParseNflverseCsv(firstBytes, o_.csv.filename().string(), wanted));
    for (const fs::path& more : o_.moreFiles)
      nflFiles_.push_back(ParseNflverseCsv(ReadWeekFile(more), more.filename().string(), wanted));
    nflRows_ = WeekRows(nflFiles_, wanted);
    hash_ = NflverseWeekHash(nflRows_, wanted);
    for (const NflverseFile& f : nflFiles_) fileName_ += (fileName_.empty() ? "" : ", ") + f.name;
    const int season = nflRows_.front()->season;
    fileName_ += " (week " + std::to_string(o_.week) +
                 (season != 0 ? " of " + std::to_string(season) : std::string()) + ")";
  }

  // Each rostered player's rows of the week, by name and club.
  void MatchNflverseRows() {
    std::vector<NflverseCandidate> players;
    players.reserve(entries_.size());
    for (const Entry& e : entries_) {
      const RealTeamRecord real = league_.RealTeam(e.before.realTeam);
      players.push_back({e.before.name, real.city, real.nickname});
    }
    NflverseMatch match = MatchNflverse(nflRows_, players);
    nflLines_ = std::move(match.lines);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (match.lineOf[i] < 0) continue;
      const WeekLine& w = nflLines_[static_cast<std::size_t>(match.lineOf[i])];
      entries_[i].line = &w;
      if (!w.bad.empty()) {
        std::string what;
        for (const auto& b : w.bad) what += (what.empty() ? "" : ", ") + b;
        badValues_.push_back(LineText(w) + ": not a number: " + what);
      }
    }
    ambiguous_ = std::move(match.ambiguous);
    nflRowsMatched_ = match.rowsMatched;
  }

  void ReportNflverse() {
    int rows = 0;
    std::string files;
    for (const NflverseFile& f : nflFiles_) {
      rows += f.rows;
      files +=
          (files.empty() ? "" : ", ") + f.name + " " + std::string(NflverseLayoutName(f.layout));
    }
    const int ofWeek = static_cast<int>(nflRows_.size());
    out_ << "nflverse files: " << files << "; " << rows << (rows == 1 ? " row, " : " rows, ")
         << ofWeek << " of them of week " << o_.week << " of the regular season; "
         << nflRowsMatched_ << " of these matched the league's players, the other "
         << ofWeek - nflRowsMatched_ << " (players on no roster) are left out.\n";
    if (SeasonTotals())
      out_ << "The league enters season-to-date totals: each player gets his season so far plus "
              "the week's figures.\n";
  }

  int Refuse(const std::string& why) {
    err_ << "gridvane-tool: refused: " << why << ".\n";
    return 1;
  }

  // The real teams a line's team names: by number, "City Nickname", nickname or city.
  std::vector<int> RealTeamsNamed(const std::string& utf8) const {
    const std::string wanted = MatchName(Utf8ToCp437(utf8));
    std::vector<int> found;
    for (int r = 1; r <= league_.realTeamLimit; ++r) {
      if (league_.RealTeamName(r).empty()) continue;
      const RealTeamRecord t = league_.RealTeam(r);
      if (wanted == std::to_string(r) || wanted == MatchName(league_.RealTeamName(r)) ||
          wanted == MatchName(t.nickname) || wanted == MatchName(t.city))
        found.push_back(r);
    }
    return found;
  }

  std::string PlayerText(const Entry& e) const {
    return Utf8(e.before.name) + ", " + Cp437ToUtf8(league_.RealTeamName(e.before.realTeam)) +
           " (" + Utf8(league_.mgmt[Ix(e.team)].teamName) + ", place " + std::to_string(e.place) +
           ", " + PositionLabel(e.before.position) + ")";
  }

  std::string LineText(const WeekLine& w) const {
    if (!w.where.empty()) return w.where + ": " + w.player + ", " + w.team;
    return "line " + std::to_string(w.lineNumber) + ": " + w.player + ", " + w.team;
  }

  // Any other mode counts as weekly here; HeldRefusal turns away modes that are neither before
  // something is written.
  bool SeasonTotals() const { return league_.config.statEntryMode == kEnterSeasonTotals; }

  void Plan() {
    const int size = league_.RosterSize();
    // The real teams League Update walks: every number of talent.dat that is not open.
    for (int r = 1; r <= league_.realTeamLimit; ++r) {
      if (league_.RealTeamName(r).empty()) continue;
      for (int t = 1; t <= league_.teamCount; ++t)
        for (int k = 1; k <= size; ++k) {
          const PlayerRecord& p = league_.rosters[Ix(t)][Ix(k)];
          if (!IsOpenPlace(p) && p.realTeam == r) entries_.push_back({t, k, p, p, nullptr, {}});
        }
    }
    if (o_.nflverse) {
      MatchNflverseRows();
      for (Entry& e : entries_) Enter(e);
      return;
    }

    std::map<std::size_t, const WeekLine*> taken;  // entry index -> its line
    for (const WeekLine& w : lines_) {
      if (!w.bad.empty()) {
        std::string what;
        for (const auto& b : w.bad) what += (what.empty() ? "" : ", ") + b;
        badValues_.push_back(LineText(w) + ": not a number: " + what);
      }
      const auto teams = RealTeamsNamed(w.team);
      if (teams.size() > 1) {
        ambiguous_.push_back(LineText(w) + ": the team names " + std::to_string(teams.size()) +
                             " real teams");
        continue;
      }
      const std::string name = MatchName(Utf8ToCp437(w.player));
      std::vector<std::size_t> found;
      for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!teams.empty() && entries_[i].before.realTeam == teams[0] &&
            MatchName(entries_[i].before.name) == name)
          found.push_back(i);
      if (found.empty()) {
        unmatched_.push_back(LineText(w) +
                             (teams.empty() ? ": no such real team" : ": no player of the league"));
      } else if (found.size() > 1) {
        std::string who;
        for (std::size_t i : found)
          who += (who.empty() ? "" : "; ") + Utf8(league_.mgmt[Ix(entries_[i].team)].teamName) +
                 " place " + std::to_string(entries_[i].place);
        ambiguous_.push_back(LineText(w) + ": " + std::to_string(found.size()) + " players (" +
                             who + ")");
      } else if (const auto twice = taken.find(found[0]); twice != taken.end()) {
        ambiguous_.push_back(LineText(w) + ": the same player as line " +
                             std::to_string(twice->second->lineNumber));
      } else {
        taken[found[0]] = &w;
        entries_[found[0]].line = &w;
      }
    }
    for (Entry& e : entries_) Enter(e);
  }

  // The entries the statistics entry would return for the player, and his record after them.
  void Enter(Entry& e) {
    StatEntries entries = SeasonTotals() ? SeasonTotalsEntries(e.before) : StatEntries{};
    const StatEntries old = entries;
    if (e.line && e.line->bad.empty()) {
      for (int k = 1; k <= kStatCount; ++k)
        // The nflverse files hold the week's figures, which a season-to-date league adds to
        // the season so far.
        if (const auto& v = e.line->values[Ix(k)])
          entries[Ix(k)] = o_.nflverse ? old[Ix(k)] + *v : *v;
      // The defensive touchdowns count in statistic 10, as the defensive screen counts them.
      if (const auto& d = e.line->values[kEntryDefensiveTouchdowns]) {
        entries[kEntryDefensiveTouchdowns] = *d;
        entries[kEntryTouchdowns] += *d;
      }
    }
    entries[kEntryExtra] = 0;
    e.entries = entries;
    if (e.line && e.line->bad.empty())
      for (int k = 1; k <= kWeekColumns; ++k) {
        const auto& v = e.line->values[Ix(k)];
        if (!v) continue;
        if (const std::string limit = FieldRefusal(k, *v); !limit.empty()) {
          tooLarge_.push_back(LineText(*e.line) + ": " + WeekColumnNames()[Ix(k)] + " " +
                              GivenText(*e.line, k) + " is too large for the field (" + limit +
                              ")");
          return;
        }
      }
    if (e.line && e.line->bad.empty())
      for (int st = 1; st <= kStatCount; ++st) {
        const auto refusal = SeasonTotals()
                                 ? SeasonTotalsRefusal(e.before, old, st, entries[Ix(st)])
                                 : WeeklyStatsRefusal(e.before, st, entries[Ix(st)]);
        if (!refusal.empty()) {
          tooLarge_.push_back(LineText(*e.line) + ": " + refusal[0] + " (" + refusal[1] + ")");
          return;
        }
      }
    e.after = SeasonTotals() ? WithSeasonTotals(e.before, entries, old)
                             : WithWeeklyStats(e.before, entries);
  }

  // A value as the line gives it: its field of the CSV file, else its shortest text.
  static std::string GivenText(const WeekLine& w, int column) {
    if (!w.texts[Ix(column)].empty()) return w.texts[Ix(column)];
    const double v = w.values[Ix(column)].value_or(0);
    const std::string text = ShortNumber(v);
    return text.empty() ? (v < 0 ? "-infinity" : "infinity") : text;
  }

  // The line's values as they will be stored (41.6 rushing yards are stored as 42), with the
  // value given where that differs; a value too large for its field as it was given.
  static std::string Figures(const Entry& e) {
    std::string text;
    for (int k = 1; k <= kWeekColumns; ++k) {
      const auto& v = e.line->values[Ix(k)];
      if (!v) continue;
      std::string shown = GivenText(*e.line, k);
      if (FieldRefusal(k, *v).empty()) {
        const std::string stored = StoredText(k, *v);
        shown = stored == ShortNumber(*v) ? stored : stored + " (" + shown + " given)";
      }
      text += (text.empty() ? "" : ", ") + WeekColumnNames()[Ix(k)] + " " + shown;
    }
    return text.empty() ? "nothing" : text;
  }

  void List(const std::string& heading, const std::vector<std::string>& items) {
    if (items.empty()) return;
    out_ << heading << " (" << items.size() << "):\n";
    for (const auto& item : items) out_ << "  " << item << "\n";
  }

  void Report() {
    out_ << "Week from " << fileName_ << " for " << Utf8(league_.LeagueInfo().teamName) << ", "
         << (SeasonTotals() ? "season-to-date totals" : "the week's figures") << ":\n";
    if (o_.nflverse) ReportNflverse();
    std::vector<std::string> matched, nothing;
    for (const Entry& e : entries_)
      (e.line ? matched : nothing)
          .push_back(PlayerText(e) + (e.line ? ": " + Figures(e) : std::string()));
    List("Players matched", matched);
    List("Lines that match nobody", unmatched_);
    List("Lines that match more than one player", ambiguous_);
    List("Values that are no number", badValues_);
    List("Values that do not fit", tooLarge_);
    List(SeasonTotals() ? "Players of the league who get nothing (their totals stay)"
                        : "Players of the league who get nothing (an empty week)",
         nothing);
  }

  bool Blocking() const {
    const bool unmatched = !(unmatched_.empty() && ambiguous_.empty());
    // --skip-unmatched excuses only unmatched and ambiguous lines. A bad value blocks the week
    // even on a line that would be skipped.
    return (unmatched && !o_.skipUnmatched) || !badValues_.empty() || !tooLarge_.empty();
  }

  std::string HeldRefusal() const {
    // The league info record also carries program state: a standing place of 1 marks an open
    // draft, and a start team other than 1 an unfinished League Update. An empty result means the
    // week may be entered.
    const TeamRecord& info = league_.LeagueInfo();
    if (info.standingPlace == 1.0f)
      return "Player Draft In Progress: Please Close Out Player Draft Before Beginning "
             "Statistical Update; nothing was written";
    if (UpdateStartTeam(info) != 1)
      return "a League Update is held before real team " + std::to_string(UpdateStartTeam(info)) +
             ": finish it in gridvane first; nothing was written";
    if (league_.config.statEntryMode != kEnterSeasonTotals &&
        league_.config.statEntryMode != kEnterWeeklyStats)
      return "the league's entry mode (" + std::to_string(league_.config.statEntryMode) +
             " in gvn.cfg) enters no statistics; nothing was written";
    return {};
  }

  // Every record the week changes, with its bytes before and after.
  PendingImport Journal() const {
    PendingImport pending{hash_, fileName_, {}};
    TeamRecord info = league_.LeagueInfo();
    if (info.amountDue != kNothingHeld) {
      // League Update clears the resume marker when it starts; so does the import.
      const auto before = info.Encode();
      info.amountDue = kNothingHeld;
      pending.records.push_back({"Mgmt.dat", kLeagueInfoRecord, before, info.Encode()});
    }
    for (const Entry& e : entries_) {
      // The encoded bytes are compared, so a player whose record comes out the same is neither
      // journaled nor counted as written.
      auto before = e.before.Encode(), after = e.after.Encode();
      if (before != after)
        pending.records.push_back({TeamFileName(e.team), e.place, before, after});
    }
    return pending;
  }

  // Writes the records that still hold their old bytes; refuses (before writing anything) when
  // a record holds neither its old nor its new bytes.
  int Finish(const PendingImport& pending, bool resumed) {
    const fs::path& data = league_.dirs.data;
    std::map<std::string, RecordFile> files;
    // Nothing is written until every record has been checked, so a conflict in the last one leaves
    // the files as they were found.
    std::vector<const JournalRecord*> toWrite;
    for (const JournalRecord& r : pending.records) {
      // Records of the same file share one open RecordFile; the length of the journaled bytes
      // gives its record size.
      auto [at, added] = files.try_emplace(r.file);
      if (added)
        at->second = RecordFile(files_, FileIn(files_, data, r.file).string(),
                                static_cast<int>(r.before.size()), RecordFile::IfMissing::kFail);
      const auto now = at->second.Read(r.record);
      // The interrupted run had already written this one.
      if (now == r.after) continue;
      if (now != r.before)
        return Refuse(r.file + " record " + std::to_string(r.record) +
                      " was changed since the import of " + pending.fileName +
                      " was interrupted, so the week cannot be finished safely; the journal " +
                      kPendingJournalName + " is kept");
      toWrite.push_back(&r);
    }
    for (const JournalRecord* r : toWrite) files.at(r->file).Write(r->record, r->after);
    // Files are closed and synced before the week is noted and the journal deleted, so the journal
    // is still there if a write is lost.
    for (auto& [name, file] : files) {
      const fs::path path = file.Path();
      file.Close();
      SyncFile(files_, path);
    }
    // An interrupted run may have noted the week already; it must not be listed twice.
    bool counted = false;
    for (const ImportedWeek& week : ReadImportedWeeks(files_, data))
      counted = counted || week.hash == pending.hash;
    if (!counted) RecordImportedWeek(files_, data, {pending.hash, o_.today, pending.fileName});
    DeletePendingImport(files_, data);
    int players = 0;
    // Counts the whole journal rather than toWrite, so a resumed run reports the full week. The
    // league info record is no player.
    for (const JournalRecord& r : pending.records) players += r.file != "Mgmt.dat";
    out_ << (resumed ? "Finished the interrupted week from " : "Entered the week from ")
         << pending.fileName << ": " << players
         << (players == 1 ? " player record" : " player records") << " written.\n";
    return 0;
  }

  // The league as it was before the week is kept as a snapshot, as before every menu command
  // of the league manager, so that its Undo (Alt+U) and gridvane-tool restore take the week
  // back; what the week left is recorded after it.
  int Apply() {
    const PendingImport pending = Journal();
    const LeagueFolders folders{league_.dirs.start, league_.dirs.data};
    const Snapshot before = TakeSnapshot(
        files_.Calls(), folders,
        {o_.today, o_.timeOfDay, std::string(kSnapshotBefore), "Import Week: " + fileName_, 0});
    WritePendingImport(files_, league_.dirs.data, pending);
    const int status = Finish(pending, false);
    if (status == 0) {
      RecordAfter(files_.Calls(), folders, before);
      PruneSnapshots(
          files_.Calls(), folders,
          SnapshotsToKeep(
              Settings::LoadLayers(league_.dirs.start / "gridvane.ini").Get("backup.keep")));
    }
    return status;
  }

  int Pending(const PendingImport& pending) {
    // Another file's unfinished import stops even a preview.
    if (pending.hash != hash_)
      return Refuse("the import of " + pending.fileName +
                    " was interrupted; run import-week --apply " +
                    "with that file to finish it first (journal " + kPendingJournalName + ")");
    if (!o_.apply) {
      out_ << "The import of this file was interrupted; run it with --apply to finish it.\n";
      return 0;
    }
    // The journal holds the finished bytes, so the CSV is not parsed or matched again.
    return Finish(pending, true);
  }

  const ImportOptions& o_;
  std::ostream& out_;
  std::ostream& err_;  // refusals
  FileSystem files_;
  FileLock lock_;
  League league_;
  std::string hash_;
  std::string fileName_;
  std::vector<WeekLine> lines_;
  std::vector<NflverseFile> nflFiles_;
  std::vector<const NflverseRow*> nflRows_;
  std::vector<WeekLine> nflLines_;  // one per rostered player with rows of the week
  int nflRowsMatched_ = 0;
  std::vector<Entry> entries_;
  std::vector<std::string> unmatched_, ambiguous_, badValues_, tooLarge_;
};

}  // namespace

int ImportWeek(const ImportOptions& options, std::ostream& out, std::ostream& err) {
  try {
    return WeekImport(options, out, err).Run();
  } catch (const WeekCsvError& e) {
    // The nflverse reader names the file and line itself (or the files, for the week).
    err << "gridvane-tool: refused: " << (options.nflverse ? "" : options.csv.string() + ": ")
        << e.what() << "; nothing was written.\n";
    return 1;
  }
}

}  // namespace gv

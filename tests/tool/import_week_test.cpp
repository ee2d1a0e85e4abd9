// SPDX-License-Identifier: MIT
// gridvane-tool import-week: the preview of the demo's sample week, --apply writing the same
// roster bytes as the week typed into League Update, the refusals that write nothing, and a
// kill at any moment of --apply followed by a run that finishes the week.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "session/session.h"
#include "setup/setup_run.h"
#include "shell/startup.h"
#include "stats/standings.h"
#include "stats/stat_update.h"
#include "store/nfl_clubs.h"
#include "store/player_record.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/nflverse_sample.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "tool/nflverse_week.h"
#include "tool_run.h"
#include "ui/keys.h"
#include "ui/numtext.h"
#include "ui/text.h"

// POSIX leaves the declaration of environ to the program that uses it. RunAndKill hands it to
// posix_spawn, so the spawned tool runs in the environment of the test.
extern char** environ;

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::MakePlayer;

// The stream is binary so that CR, LF and zero bytes arrive as they are on disk, which the byte
// comparisons below depend on. A file that cannot be opened gives an empty string and no failure,
// so a wrong path shows up only in the check that uses the text.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A plain split that knows nothing of quotes, enough for the sample files and the journal line it
// is used on. An empty line gives an empty vector, so callers that index the result need a line
// with text in it.
std::vector<std::string> Split(const std::string& line, char by = ',') {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, by)) fields.push_back(field);
  // getline reports nothing after a final separator, so the last empty field is added by hand:
  // "a,b," gives "a" and "b" from the loop and "" from here. TypeWeekIntoLeagueUpdate indexes
  // fields by column and would read past the end of a row whose last figure is blank without this.
  if (!line.empty() && line.back() == by) fields.emplace_back();
  return fields;
}

// Every league data file's bytes by name (the journals left out).
std::map<std::string, std::string> DataFiles(const fs::path& data) {
  // The whole contents are held in memory, so a snapshot taken before a run stays as it was while
  // the tool writes. Two snapshots are equal only when both the set of names and the bytes agree;
  // since only ".dat" files are taken, tests that care about imported.jnl or import.jnl look for
  // those on their own.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().extension() == ".dat")
      files[entry.path().filename().string()] = Slurp(entry.path());
  return files;
}

// Returns the league folder, whose data files are under DATA and whose sample week lies beside
// that folder. EXPECT is used because the ASSERT macros need a function returning void, so a
// failed setup is recorded here and the calling test still goes on.
fs::path WriteDemo(const fs::path& where) {
  const auto run = test::RunSetupWith({"--demo", where.string(), "--season", "2024"});
  EXPECT_EQ(run.status, 0) << run.err;
  return where;
}

// Runs the import with the date set to 09-01-2024, which the test of a week entered twice expects
// to find in the refusal. Without "--apply" in the extra arguments the run is a preview.
test::ToolRun Import(const fs::path& league, const fs::path& csv,
                     std::vector<std::string> more = {}) {
  std::vector<std::string> args{"import-week", league.string(), csv.string()};
  args.insert(args.end(), more.begin(), more.end());
  return test::RunToolWith(args, "09-01-2024");
}

// The keys a commissioner types on the statistics entry screen (as in the entry's own tests).
class Keys {
 public:
  // Entries count from 1, and the highlight must be on the first one when the menu appears:
  // Menu(3) is two downs and Enter, Menu(1) is Enter alone.
  Keys& Menu(int n) {
    for (int i = 1; i < n; ++i) keys_.push_back(key::kDown);
    keys_.push_back(key::kEnter);
    return *this;
  }
  // Entry 1 of the statistics menu ends the current player. TypeWeekIntoLeagueUpdate sends it once
  // for each player it passes, with or without figures, to move the entry on to the next one.
  Keys& Finish() { return Menu(1); }
  // One Enter goes out for each text, blank or not, so the cursor stays in step with the list of
  // columns. A blank text sends no editing key before its Enter, and the field is passed over with
  // the value it had.
  Keys& Fields(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      if (!text.empty()) {
        keys_.push_back(key::kCtrlY);
        // The loop variable is unsigned because a plain char may be signed: the byte 0xFF would
        // then turn into -1, which is the value of kFlushPoint, and would be replayed as a flush
        // point.
        for (unsigned char c : text) keys_.push_back(c);
      }
      keys_.push_back(key::kEnter);
    }
    return *this;
  }
  // The flush point belongs directly before the Enter that gives the answer, and it must be pushed
  // in that order. It is held in the list as a marker until PushTo turns it into the terminal's
  // own call.
  Keys& Yes() {
    keys_.push_back(kFlushPoint);
    keys_.push_back(key::kEnter);
    return *this;
  }
  // Replays the recorded keys in order. Recording first and pushing later lets the whole script be
  // worked out from the roster files before the entry screen starts to read keys.
  void PushTo(test::FlushPointTerminal& terminal) const {
    for (int code : keys_) {
      if (code == kFlushPoint)
        terminal.PushFlushPoint();
      else
        terminal.PushKey(code);
    }
  }

 private:
  // A negative value lies outside the range 0 to 255 of the typed bytes, so text from the sample
  // can't be taken for the marker.
  static constexpr int kFlushPoint = -1;
  std::vector<int> keys_;
};

// The entries of each statistics screen (menu entries 2 to 5), by the sample's columns.
const std::vector<std::vector<int>> kScreenEntries = {
    {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12}, {13, 14, 15}};

// Strips marks and blanks from the end in any mixture, so "Roger Craig *" and "Joe Montana!"
// become the bare names a week file holds. Marks inside a name stay, and a name made only of marks
// comes back empty. WriteTypedFigures uses the same function, so its names agree with the lookup
// in TypeWeekIntoLeagueUpdate.
std::string MarksRemoved(std::string name) {
  name = RTrim(name);
  while (!name.empty() && (name.back() == '!' || name.back() == '*' || name.back() == ' '))
    name.pop_back();
  return name;
}

// Types the sample's figures into League Update, player by player in its order (answering YES
// to "Some Rosters Incomplete / Continue" first when the lineups are not full).
void TypeWeekIntoLeagueUpdate(const fs::path& league, const fs::path& csv,
                              bool rostersIncomplete = false) {
  // The key needs the team as well as the name, since two players may share a name. Two rows with
  // one key would leave only the later one, and the count checked at the end is the number of
  // keys, not of rows.
  std::map<std::string, std::vector<std::string>> lines;  // "name|team" -> fields
  std::vector<std::string> rows;
  std::istringstream in(Slurp(csv));
  for (std::string line; std::getline(in, line);) {
    // A CR left on the line would become part of the last field. A blank last figure would then be
    // "\r", count as filled and open a screen that has nothing to enter.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  // Row 0 is the header. The columns are taken by position and not by its names, so the file must
  // keep the order that kScreenEntries assumes.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto fields = Split(rows[i]);
    lines[fields[0] + "|" + fields[1]] = fields;
  }

  test::FlushPointTerminal terminal;
  FakeClock clock("09-01-2024");
  Session s(terminal, clock);
  test::Enter(s.files, league);
  terminal.PushKey(' ');  // the title
  StartUp(s);
  Keys keys;
  if (rostersIncomplete) keys.Yes();
  const int size = s.RosterSize();
  int typed = 0;
  // The loops run by real team, then by league team, then by place, and this nesting has to match
  // the order in which League Update asks for players. The keys are typed blind: with another
  // nesting the figures would land on the wrong men, and only the byte comparison or leftover keys
  // would show it.
  for (int r = 1; r <= s.realTeamCount; ++r) {
    for (int t = 1; t <= s.teamCount; ++t) {
      // kFail makes a missing roster file an error, where an empty one would quietly yield no
      // players. The object lives for one pass of this loop, so the roster is no longer held open
      // here when StatUpdate runs.
      RecordFile roster(s.files, TeamFileName(t), PlayerRecord::kSize,
                        RecordFile::IfMissing::kFail);
      // Record numbers count from 1, as real teams and league teams do here.
      for (int k = 1; k <= size; ++k) {
        const auto p = ReadRecord<PlayerRecord>(roster, k);
        // Open places and players of other real teams get no keys whatever, not even Finish,
        // because League Update does not stop at them during this real team.
        if (IsOpenPlace(p) || p.realTeam != r) continue;
        // The match is exact and case-sensitive, unlike that of the import, so the file must hold
        // the name without marks and the real team's full name as the session keeps it.
        // realTeamNames is indexed by the real team's number itself, without subtracting 1.
        const auto line =
            lines.find(MarksRemoved(p.name) + "|" + s.realTeamNames[static_cast<std::size_t>(r)]);
        if (line != lines.end()) {
          ++typed;
          for (std::size_t screen = 0; screen < kScreenEntries.size(); ++screen) {
            std::vector<std::string> texts;
            // A screen whose figures are all blank is not opened at all, so a kicker's line
            // reaches only the screen with his kicks.
            bool any = false;
            for (int e : kScreenEntries[screen]) {
              // Name and team fill fields 0 and 1, so entry 1 is field 2 and entry 15 is field 16.
              // A row therefore needs 17 fields, counting blank ones at its end.
              const std::string& f = line->second[static_cast<std::size_t>(e) + 1];
              texts.push_back(f);
              any = any || !f.empty();
            }
            // Screen index 0 is menu entry 2, because entry 1 is the one Finish uses. Yes adds the
            // answer that follows the last field of the screen.
            if (any) keys.Menu(static_cast<int>(screen) + 2).Fields(texts).Yes();
          }
        }
        // Sent outside the test for a line: a player of this real team without figures is still
        // shown by League Update and has to be left with one Finish.
        keys.Finish();
      }
    }
    if (r < s.realTeamCount) keys.Yes();  // "Begin <next real team>?"
  }
  // A line whose player is on no roster, or whose team is spelt otherwise, was never typed and
  // leaves the count short. Without this check such a line would make the typed league differ from
  // the imported one for a reason hard to trace.
  EXPECT_EQ(typed, static_cast<int>(lines.size())) << "every line of the sample is a player";
  // The keys go in only now, after StartUp has had its own key for the title, so start-up can't
  // use up any that are meant for the entry.
  keys.PushTo(terminal);
  StatUpdate(s, 1);
  // Zero pending keys shows that the script and the screens stayed in step to the end. Keys left
  // over mean that League Update asked fewer questions than the loops above assumed.
  EXPECT_EQ(terminal.PendingKeys(), 0u) << "keys left over";
}

// Takes a snapshot of the data files, runs without --apply and compares. The report has to show
// all 154 lines matched and no line without a player, so the test also proves that the demo and
// its sample week fit each other.
TEST(ImportWeek, PreviewOfTheSampleWritesNothing) {
  test::TempDir dir;
  const fs::path league = WriteDemo(dir.path() / "demo");
  const auto before = DataFiles(league / "DATA");
  const auto run = Import(league, league / "week-sample.csv");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(
      run.out.find("Week from week-sample.csv for Lakeshore Fantasy League, the week's figures:"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Players matched (154):"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Players of the league who get nothing (an empty week) ("),
            std::string::npos);
  EXPECT_EQ(run.out.find("match nobody"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Preview only: nothing was written."), std::string::npos);
  EXPECT_EQ(DataFiles(league / "DATA"), before);
  // The snapshot covers only ".dat" files, so the journal of entered weeks is looked for by
  // itself. A preview that wrote it would make the later --apply be refused as a week already
  // entered.
  EXPECT_FALSE(fs::exists(league / "DATA" / "imported.jnl"));
}

// Sends the same figures down two paths, the tool and the typed keys, into two leagues that begin
// with equal bytes, then compares file by file. A rule changed in only one of the paths, such as
// rounding or where a reserve's figures go, shows up here.
TEST(ImportWeek, ApplyWritesWhatLeagueUpdateWritesForTheSameFigures) {
  test::TempDir dir;
  const fs::path imported = WriteDemo(dir.path() / "imported");
  const fs::path typed = WriteDemo(dir.path() / "typed");
  // Both demos must be byte for byte the same before anything is entered, or a difference at the
  // end would say nothing about the import. It stops the test at once for that reason.
  ASSERT_EQ(DataFiles(imported / "DATA"), DataFiles(typed / "DATA"));
  const auto before = DataFiles(imported / "DATA");

  const auto run = Import(imported, imported / "week-sample.csv", {"--apply"});
  ASSERT_EQ(run.status, 0) << run.out;
  TypeWeekIntoLeagueUpdate(typed, typed / "week-sample.csv");

  // The roster files and the team records; start-up gave the typed league its record file.
  const auto a = DataFiles(imported / "DATA"), b = DataFiles(typed / "DATA");
  ASSERT_EQ(a.size(), 12u) << "ten rosters, Mgmt.dat, transact.dat";
  // The loop goes over the imported league's files, so a file that only the typed league has is
  // left out of the comparison. EXPECT_TRUE on the equality prints the name of the file that
  // differs, where EXPECT_EQ would dump two binary strings.
  for (const auto& [name, bytes] : a) EXPECT_TRUE(bytes == b.at(name)) << name << " differs";
  EXPECT_NE(a.at("team1.dat"), before.at("team1.dat")) << "the week was entered";
  // import.jnl and imported.jnl are two journals: the first stands while an import is under way
  // and has to be gone once it is complete, the second lists the weeks that were entered.
  EXPECT_FALSE(fs::exists(imported / "DATA" / "import.jnl"));
}

// A small league in season-to-date entry: the totals typed and imported agree too.
TEST(ImportWeek, SeasonToDateEntryAppliesTheTotals) {
  // In this mode a figure in the file is the new season total, and the week is the difference from
  // the old one. Joe's attempts go from 100 to 130, a week of 30; his touchdowns are 3 plus the
  // defensive 1, so 4, a week of 2 over the 2 he had.
  test::TempDir dir;
  FixtureLeague league;
  league.Teams(2).RealTeams(3).Config(
      [](LeagueConfig& c) { c.statEntryMode = kEnterSeasonTotals; });
  league.Player(1, 1, [](PlayerRecord& p) {
    p = MakePlayer("Joe Montana!", 1, 2);
    p.season.passAttempts = 100;
    p.season.passYards = 800.5f;
    p.season.touchdowns = 2;
  });
  // Roger holds the same 300 yards in season and bench. The new total of 385 adds 85 to both, and
  // his lastWeek stays empty, since that part is for players in the lineup.
  league.Player(2, 4, [](PlayerRecord& p) {
    p = MakePlayer("Roger Craig *", 14, 3);
    p.season.rushYards = 300;
    p.bench.rushYards = 300;
  });
  // He has no line in the file, and the last check compares his whole record: in season-to-date
  // entry a missing player is left exactly as he was.
  league.Player(2, 5, MakePlayer("Untouched Player", 2, 3));
  const fs::path data = league.Write(dir.path());
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the tool opens it. The text also tries the loose forms a hand-made file may have:
  // header words in capitals, a name in lower case, a team by city or nickname alone, and only
  // some of the columns.
  std::ofstream(dir.path() / "week.csv") << "Player,Team,pass_att,pass_yds,rush_yds,td,def_td\r\n"
                                            "joe montana,City 2,130,1050,,3,1\r\n"
                                            "Roger Craig,Nick 3,,,385,,\r\n";
  const auto run = test::RunToolWith(
      {"import-week", dir.path().string(), (dir.path() / "week.csv").string(), "--apply"});
  ASSERT_EQ(run.status, 0) << run.out;
  const auto joe = test::ReadPlayerRecord(data, 1, 1);
  EXPECT_EQ(joe.season.passAttempts, 130);
  EXPECT_EQ(joe.season.passYards, 1050.0f);
  EXPECT_EQ(joe.season.touchdowns, 4) << "three and the defensive one";
  EXPECT_EQ(joe.lastWeek.passAttempts, 30);
  // 1050 - 800.5 is 249.5, and the week's figure is rounded to 250 even though passYards can hold
  // a fraction, as the season's 800.5 shows.
  EXPECT_EQ(joe.lastWeek.passYards, 250.0f) << "1050 - 800.5, whole";
  EXPECT_EQ(joe.lastWeek.touchdowns, 2);
  const auto roger = test::ReadPlayerRecord(data, 2, 4);
  EXPECT_EQ(roger.season.rushYards, 385);
  EXPECT_EQ(roger.bench.rushYards, 385) << "a reserve's change goes to his bench";
  EXPECT_EQ(roger.lastWeek, StatSet{});
  EXPECT_EQ(test::ReadPlayerRecord(data, 2, 5), MakePlayer("Untouched Player", 2, 3));
}

// A player of real team 31 is found by that team's name, nickname or number.
TEST(ImportWeek, RealTeamsPast28AreMatched) {
  test::TempDir dir;
  FixtureLeague league;
  // Only team 31 is given a real name; 29 and 32 keep the fixture's own, which is why the file can
  // say "City 29 Nick 29". The three lines name their teams in three ways: by nickname, by number
  // and by the full name.
  league.Teams(1).RealTeams(32).RealTeam(31, "Seattle", "Seahawks");
  league.Player(1, 1, MakePlayer("Steve Largent", 4, 31))
      .Player(1, 2, MakePlayer("Art Monk", 5, 32))
      .Player(1, 3, MakePlayer("Jerry Rice", 6, 29));
  const fs::path data = league.Write(dir.path());
  std::ofstream(dir.path() / "week.csv") << "player,team,rec,rec_yds\n"
                                            "Steve Largent,Seahawks,6,91\n"
                                            "Art Monk,32,4,40\n"
                                            "Jerry Rice,City 29 Nick 29,9,140\n";
  const auto run = test::RunToolWith(
      {"import-week", dir.path().string(), (dir.path() / "week.csv").string(), "--apply"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Steve Largent, Seattle Seahawks (Team 1, place 1, WR): rec 6"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(test::ReadPlayerRecord(data, 1, 1).season.receivingYards, 91);
  EXPECT_EQ(test::ReadPlayerRecord(data, 1, 2).season.receivingYards, 40);
  EXPECT_EQ(test::ReadPlayerRecord(data, 1, 3).season.receivingYards, 140);
}

// One refusal and the text that must be found for it; what only labels a failure. The line may
// itself hold a CR LF, as the case of the player given twice does to put two lines in the file.
struct RefusalCase {
  const char* what;
  std::string line;  // the one line after the sample's header
  std::string said;
};

TEST(ImportWeek, RefusalsWriteNothing) {
  test::TempDir dir;
  const fs::path league = WriteDemo(dir.path() / "demo");
  // Splitting at LF leaves the CR on the header. It is taken off so that the loop below can write
  // CR LF after it and not a doubled CR.
  std::string header = Split(Slurp(league / "week-sample.csv"), '\n')[0];
  header.pop_back();  // its CR
  // The lines end early, which is allowed: columns after the last given field count as blank.
  // 32700 is within range by itself, but the player already has 194 attempts, so the season would
  // reach 32894. The larger values then each pass a further limit: 99999999999 a 32-bit integer,
  // 1e40 a 64-bit integer and a float, 1e400 a double. In the duplicate, "aaron abbott,14" is
  // another spelling of the same man, so players are compared and not text.
  const RefusalCase cases[] = {
      {"a name that matches nobody", "Nobody Atall,Redstone Rams,10",
       "Lines that match nobody (1):\n  line 2: Nobody Atall, Redstone Rams: no player of the "
       "league"},
      {"a real team that is no team", "Aaron Abbott,Nowhere Nine,10",
       "line 2: Aaron Abbott, Nowhere Nine: no such real team"},
      {"a line given twice", "Aaron Abbott,Redstone Rams,10\r\naaron abbott,14,12",
       "line 3: aaron abbott, 14: the same player as line 2"},
      {"a value that does not fit", "Aaron Abbott,Redstone Rams,32700",
       "line 2: Aaron Abbott, Redstone Rams: Season Pass Attempts Would Be 32894 (Statistics Are "
       "Kept From -32768 To 32767)"},
      {"a value too large for a whole-number field", "Aaron Abbott,Redstone Rams,99999999999",
       "line 2: Aaron Abbott, Redstone Rams: pass_att 99999999999 is too large for the field "
       "(Statistics Are Kept From -32768 To 32767)"},
      {"a value too large for any whole number", "Aaron Abbott,Redstone Rams,1e40",
       "line 2: Aaron Abbott, Redstone Rams: pass_att 1e40 is too large for the field "
       "(Statistics Are Kept From -32768 To 32767)"},
      {"a value too large for a number at all", "Aaron Abbott,Redstone Rams,1e400",
       "line 2: Aaron Abbott, Redstone Rams: pass_att 1e400 is too large for the field "
       "(Statistics Are Kept From -32768 To 32767)"},
      {"a value too large for a real field", "Aaron Abbott,Redstone Rams,,,-1e40",
       "line 2: Aaron Abbott, Redstone Rams: pass_yds -1e40 is too large for the field (a "
       "single-precision number)"},
      {"a value that is no number", "Aaron Abbott,Redstone Rams,12x",
       "line 2: Aaron Abbott, Redstone Rams: not a number: pass_att \"12x\""},
  };
  const auto before = DataFiles(league / "DATA");
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path csv = dir.path() / "week.csv";
    // The same path is written anew for each case, and the temporary stream closes it before the
    // import reads it.
    std::ofstream(csv, std::ios::trunc) << header << "\r\n" << c.line << "\r\n";
    // --apply is given on purpose, so that the unchanged files below prove a refusal and not
    // merely a preview.
    const auto run = Import(league, csv, {"--apply"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE((run.out + run.err).find(c.said), std::string::npos) << run.out << run.err;
    // The report on standard output, the refusal on standard error.
    EXPECT_EQ(run.err, "gridvane-tool: refused: nothing was written.\n") << run.out;
    EXPECT_EQ(DataFiles(league / "DATA"), before);
    EXPECT_FALSE(fs::exists(league / "DATA" / "imported.jnl"));
  }
  // An ambiguous name: two players of one name and real team.
  test::TempDir twin;
  // The exclamation mark is no part of the name, so it does not tell the two men apart and the
  // line fits both. The report has to list each of them with team and place, so the reader can see
  // where they are.
  FixtureLeague l;
  l.Teams(2)
      .RealTeams(3)
      .Player(1, 1, MakePlayer("Sam Same", 1, 2))
      .Player(2, 1, MakePlayer("Sam Same!", 1, 2));
  const fs::path data = l.Write(twin.path());
  std::ofstream(twin.path() / "w.csv") << "player,team,pass_att\nSam Same,City 2,5\n";
  const auto files = DataFiles(data);
  const auto run = test::RunToolWith(
      {"import-week", twin.path().string(), (twin.path() / "w.csv").string(), "--apply"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("line 2: Sam Same, City 2: 2 players (Team 1 place 1; Team 2 place 1)"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(DataFiles(data), files);
  // --skip-unmatched leaves the line out and enters the rest of the week.
  const auto skipped =
      test::RunToolWith({"import-week", twin.path().string(), (twin.path() / "w.csv").string(),
                         "--apply", "--skip-unmatched"});
  EXPECT_EQ(skipped.status, 0) << skipped.out;
  // An ambiguous line counts as unmatched and is dropped whole; the first of the two men does not
  // get the 5 attempts. It was the only line of the file, so the run succeeds with nobody
  // credited.
  EXPECT_EQ(test::ReadPlayerRecord(data, 1, 1).season.passAttempts, 0);
}

// The preview and the stored record are held against each other: 5.5 carries becomes 6, 41.6 yards
// becomes 42 and 0.4 of a touchdown becomes 0, while passing yards and sacks keep their fractions.
// "given" is added only where the stored value differs from the file, and 0.1 sacks has to be
// shown as 0.1, although a float cannot hold it exactly.
TEST(ImportWeek, ThePreviewShowsEachValueAsItIsStored) {
  test::TempDir dir;
  FixtureLeague l;
  l.Teams(2).RealTeams(3).Player(1, 1, MakePlayer("Joe Montana", 1, 2));
  const fs::path data = l.Write(dir.path());
  const fs::path csv = dir.path() / "w.csv";
  std::ofstream(csv) << "player,team,pass_yds,rush_att,rush_yds,sacks,def_td\n"
                        "Joe Montana,City 2,216.25,5.5,41.6,0.1,0.4\n";
  // Whole-number statistics are rounded (a half to the even neighbour), reals kept.
  const std::string shown =
      "pass_yds 216.25, rush_att 6 (5.5 given), rush_yds 42 (41.6 given), sacks 0.1, def_td 0 "
      "(0.4 given)";
  const auto preview = test::RunToolWith({"import-week", dir.path().string(), csv.string()});
  EXPECT_EQ(preview.status, 0) << preview.out << preview.err;
  EXPECT_NE(preview.out.find(shown), std::string::npos) << preview.out;
  const auto applied =
      test::RunToolWith({"import-week", dir.path().string(), csv.string(), "--apply"});
  ASSERT_EQ(applied.status, 0) << applied.out << applied.err;
  const PlayerRecord p = test::ReadPlayerRecord(data, 1, 1);
  EXPECT_EQ(p.season.rushAttempts, 6);
  EXPECT_EQ(p.season.rushYards, 42);
  EXPECT_EQ(p.season.passYards, 216.25f);
  EXPECT_EQ(p.season.touchdowns, 0);
}

// Two grounds for refusing a readable week: it was entered before, or the league is in the middle
// of something else. In both, the data files must stay as they were.
TEST(ImportWeek, TheSameFileTwiceAndAHeldDraftAreRefused) {
  test::TempDir dir;
  const fs::path league = WriteDemo(dir.path() / "demo");
  ASSERT_EQ(Import(league, league / "week-sample.csv", {"--apply"}).status, 0);
  const auto after = DataFiles(league / "DATA");
  // The same bytes under another name are refused too, and the message gives the name used the
  // first time. Renaming a file is therefore no way to enter its week again.
  fs::copy_file(league / "week-sample.csv", dir.path() / "renamed.csv");
  for (const fs::path& again : {league / "week-sample.csv", dir.path() / "renamed.csv"}) {
    const auto run = Import(league, again, {"--apply"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("was entered already, on 09-01-2024 as week-sample.csv"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(DataFiles(league / "DATA"), after);
  }
  // The date of entry is shown in the league's form, whatever form the journal holds it in.
  const std::string hash = Split(Slurp(league / "DATA" / "imported.jnl"), ' ').front();
  // A date held as year-month-day is turned into the league's form, one already in that form
  // stays, and one that can't be read is shown just as it is held, without stopping the refusal.
  const struct {
    const char* held;
    const char* shown;
  } dates[] = {{"2024-09-01", "09-01-2024"}, {"09-01-2024", "09-01-2024"}, {"Sept.1", "Sept.1"}};
  for (const auto& date : dates) {
    SCOPED_TRACE(date.held);
    // The journal is replaced and not appended to, so it holds one line with the date under test.
    std::ofstream(league / "DATA" / "imported.jnl", std::ios::trunc)
        << hash << " " << date.held << " week-sample.csv\n";
    const auto run = Import(league, league / "week-sample.csv", {"--apply"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("was entered already, on " + std::string(date.shown) + " as week-sample.csv"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(DataFiles(league / "DATA"), after);
  }

  for (const std::string held : {"draft", "update"}) {
    SCOPED_TRACE(held);
    test::TempDir other;
    FixtureLeague l;
    l.Teams(2).RealTeams(3).Player(1, 1, MakePlayer("Joe Montana", 1, 2));
    // The state is set up straight in the league's own record: a standingPlace of 1 makes the tool
    // see a draft in progress, and the amountDue text makes it see a held League Update. Neither
    // needs a real draft or a real half-done update.
    l.LeagueInfo([&](TeamRecord& r) {
      if (held == "draft")
        r.standingPlace = 1.0f;
      else
        r.amountDue = "03 02 00";
    });
    const fs::path data = l.Write(other.path());
    std::ofstream(other.path() / "w.csv") << "player,team,pass_att\nJoe Montana,City 2,5\n";
    const auto files = DataFiles(data);
    const auto run = test::RunToolWith(
        {"import-week", other.path().string(), (other.path() / "w.csv").string(), "--apply"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(held == "draft" ? "Player Draft In Progress"
                                           : "a League Update is held before real team 2"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(DataFiles(data), files);
    // The preview says the same, and fails, rather than promising what --apply refuses.
    const auto preview = test::RunToolWith(
        {"import-week", other.path().string(), (other.path() / "w.csv").string()});
    // The preview returns 1 as --apply does, so a script that tests the exit status of a preview
    // learns of the refusal before it tries to write.
    EXPECT_EQ(preview.status, 1);
    EXPECT_NE(preview.out.find("Preview only, and --apply would refuse the week: " +
                               std::string(held == "draft" ? "Player Draft In Progress"
                                                           : "a League Update is held")),
              std::string::npos)
        << preview.out;
    EXPECT_EQ(preview.out.find("Run it with --apply"), std::string::npos);
    EXPECT_EQ(DataFiles(data), files);
  }
}

// Starts the built tool on the league and, unless `delay` is none, kills it after that long;
// true when it was killed before it ended by itself.
bool RunAndKill(const fs::path& league, const fs::path& csv,
                std::optional<std::chrono::microseconds> delay) {
  // A separate process is needed because SIGKILL can't be caught and would end the test program as
  // well. The path is joined at compile time from GV_BINARY_DIR.
  const std::string tool = GV_BINARY_DIR "/gridvane-tool";
  std::vector<std::string> args{tool, "import-week", league.string(), csv.string(), "--apply"};
  std::vector<char*> argv;
  // posix_spawn wants a null-terminated array of writable char pointers. They point into the
  // strings of args, which therefore must be complete before this loop and must stay unchanged and
  // alive until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is discarded, so the report isn't printed in each of the many rounds.
  // Standard error stays with the test and shows what the tool complains about.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  if (delay) {
    // The delay counts from the return of posix_spawn, so it includes the start of the process.
    // The child is not waited for until after the kill, so even if it has already ended its
    // process number is still its own and the signal can't reach another process.
    std::this_thread::sleep_for(*delay);
    ::kill(pid, SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A tool that had ended before the signal came reports an ordinary exit, which gives false. The
  // caller uses this to count only the kills that landed.
  return WIFSIGNALED(status);
}

// The league manager on (a copy of) a league whose import was stopped: start-up names it, and
// the standings run refuses to read the half-written week (nothing written). True when both
// hold.
bool ManagerRefusesHalfAWeek(const fs::path& stopped) {
  // The manager works on a copy because start-up may write to the league, and the stopped one must
  // reach the re-run just as the kill left it.
  const fs::path league = stopped.parent_path() / (stopped.filename().string() + "-manager");
  // The copy has the same name in each round, so the one from the round before has to go first.
  fs::remove_all(league);
  fs::copy(stopped, league, fs::copy_options::recursive);
  ScriptedTerminal terminal;
  FakeClock clock("10-15-2024");
  Session s(terminal, clock);
  test::Enter(s.files, league);
  // Without a stopped import, start-up would take only the first of these keys. The second is
  // there to be used by the message, which is how its appearance is detected.
  terminal.PushKeys({' ', ' '});  // the title, the message
  StartUp(s);
  // The count has to be read before the next key is pushed, or that key would be mixed up with one
  // the message did not take.
  const bool named = terminal.PendingKeys() == 0;  // the message took its key
  // Taken after StartUp, which may add a file of its own, so that the comparison covers only what
  // CalculateStandings does.
  const auto before = DataFiles(league / "DATA");
  terminal.PushKey(' ');  // the refusal
  CalculateStandings(s);
  // A pending key here means the standings run did not stop to show a refusal. Both that and
  // unchanged data files are needed, since a run could show a message and still have written.
  return named && terminal.PendingKeys() == 0 && DataFiles(league / "DATA") == before;
}

TEST(ImportWeek, AKillAtAnyMomentLeavesWholeRecordsAndARerunFinishesTheWeek) {
  test::TempDir dir;
  // This league is only ever copied, so each round begins from the same bytes. Before and after
  // are the two states a record may be in, and after comes from an uninterrupted import.
  const fs::path pristine = WriteDemo(dir.path() / "pristine");
  const fs::path reference = dir.path() / "reference";
  fs::copy(pristine, reference, fs::copy_options::recursive);
  ASSERT_EQ(Import(reference, reference / "week-sample.csv", {"--apply"}).status, 0);
  const auto before = DataFiles(pristine / "DATA");
  const auto after = DataFiles(reference / "DATA");

  // How long a whole run takes, to spread the kills over it.
  const fs::path timing = dir.path() / "timing";
  fs::copy(pristine, timing, fs::copy_options::recursive);
  // The clock starts after the copy, so only the tool's own run is measured, including the start
  // of the process, just as the kill delay is counted.
  const auto start = std::chrono::steady_clock::now();
  RunAndKill(timing, timing / "week-sample.csv", std::nullopt);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  // The spawned tool has to give the same bytes as the reference run, or the comparisons in the
  // rounds below would have the wrong target.
  EXPECT_EQ(DataFiles(timing / "DATA"), after);

  // The seed is fixed, but the kills do not fall at the same moments each time, because the ranges
  // below are scaled by the measured length of a run.
  std::mt19937 random(20240901);
  // Half the kills anywhere in the run, half in its last part, where the records are written.
  std::uniform_int_distribution<long> anywhere(0, whole.count());
  // The multiplication comes first because 6 / 10 in whole numbers would be 0. For a run of 50000
  // microseconds the late kills fall between 30000 and 50000.
  std::uniform_int_distribution<long> late(whole.count() * 6 / 10, whole.count());
  int killed = 0, halfway = 0;
  // Rounds until 60 kills have landed while the tool ran (a kill after its end is a round too).
  for (int round = 0; killed < 60 && round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path league = dir.path() / "kill";
    fs::remove_all(league);
    fs::copy(pristine, league, fs::copy_options::recursive);
    // Odd rounds take the late range and even rounds the whole one.
    const long at = round % 2 ? late(random) : anywhere(random);
    // The bool adds 1 when the kill landed. A round whose kill came too late still goes through
    // all the checks, where it should find the week complete.
    killed += RunAndKill(league, league / "week-sample.csv", std::chrono::microseconds(at));

    // Each record wholly old or wholly new.
    bool changed = false, unchanged = false;
    for (const auto& [name, bytes] : DataFiles(league / "DATA")) {
      const std::string& old = before.at(name);
      const std::string& now = after.at(name);
      // The import changes records in place, so a file must keep its length even when it was
      // stopped. The record loop also relies on this, as it takes the same offsets from all three
      // strings.
      ASSERT_EQ(bytes.size(), old.size()) << name;
      // The length is the unit that must be whole: a team in Mgmt.dat, a player in a roster, and
      // transact.dat as a single piece.
      const std::size_t length = name == "Mgmt.dat"       ? TeamRecord::kSize
                                 : name == "transact.dat" ? bytes.size()
                                                          : PlayerRecord::kSize;
      for (std::size_t at = 0; at < bytes.size(); at += length) {
        const std::string record = bytes.substr(at, length);
        // A record that the week does not change equals both versions. It passes the assertion but
        // sets neither flag below, since it can't tell how far the import had got.
        const bool isOld = record == old.substr(at, length),
                   isNew = record == now.substr(at, length);
        ASSERT_TRUE(isOld || isNew) << name << " record " << at / length + 1 << " is neither";
        changed = changed || (isNew && !isOld);
        unchanged = unchanged || (isOld && !isNew);
      }
    }
    // Counts the rounds that caught the league with some records new and others still old. The
    // figure is only printed at the end, as the timing of the machine decides it and not the tool.
    halfway += changed && unchanged;
    // The journal is there only if the kill fell between its creation and its removal. A kill
    // earlier or later leaves no interrupted import to report, so these checks are made only when
    // it exists.
    if (fs::exists(league / "DATA" / "import.jnl")) {
      const auto check = test::RunToolWith({"check", league.string()});
      EXPECT_NE(check.out.find("import.jnl: the import of week-sample.csv was interrupted"),
                std::string::npos)
          << check.out;
      EXPECT_TRUE(ManagerRefusesHalfAWeek(league));
    }
    // The re-run finishes the week (or finds it done) without counting anyone twice.
    const auto rerun = Import(league, league / "week-sample.csv", {"--apply"});
    // A refusal is a good result too: if the kill came after the week was recorded as entered, the
    // re-run has nothing left to do. The byte comparison that follows is the same for both
    // outcomes.
    EXPECT_TRUE(rerun.status == 0 || rerun.err.find("entered already") != std::string::npos)
        << rerun.err;
    EXPECT_EQ(DataFiles(league / "DATA"), after);
    EXPECT_FALSE(fs::exists(league / "DATA" / "import.jnl"));
  }
  // The loop also ends after 400 rounds, so a machine on which the kills keep missing the tool
  // fails here and does not run on for ever.
  EXPECT_GE(killed, 60) << "kills that landed while the tool ran";
  std::cout << killed << " kills during the run, " << halfway << " with the week half written\n";
}

// --- the nflverse weekly player statistics ---------------------------------------------------

using test::NflverseSampleLayout;
using test::NflverseSampleRow;

constexpr int kNflWeek = 7;
constexpr int kNflSeason = 2024;

// The number is the club's place in NflClubs, counted from 1, and NflLeague numbers its real teams
// in the same order, so the two agree. An unknown abbreviation gives 0, which is no real team;
// WriteTypedFigures subtracts 1 from the result and so needs a known club.
int ClubNumber(const std::string& abbreviation) {
  int k = 0;
  for (const NflClub& club : NflClubs()) {
    ++k;
    if (club.abbreviation == abbreviation) return k;
  }
  return 0;
}

// A rostered player and his week in the nflverse files' columns.
struct NflPlayer {
  int team;
  int place;
  int position;
  std::string club;        // today's abbreviation
  std::string oldClub;     // as the older files write it (empty: the same)
  std::string leagueName;  // as the roster keeps it
  std::string fileName;    // the display name of the files
  std::string id;
  // The keys are the column names of the older files. A part that is empty means the player has no
  // row in that file, while a value of "NA" is a cell that is present but holds no figure.
  std::map<std::string, std::string> offense, defense, kicking;
};

// The players are picked for their differences between roster and file: a suffix the roster lacks
// (Mahomes II, Harrison Jr., Bates III), a trailing mark (St. Brown, Nacua), a name cut at 20
// characters, and clubs the older files write otherwise (OAK, LAR, WSH). The figures add "NA"
// cells, half sacks, "254.0", negative yards and a special-teams touchdown. The list is built
// once, on the first call, and shared by the writers of all file forms.
const std::vector<NflPlayer>& NflPlayers() {
  static const std::vector<NflPlayer> kPlayers = {
      {1,
       1,
       1,
       "KC",
       "",
       "Patrick Mahomes",
       "Patrick Mahomes II",
       "00-0033873",
       {{"completions", "24"},
        {"attempts", "35"},
        {"passing_yards", "291"},
        {"passing_tds", "2"},
        {"interceptions", "1"},
        {"sacks", "3"},
        {"carries", "4"},
        {"rushing_yards", "22"},
        {"rushing_tds", "1"},
        {"passing_epa", "NA"}},
       {},
       {}},
      {1,
       2,
       2,
       "SF",
       "",
       "Christian McCaffrey",
       "Christian McCaffrey",
       "00-0033280",
       {{"carries", "20"},
        {"rushing_yards", "107"},
        {"rushing_tds", "1"},
        {"receptions", "5"},
        {"receiving_yards", "41"},
        {"receiving_tds", "1"},
        {"attempts", "NA"}},
       {},
       {}},
      {1,
       4,
       4,
       "DET",
       "",
       "Amon-Ra St. Brown!",
       "Amon-Ra St. Brown",
       "00-0036963",
       {{"receptions", "8"}, {"receiving_yards", "102"}},
       {},
       {}},
      {1,
       5,
       5,
       "ARI",
       "",
       "Marvin Harrison",
       "Marvin Harrison Jr.",
       "00-0039849",
       {{"receptions", "4"}, {"receiving_yards", "66"}, {"receiving_tds", "1"}},
       {},
       {}},
      {1,
       7,
       7,
       "KC",
       "",
       "Harrison Butker",
       "Harrison Butker",
       "00-0033858",
       {},
       {},
       {{"fg_made", "2"}, {"fg_att", "3"}, {"pat_made", "3"}, {"pat_att", "3"}}},
      {1,
       8,
       8,
       "LV",
       "OAK",
       "Maxx Crosby",
       "Maxx Crosby",
       "00-0035665",
       {},
       {{"def_tackles", "6"}, {"def_sacks", "1.5"}, {"def_qb_hits", "3"}},
       {}},
      {1,
       10,
       10,
       "SF",
       "",
       "Fred Warner",
       "Fred Warner",
       "00-0034384",
       {},
       {{"def_interceptions", "1"}, {"def_tds", "1"}, {"def_sacks", "NA"}},
       {}},
      {1,
       14,
       14,
       "LA",
       "LAR",
       "Puka Nacua *",
       "Puka Nacua",
       "00-0039075",
       {{"receptions", "7"}, {"receiving_yards", "88"}},
       {},
       {}},
      {2,
       1,
       1,
       "WAS",
       "WSH",
       "Jayden Daniels",
       "Jayden Daniels",
       "00-0039910",
       {{"completions", "21"},
        {"attempts", "30"},
        {"passing_yards", "254.0"},
        {"passing_tds", "2"},
        {"interceptions", "0"},
        {"carries", "9"},
        {"rushing_yards", "47"}},
       {},
       {}},
      // 21 characters: the roster keeps the first 20.
      {2,
       2,
       2,
       "KC",
       "",
       "Clyde Edwards-Helair",
       "Clyde Edwards-Helaire",
       "00-0036265",
       {{"carries", "6"}, {"rushing_yards", "-2"}},
       {},
       {}},
      {2,
       3,
       3,
       "BAL",
       "",
       "Derrick Henry",
       "Derrick Henry",
       "00-0032764",
       {{"carries", "24"}, {"rushing_yards", "151"}, {"rushing_tds", "2"}},
       {},
       {}},
      {2,
       5,
       5,
       "DAL",
       "",
       "KaVontae Turpin",
       "KaVontae Turpin",
       "00-0037587",
       {{"receptions", "2"}, {"receiving_yards", "31"}, {"special_teams_tds", "1"}},
       {},
       {}},
      {2,
       12,
       12,
       "ATL",
       "",
       "Jessie Bates",
       "Jessie Bates III",
       "00-0034844",
       {},
       {{"def_interceptions", "2"}, {"def_sacks", "0.5"}},
       {}},
  };
  return kPlayers;
}

// The league of the test: the 32 clubs, two teams with the players above and one player who
// has no row in the files.
FixtureLeague NflLeague() {
  FixtureLeague league;
  league.Teams(2).RealTeams(32).Config([](LeagueConfig& c) { c.defenseUsed = 1; });
  // The count follows the order of NflClubs, as ClubNumber does. If the two orders differed, each
  // player would be put on another club than the one his rows name.
  int k = 0;
  for (const NflClub& club : NflClubs())
    league.RealTeam(++k, std::string(club.city), std::string(club.nickname));
  for (const NflPlayer& p : NflPlayers())
    league.Player(p.team, p.place, MakePlayer(p.leagueName, p.position, ClubNumber(p.club)));
  league.Player(2, 4, MakePlayer("Unmatched Receiver", 4, ClubNumber("SEA")));
  return league;
}

// Rows that are not the league's week: another week, the postseason, players on no roster.
std::vector<NflverseSampleRow> OtherRows(NflverseSampleLayout layout) {
  // The combined file takes the rows of all three kinds, six in all, where an older file takes
  // only its own: four for the offense, one each for defense and kicking.
  const bool combined = layout == NflverseSampleLayout::kCombined;
  std::vector<NflverseSampleRow> rows;
  if (layout == NflverseSampleLayout::kOffense || combined) {
    // Same man, same club, one week earlier. If the week were not filtered, he would have two
    // rows, or 40 attempts in place of 35.
    rows.push_back({"00-0033873",
                    "Patrick Mahomes II",
                    "QB",
                    "KC",
                    kNflSeason,
                    kNflWeek - 1,
                    "REG",
                    {{"attempts", "40"}, {"passing_yards", "331"}}});
    // A postseason row with the same week number, so only the season type tells it from the one
    // that counts: 200 yards here against 151 in the regular season.
    rows.push_back({"00-0032764",
                    "Derrick Henry",
                    "RB",
                    "BAL",
                    kNflSeason,
                    kNflWeek,
                    "POST",
                    {{"carries", "30"}, {"rushing_yards", "200"}}});
    // The interceptions column has a different name in the combined layout, so the key is chosen
    // to fit the header the row is written under.
    rows.push_back(
        {"00-0099001",
         "Josh Allen",
         "QB",
         "BUF",
         kNflSeason,
         kNflWeek,
         "REG",
         {{"attempts", "33"}, {combined ? "passing_interceptions" : "interceptions", "2"}}});
    rows.push_back({"00-0099002",
                    "Derrick Henry",
                    "RB",
                    "TEN",
                    kNflSeason,
                    kNflWeek,
                    "REG",
                    {{"carries", "3"}}});  // the same name on another club
  }
  if (layout == NflverseSampleLayout::kDefense || combined)
    rows.push_back({"00-0099003",
                    "T.J. Watt",
                    "LB",
                    "PIT",
                    kNflSeason,
                    kNflWeek,
                    "REG",
                    {{"def_sacks", "2"}}});
  if (layout == NflverseSampleLayout::kKicking || combined)
    rows.push_back({"00-0099004",
                    "Justin Tucker",
                    "K",
                    "BAL",
                    kNflSeason,
                    kNflWeek,
                    "REG",
                    {{"fg_made", "4"}}});
  return rows;
}

// The week in the older layouts: the offense, defense and kicking files.
std::vector<fs::path> WriteOlderFiles(const fs::path& dir) {
  std::vector<NflverseSampleRow> offense = OtherRows(NflverseSampleLayout::kOffense),
                                 defense = OtherRows(NflverseSampleLayout::kDefense),
                                 kicking = OtherRows(NflverseSampleLayout::kKicking);
  for (const NflPlayer& p : NflPlayers()) {
    // The older files get the older abbreviation where one is given, so the reader has to lead
    // both OAK and LV to the Raiders for the two layouts to give equal rosters.
    const std::string club = p.oldClub.empty() ? p.club : p.oldClub;
    const auto row = [&](const std::map<std::string, std::string>& figures) {
      return NflverseSampleRow{p.id, p.fileName, "X", club, kNflSeason, kNflWeek, "REG", figures};
    };
    // A row is written only into the files where the player has figures. In this list each man has
    // them in just one, which makes nine rows for the offense, three for the defense and one for
    // kicking.
    if (!p.offense.empty()) offense.push_back(row(p.offense));
    if (!p.defense.empty()) defense.push_back(row(p.defense));
    if (!p.kicking.empty()) kicking.push_back(row(p.kicking));
  }
  const std::vector<std::pair<std::string, std::string>> files = {
      {"player_stats_2024.csv", test::NflverseSampleFile(NflverseSampleLayout::kOffense, offense)},
      {"player_stats_def_2024.csv",
       test::NflverseSampleFile(NflverseSampleLayout::kDefense, defense, true)},
      {"player_stats_kicking_2024.csv",
       test::NflverseSampleFile(NflverseSampleLayout::kKicking, kicking)}};
  std::vector<fs::path> paths;
  for (const auto& [name, text] : files) {
    std::ofstream(dir / name, std::ios::binary) << text;
    // The paths keep the order offense, defense, kicking, in which the preview and the refusal of
    // a repeated week name the files.
    paths.push_back(dir / name);
  }
  return paths;
}

// The same week in the combined layout, where columns were renamed.
fs::path WriteCombinedFile(const fs::path& dir, std::vector<NflverseSampleRow> extra = {}) {
  std::vector<NflverseSampleRow> rows = OtherRows(NflverseSampleLayout::kCombined);
  for (const NflPlayer& p : NflPlayers()) {
    // One row holds all of a player's figures here, so his three parts are merged under the new
    // names.
    NflverseSampleRow row{p.id, p.fileName, "X", p.club, kNflSeason, kNflWeek, "REG", {}};
    for (const auto* part : {&p.offense, &p.defense, &p.kicking})
      for (const auto& [column, value] : *part) {
        // The older name "sacks" is in the offense file and counts those a passer took, so it
        // becomes sacks_suffered and stays apart from def_sacks. Columns not listed keep their
        // names.
        const std::string renamed = column == "interceptions" ? "passing_interceptions"
                                    : column == "sacks"       ? "sacks_suffered"
                                    : column == "def_tackles" ? "def_tackles_solo"
                                                              : column;
        row.figures[renamed] = value;
      }
    rows.push_back(row);
  }
  // Extra rows go last, after the regular ones, which lets a test add a second row for a man who
  // already has one.
  rows.insert(rows.end(), extra.begin(), extra.end());
  const fs::path path = dir / "stats_player_week_2024.csv";
  // The byte-order mark stands right before the first column name, so a reader that did not skip
  // it would fail to recognise that column. The path is the same on each call, and a later call
  // replaces the earlier file.
  std::ofstream(path, std::ios::binary)
      << "\xEF\xBB\xBF" << test::NflverseSampleFile(NflverseSampleLayout::kCombined, rows, true);
  return path;
}

// The same figures in the league's own columns, as the commissioner types them: touchdowns
// are the rushing, receiving and special-teams ones, the defensive ones typed on their own.
fs::path WriteTypedFigures(const fs::path& dir) {
  // Looks through the three parts for the first real figure. A missing column and "NA" both give
  // 0, so McCaffrey's "NA" attempts are typed as nothing, while "254.0" reads as 254.
  const auto figure = [](const NflPlayer& p, const std::string& column) {
    for (const auto* part : {&p.offense, &p.defense, &p.kicking})
      if (const auto f = part->find(column); f != part->end() && f->second != "NA")
        return std::stod(f->second);
    return 0.0;
  };
  std::ostringstream csv;
  csv << "player,team,pass_att,pass_comp,pass_yds,pass_td,pass_int,rush_att,rush_yds,rec,"
         "rec_yds,td,fg,xp,sacks,def_int,def_td\n";
  for (const NflPlayer& p : NflPlayers()) {
    const NflClub& club = NflClubs()[static_cast<std::size_t>(ClubNumber(p.club) - 1)];
    // McCaffrey's one rushing and one receiving touchdown make 2, and Turpin's comes from special
    // teams alone. Touchdown passes and defensive touchdowns have columns of their own and must
    // not be added in.
    const double td =
        figure(p, "rushing_tds") + figure(p, "receiving_tds") + figure(p, "special_teams_tds");
    // The order must be that of the header above, which is also the order kScreenEntries numbers
    // from 1 to 15. The passer's "sacks" are left out on purpose: only def_sacks is typed as
    // sacks.
    const double values[] = {figure(p, "attempts"),        figure(p, "completions"),
                             figure(p, "passing_yards"),   figure(p, "passing_tds"),
                             figure(p, "interceptions"),   figure(p, "carries"),
                             figure(p, "rushing_yards"),   figure(p, "receptions"),
                             figure(p, "receiving_yards"), td,
                             figure(p, "fg_made"),         figure(p, "pat_made"),
                             figure(p, "def_sacks"),       figure(p, "def_interceptions"),
                             figure(p, "def_tds")};
    // The name without its marks and the club as city and nickname form the exact key that
    // TypeWeekIntoLeagueUpdate looks up.
    csv << MarksRemoved(p.leagueName) << "," << club.city << " " << club.nickname;
    for (double v : values) {
      csv << ",";
      // A zero is left blank, so the field is passed over and not typed. The test is for zero and
      // not for a positive value, which keeps the -2 rushing yards in the file.
      if (v != 0) csv << Trim(NumberText(v));
    }
    csv << "\n";
  }
  std::ofstream(dir / "typed.csv") << csv.str();
  return dir / "typed.csv";
}

// Keeps Mgmt.dat and the files whose names begin with "team". Other data files are dropped because
// a league opened by the manager may hold one that the tool's league lacks.
std::map<std::string, std::string> RosterBytes(const fs::path& data) {
  auto files = DataFiles(data);
  std::erase_if(
      files, [](const auto& f) { return f.first != "Mgmt.dat" && f.first.rfind("team", 0) != 0; });
  return files;
}

// The week is fixed at kNflWeek and the files come before the options. Extra options go last;
// without "--apply" among them nothing is written.
test::ToolRun ImportNflverse(const fs::path& dir, const std::vector<fs::path>& files,
                             std::vector<std::string> more = {}) {
  std::vector<std::string> args{"import-week", dir.string()};
  for (const fs::path& f : files) args.push_back(f.string());
  args.insert(args.end(), {"--nflverse", "--week", std::to_string(kNflWeek)});
  args.insert(args.end(), more.begin(), more.end());
  return test::RunToolWith(args, "10-22-2024");
}

// Both layouts entered into copies of one league give the roster bytes of the same figures
// typed into League Update; the preview names the rostered player without a row.
TEST(ImportWeekNflverse, BothLayoutsWriteWhatLeagueUpdateWritesForTheFigures) {
  test::TempDir dir;
  const fs::path older = dir.path() / "older", combined = dir.path() / "combined",
                 typed = dir.path() / "typed";
  std::map<fs::path, fs::path> data;
  // The map goes from a league's folder to the data folder that Write returns. All three leagues
  // are built from the same fixture, so they start out equal.
  for (const fs::path& where : {older, combined, typed}) data[where] = NflLeague().Write(where);
  const auto before = RosterBytes(data[older]);

  const auto preview = ImportNflverse(older, WriteOlderFiles(dir.path()));
  EXPECT_EQ(preview.status, 0) << preview.out;
  EXPECT_NE(preview.out.find("player_stats_2024.csv player_stats (offense), "
                             "player_stats_def_2024.csv player_stats_def (defense), "
                             "player_stats_kicking_2024.csv player_stats_kicking (kicking)"),
            std::string::npos)
      << preview.out;
  // Nine offense rows, three defense rows and one kicking row belong to rostered players; the
  // other rows of the week are of men on no roster.
  EXPECT_NE(preview.out.find("13 of these matched the league's players"), std::string::npos)
      << preview.out;
  EXPECT_NE(preview.out.find("Players of the league who get nothing (an empty week) (1):\n"
                             "  Unmatched Receiver, Seattle Seahawks (Team 2, place 4, WR)"),
            std::string::npos)
      << preview.out;
  // The older file has him at OAK with 6 tackles and 3 hits. The line shows today's club and only
  // the sacks, as the league keeps no statistic for the rest.
  EXPECT_NE(preview.out.find("Maxx Crosby, Las Vegas Raiders (Team 1, place 8, DL): sacks 1.5"),
            std::string::npos)
      << preview.out;
  EXPECT_EQ(RosterBytes(data[older]), before) << "the preview wrote";

  const auto a = ImportNflverse(older, WriteOlderFiles(dir.path()), {"--apply"});
  ASSERT_EQ(a.status, 0) << a.out;
  const auto b = ImportNflverse(combined, {WriteCombinedFile(dir.path())},
                                {"--season", std::to_string(kNflSeason), "--apply"});
  ASSERT_EQ(b.status, 0) << b.out;
  // The rosters of this league are far from full, so League Update first asks whether to go on,
  // and the last argument answers that.
  TypeWeekIntoLeagueUpdate(typed, WriteTypedFigures(dir.path()), true);

  const auto want = RosterBytes(data[typed]);
  // Mgmt.dat and two rosters. If the filter let nothing through, the loops below would pass
  // without comparing anything.
  ASSERT_EQ(want.size(), 3u);
  for (const fs::path& league : {older, combined}) {
    const auto got = RosterBytes(data[league]);
    for (const auto& [name, bytes] : want)
      EXPECT_TRUE(got.at(name) == bytes) << league.filename() << " " << name << " differs";
  }
  EXPECT_NE(want.at("team1.dat"), before.at("team1.dat")) << "the week was entered";

  const PlayerRecord mahomes = test::ReadPlayerRecord(data[older], 1, 1);
  EXPECT_EQ(mahomes.lastWeek.passAttempts, 35) << "week 7, not week 6";
  EXPECT_EQ(mahomes.lastWeek.sacks, 0.0f) << "sacks taken are no sacks made";
  EXPECT_EQ(test::ReadPlayerRecord(data[older], 2, 3).lastWeek.rushYards, 151)
      << "the regular season, not the postseason";
}

// A league that enters season-to-date totals gets the season so far plus the week.
TEST(ImportWeekNflverse, SeasonToDateLeaguesGetTheSeasonSoFarPlusTheWeek) {
  test::TempDir dir;
  // The files hold single weeks while this league enters totals, so the tool adds the two: 100 and
  // 24 carries give 124, 600 and 151 yards give 751, 5 and 2 touchdowns give 7. A plain week file
  // in the same mode is taken as the totals themselves.
  FixtureLeague league = NflLeague();
  league.Config([](LeagueConfig& c) { c.statEntryMode = kEnterSeasonTotals; });
  league.Player(2, 3, [](PlayerRecord& p) {
    p.season.rushAttempts = 100;
    p.season.rushYards = 600;
    p.season.touchdowns = 5;
  });
  const fs::path data = league.Write(dir.path() / "lg");
  const auto run = ImportNflverse(dir.path() / "lg", {WriteCombinedFile(dir.path())}, {"--apply"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("each player gets his season so far plus the week's figures"),
            std::string::npos);
  const PlayerRecord henry = test::ReadPlayerRecord(data, 2, 3);
  EXPECT_EQ(henry.season.rushAttempts, 124);
  EXPECT_EQ(henry.season.rushYards, 751);
  EXPECT_EQ(henry.season.touchdowns, 7);
  EXPECT_EQ(henry.lastWeek.rushYards, 151);
}

// A player who matches two rows of a file (two men of one name on one club) stops the week,
// and so does a week the files do not hold; the same week again is refused once entered.
TEST(ImportWeekNflverse, RefusalsWriteNothing) {
  test::TempDir dir;
  const fs::path lg = dir.path() / "lg";
  const fs::path data = NflLeague().Write(lg);
  const auto before = DataFiles(data);

  // A second man of the same name on the same club in the same week. The player id differs, but
  // the roster holds no ids, so nothing can decide between the rows.
  const fs::path twice = WriteCombinedFile(dir.path(), {{"00-0099009",
                                                         "Derrick Henry",
                                                         "RB",
                                                         "BAL",
                                                         kNflSeason,
                                                         kNflWeek,
                                                         "REG",
                                                         {{"carries", "1"}}}});
  const auto run = ImportNflverse(lg, {twice}, {"--apply"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Derrick Henry, Baltimore Ravens: 2 rows of the week "
                         "(stats_player_week_2024.csv line "),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.err, "gridvane-tool: refused: nothing was written.\n") << run.out;
  EXPECT_EQ(DataFiles(data), before);

  // The combined file is written again without the extra row, so the season is the only thing
  // wrong. The refusal comes without --apply too.
  const auto none = ImportNflverse(lg, {WriteCombinedFile(dir.path())}, {"--season", "2023"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err,
            "gridvane-tool: refused: the files hold no row of week 7 of 2023 (regular season); "
            "nothing was written.\n");

  ASSERT_EQ(ImportNflverse(lg, WriteOlderFiles(dir.path()), {"--apply"}).status, 0);
  const auto after = DataFiles(data);
  // The same week once more, from the same files or from the combined one.
  const auto again = ImportNflverse(lg, WriteOlderFiles(dir.path()), {"--apply"});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("was entered already"), std::string::npos) << again.err;
  // This file has other bytes, another name and renamed columns, yet it is refused. The week is
  // therefore recognised by what its rows say and not by the file they came in.
  const auto combined = ImportNflverse(lg, {WriteCombinedFile(dir.path())}, {"--apply"});
  EXPECT_EQ(combined.status, 1);
  EXPECT_NE(combined.err.find("was entered already"), std::string::npos) << combined.err;
  EXPECT_NE(combined.err.find("player_stats_2024.csv, player_stats_def_2024.csv, "
                              "player_stats_kicking_2024.csv (week 7 of 2024)"),
            std::string::npos)
      << combined.err;
  EXPECT_EQ(DataFiles(data), after);
  // The week 6 row of the combined file is another week, which may follow.
  const auto nextWeek =
      test::RunToolWith({"import-week", lg.string(), WriteCombinedFile(dir.path()).string(),
                         "--nflverse", "--week", "6"});
  EXPECT_EQ(nextWeek.status, 0) << nextWeek.out;

  // Status 2 marks a wrong command line, apart from the 1 of a refused week: --nflverse without a
  // week, a week without --nflverse, and two files without --nflverse. The test creates no a.csv,
  // so these are turned down for the arguments and not for the contents.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"import-week", lg.string(), "a.csv", "--nflverse"},
        {"import-week", lg.string(), "a.csv", "--week", "3"},
        {"import-week", lg.string(), "a.csv", "b.csv"}}) {
    const auto usage = test::RunToolWith(args);
    EXPECT_EQ(usage.status, 2) << usage.err;
  }
}

// The demo on today's clubs: its sample week in the combined layout matches the demo's players
// and leaves out the rows of no roster, of the week before and of the postseason.
TEST(ImportWeekNflverse, TheNflDemoAndItsSampleWeek) {
  test::TempDir dir;
  const fs::path lg = dir.path() / "nfl";
  const auto setup =
      test::RunSetupWith({"--demo", "--real-teams", "nfl", "--season", "2026", lg.string()});
  ASSERT_EQ(setup.status, 0) << setup.err;
  EXPECT_EQ(fs::file_size(lg / "talent.dat"), 33u * 30);
  EXPECT_FALSE(fs::exists(lg / "week-sample.csv"));
  const fs::path sample = lg / "stats_player_week_sample.csv";
  ASSERT_TRUE(fs::exists(sample));
  // The expected header is joined from the shared list of columns, and the CR is added because
  // splitting at LF leaves it on the line.
  EXPECT_EQ(Split(Slurp(sample), '\n')[0], [] {
    std::string header;
    for (const auto& c : test::NflverseSampleHeader(NflverseSampleLayout::kCombined))
      header += (header.empty() ? "" : ",") + c;
    return header + "\r";
  }()) << "the published columns in their order";

  const auto preview = test::RunToolWith(
      {"import-week", lg.string(), sample.string(), "--nflverse", "--week", "7"}, "10-20-2026");
  EXPECT_EQ(preview.status, 0) << preview.out;
  // 180 rows less the one of the week before and the one of the postseason leave 178, and 154
  // matched plus 24 on no roster make up that number.
  EXPECT_NE(preview.out.find("180 rows, 178 of them of week 7 of the regular season; 154 of "
                             "these matched the league's players, the other 24 (players on no "
                             "roster) are left out."),
            std::string::npos)
      << preview.out;
  const auto apply = test::RunToolWith(
      {"import-week", lg.string(), sample.string(), "--nflverse", "--week", "7", "--apply"},
      "10-20-2026");
  EXPECT_EQ(apply.status, 0) << apply.out;
  EXPECT_EQ(test::RunToolWith({"check", lg.string()}).out, "");

  // Only the preset goes with --demo.
  std::ofstream(dir.path() / "teams.txt") << "Mesa, Rams\n";
  const auto file =
      test::RunSetupWith({"--demo", "--real-teams", (dir.path() / "teams.txt").string(),
                          (dir.path() / "other").string()});
  EXPECT_EQ(file.status, 2);
  EXPECT_NE(file.err.find("--real-teams nfl go with --demo"), std::string::npos) << file.err;
}

// gridvane-tool(1) lists every column the reader takes.
TEST(NflverseCsv, TheManualNamesEveryColumnRead) {
  const std::string manual = Slurp(fs::path(GV_SOURCE_DIR) / "man" / "gridvane-tool.1");
  const auto from = manual.find(".SH NFLVERSE FILES");
  ASSERT_NE(from, std::string::npos);
  // The search for the next heading starts one character on, so as not to find this one again. If
  // the section is the last, find returns npos and the length is huge, which substr cuts to the
  // end of the text.
  const std::string section = manual.substr(from, manual.find(".SH ", from + 1) - from);
  for (const NflverseColumn& c : NflverseColumns()) {
    std::string escaped;
    // The manual's source writes a hyphen as a backslash and a hyphen, so a column name with one
    // must be escaped the same way to be found.
    for (char ch : c.column) escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
    EXPECT_NE(section.find(escaped), std::string::npos) << c.column;
  }
}

// The reader: columns in any order, unknown ones ignored, quotes, empty fields, NA, CRLF and a
// byte-order mark; a header or a line it cannot read names its file and line.
TEST(NflverseCsv, ReadsWhatTheFilesHoldAndNamesWhatItCannot) {
  const std::string text =
      "\xEF\xBB\xBFweek,team,\"player_display_name\",unheard_of,receiving_tds,rushing_tds,"
      "season_type,def_sacks,season\r\n"
      "7,KC,\"Mahomes, Patrick\",x,,1,REG,NA,2024\r\n"
      "\r\n"
      "7,SF,\"Fred \"\"The Hammer\"\" Warner\",,2,NA,REG,0.5,2024\r\n"
      "7,SF,Someone Else,,1,1,POST,,2024\r\n"
      "8,SF,Someone Else,,1,1,REG,,2024\r\n";
  // The filter asks for week 7 of any season. All four player rows count towards rows, but the
  // postseason row and the one of week 8 are kept out of week.
  const NflverseFile f = ParseNflverseCsv(text, "w.csv", {7, std::nullopt});
  EXPECT_EQ(f.layout, NflverseLayout::kDefense);
  EXPECT_EQ(f.rows, 4);
  ASSERT_EQ(f.week.size(), 2u);
  EXPECT_EQ(f.week[0].name, "Mahomes, Patrick");
  EXPECT_EQ(f.week[0].lineNumber, 2);
  // The values are indexed like the entries of the statistics screens, 10 for touchdowns and 13
  // for sacks. Here the blank receiving cell adds nothing to the one rushing touchdown.
  EXPECT_EQ(f.week[0].values[10], 1.0);
  // "NA" gives no value at all, which is kept apart from a zero.
  EXPECT_FALSE(f.week[0].values[13]);
  EXPECT_EQ(f.week[1].name, "Fred \"The Hammer\" Warner");
  EXPECT_EQ(f.week[1].lineNumber, 4);
  EXPECT_EQ(f.week[1].values[10], 2.0);
  EXPECT_EQ(f.week[1].values[13], 0.5);
  EXPECT_EQ(f.week[1].season, 2024);

  // The first header lacks the team, without which a row can't be matched to a player. The third
  // has no data rows, so the doubled column must be found from the header alone.
  const std::pair<std::string, std::string> refused[] = {
      {"player_display_name,week,completions\nA,7,1\n",
       "w.csv line 1: not an nflverse weekly player statistics header"},
      {"player_display_name,team,week,carries\nA,KC,7,1,2\n",
       "w.csv line 2: 5 fields, more than the 4 columns of the header"},
      {"player_display_name,team,team,week,carries\n", "the column team is named twice"},
      {"", "w.csv: the file has no header row"},
  };
  for (const auto& [csv, said] : refused) {
    SCOPED_TRACE(csv);
    try {
      ParseNflverseCsv(csv, "w.csv", {7, std::nullopt});
      // Reached only when the text was read without an exception. Any exception other than
      // WeekCsvError would leave the loop and fail the test.
      ADD_FAILURE() << "read";
    } catch (const WeekCsvError& e) {
      EXPECT_NE(std::string(e.what()).find(said), std::string::npos) << e.what();
    }
  }
}

// A file is outside input: mangled anyhow, it is read or refused, never a crash (the ASan build
// runs this too).
TEST(NflverseCsv, MangledFilesAreReadOrRefused) {
  test::TempDir dir;
  const std::string good = Slurp(WriteCombinedFile(dir.path()));
  const std::vector<NflverseCandidate> players = {
      {"Patrick Mahomes", "Kansas City", "Chiefs"},
      {"Clyde Edwards-Helair", "Kansas City", "Chiefs"}};
  std::mt19937 random(25);
  const std::string noise = "\",\r\n\0\xEF\xBB\xBF\xFF\xC3NA 1e999-.";
  for (int round = 0; round < 300; ++round) {
    // The remainder is taken by size + 1, so the cut may fall anywhere from an empty text to the
    // whole file.
    std::string text = good.substr(0, random() % (good.size() + 1));
    // Up to 39 bytes are overwritten in place. The check for an empty text also keeps the
    // remainder below from dividing by zero.
    for (int k = static_cast<int>(random() % 40); k > 0 && !text.empty(); --k)
      text[random() % text.size()] = noise[random() % noise.size()];
    try {
      const NflverseWanted wanted{kNflWeek, std::nullopt};
      std::vector<NflverseFile> files{ParseNflverseCsv(text, "m.csv", wanted)};
      // The text goes through the same steps as a real import, from parsing to the hash and the
      // match with players. The results are not used: it is enough that each step returns or
      // throws WeekCsvError.
      const auto rows = WeekRows(files, wanted);
      NflverseWeekHash(rows, wanted);
      MatchNflverse(rows, players);
    } catch (const WeekCsvError&) {
    }
  }
}

TEST(NflverseMatchName, IgnoresCasePunctuationSuffixesAndMarks) {
  // A hyphen becomes a space, while an apostrophe or a full stop vanishes: "Amon-Ra St." gives
  // "amon ra st" and "D'Andre" gives "dandre". A suffix is dropped only if something stands before
  // it, so "Jr." alone stays "jr" and the key is not empty.
  const std::pair<const char*, const char*> cases[] = {
      {"Patrick Mahomes II", "patrick mahomes"},  {"Amon-Ra St. Brown", "amon ra st brown"},
      {"D'Andre Swift", "dandre swift"},          {"Marvin Harrison Jr.", "marvin harrison"},
      {"Odell Beckham Jr !", "odell beckham"},    {"Puka Nacua *", "puka nacua"},
      {"  JESSIE   BATES  III ", "jessie bates"}, {"Jr.", "jr"},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(NflverseMatchName(name), key) << name;
}

}  // namespace
}  // namespace gv

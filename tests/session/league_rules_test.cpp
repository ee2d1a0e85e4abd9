// SPDX-License-Identifier: MIT
// The one judge of a sound league, walked for both of its users: every rule has a damaged
// league that the league manager's start-up refuses and `gridvane-tool check` reports, the two
// naming the same file and the same fault; and the edges that some screen shows and the layouts
// allow pass both.
#include "session/league_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "session/session.h"
#include "shell/startup.h"
#include "store/roster_file.h"
#include "store/standing_record.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "tool/league_check.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::MakePlayer;

// Reads in binary so that no byte is translated; a file that cannot be opened gives an empty
// string.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces the whole file. The temporary stream is closed at the end of the statement, so the
// bytes are on disk before the caller goes on. Callers may pass bytes read from the same file,
// since the argument is complete before the file is truncated.
void Rewrite(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A league of 4 teams on 9 real teams, sound as written; each case changes it.
FixtureLeague SoundLeague() {
  FixtureLeague league;
  league.Teams(4).RealTeams(9).DataDirectory("DATA").LeagueRecords();
  // Team 1 has places 1 and 2 filled and team 2 has place 1; the cases that edit a player use one
  // of these three.
  league.Player(1, 1, MakePlayer("Joe Montana", 1, 3))
      .Player(1, 2, MakePlayer("Roger Craig", 2, 3))
      .Player(2, 1, MakePlayer("Dan Marino", 1, 5));
  league.TextFile("transact.dat", {"   *** TRANSACTIONS ***", "Joe Montana signed by Team 1"});
  return league;
}

using Edit = std::function<void(FixtureLeague&)>;
using Damage = std::function<void(const fs::path& start, const fs::path& data)>;

// What both users said about one league. A sound league gives started true and an empty check; a
// refused one gives a console line and at least one line in check.
struct Verdict {
  bool started = false;
  std::string console;  // the line start-up ended with
  std::vector<std::string> check;
};

// Builds one league and has both users judge it. edit changes the league before it is written, for
// faults that a record can express; damage then changes the files on disk, for cut, replaced or
// linked ones. damage gets the start directory and the data directory, since the league's files
// are spread over both.
Verdict Judge(const Edit& edit, const Damage& damage) {
  test::TempDir dir;
  FixtureLeague league = SoundLeague();
  edit(league);
  const fs::path data = league.Write(dir.path());
  damage(dir.path(), data);
  Verdict verdict;
  // The check runs before start-up, so it reads the files just as edit and damage left them.
  verdict.check = CheckLeague(dir.path());
  ScriptedTerminal terminal;
  FakeClock clock("09-01-1991");
  Session s(terminal, clock);
  test::Enter(s.files, dir.path());
  terminal.PushKeys({' ', ' '});  // the title, the refusal
  // A refusal arrives as ProgramExit, whose message is kept for comparison. An exception of
  // another type is not caught here and fails the test, so a crash cannot pass for a refusal.
  try {
    StartUp(s);
    verdict.started = true;
  } catch (const ProgramExit& e) {
    verdict.console = e.consoleMessage;
  }
  return verdict;
}

// The two do-nothing halves let a case fill only the side it needs: kAsWritten for damage on disk
// alone, kIntact for an edit alone.
const Edit kAsWritten = [](FixtureLeague&) {};
const Damage kIntact = [](const fs::path&, const fs::path&) {};

// The helpers below wrap an edit of one record as an Edit for the whole league. They capture by
// value because the result is stored in a case table and run later inside Judge, when the
// arguments are gone.
Edit Team(int n, const std::function<void(TeamRecord&)>& edit) {
  return [n, edit](FixtureLeague& l) { l.Team(n, edit); };
}
// Edits the league's own record, which the expected faults place in Mgmt.dat as record 16, apart
// from the teams.
Edit Info(const std::function<void(TeamRecord&)>& edit) {
  return [edit](FixtureLeague& l) { l.LeagueInfo(edit); };
}
Edit Config(const std::function<void(LeagueConfig&)>& edit) {
  return [edit](FixtureLeague& l) { l.Config(edit); };
}
Edit Player(int team, int place, const std::function<void(PlayerRecord&)>& edit) {
  return [team, place, edit](FixtureLeague& l) { l.Player(team, place, edit); };
}

// Each case breaks one rule and states the fault that both users must report. The expected texts
// are built with the same CheckFaultLine and StartUpFaultText for every case, so a case lists only
// the fault's parts.
TEST(LeagueRules, StartUpAndCheckGiveOneVerdictForEveryRule) {
  struct Case {
    const char* what;
    Edit edit;
    Damage damage;
    LeagueFault fault;  // rule, file, (path), record, field, value, should
  };
  // These limits are shared by several cases, so a change to a rule's wording is made here once.
  // money allows negative amounts, while fee starts at 0.
  const std::string money = "an amount of money from -1000000000 to 1000000000";
  const std::string fee = "an amount of money from 0 to 1000000000";
  const std::string due = money + ", e.g. \" 25.5\"";
  const std::string marker =
      "a resume marker: \"00 00 00\", or \"03 nn 00\" for an update held before real team nn (1 "
      "to 28)";
  // A case must cause exactly one fault, because the loop asks for a single line from the check.
  // The record in the fault is where the fault shows, which need not be the one edited: naming
  // team 1 "open" is reported at record 2, the first team found after the end of the list.
  const Case cases[] = {
      {"a missing roster file",
       [](FixtureLeague& l) { l.Without("team3.dat"); },
       kIntact,
       {"missing", "team3.dat", {}, 0, "", "missing from ", ""}},
      {"Mgmt.dat cut short",
       kAsWritten,
       [](auto&, auto& d) { Rewrite(d / "Mgmt.dat", Bytes(d / "Mgmt.dat").substr(0, 16 * 84)); },
       {"layout", "Mgmt.dat", {}, 0, "", "1344 bytes", "at least 1428 (17 records of 84 bytes)"}},
      {"a roster file linked out of the league",
       kAsWritten,
       [](auto& st, auto& d) {
         // The real file moves next to the temporary start directory, under a name made from that
         // directory's own, so that runs do not collide. The link left in its place then leads out
         // of the league although the content is unchanged.
         fs::rename(d / "team2.dat", st.parent_path() / (st.filename().string() + "-team2"));
         fs::create_symlink(st.parent_path() / (st.filename().string() + "-team2"),
                            d / "team2.dat");
       },
       {"link", "team2.dat", {}, 0, "", "is a link to", ""}},
      {"league type 99",
       Config([](LeagueConfig& c) { c.leagueType = 99; }),
       kIntact,
       {"config",
        "gvn.cfg",
        {},
        1,
        "leagueType",
        "99",
        "1 (draft), 2 (draft with fee) or 3 (auction)"}},
      {"a trade fee of 1e30",
       Config([](LeagueConfig& c) { c.tradeFee = 1e30f; }),
       kIntact,
       {"config", "gvn.cfg", {}, 1, "tradeFee", "1E+30", fee}},
      {"a weekly payoff below 0",
       Config([](LeagueConfig& c) { c.weeklyPay2 = -5; }),
       kIntact,
       {"config", "gvn.cfg", {}, 1, "weeklyPay2", "-5", fee}},
      {"control bytes in a real team",
       [](FixtureLeague& l) { l.RealTeam(2, "City\x1b", "Nick"); },
       kIntact,
       {"real teams", "talent.dat", {}, 2, "city", "\"City\\x1B\"", "printable text"}},
      {"a rating term of 1e30",
       kAsWritten,
       [](auto& st, auto&) {
         // The table lies in the start directory, not in the data directory. Offset 8 comes after
         // two 4-byte values, so the fault is expected at record 3.
         std::string b = Bytes(st / "qbag.dta");
         const float term = 1e30f;
         std::memcpy(b.data() + 8, &term, 4);  // the host is little-endian
         Rewrite(st / "qbag.dta", b);
       },
       {"rating table", "qbag.dta", {}, 3, "yardsTerm", "1E+30", "0 to 2.375"}},
      {"Mgmt.dat record 1 named \"open\"",
       Team(1, [](TeamRecord& t) { t.teamName = "open"; }),
       kIntact,
       {"team list",
        "Mgmt.dat",
        {},
        2,
        "teamName",
        "\"Team 2\"",
        "\"open\": the teams end at the open record 1"}},
      {"control bytes in a team name",
       Team(3, [](TeamRecord& t) { t.teamName = "Team\a3"; }),
       kIntact,
       {"teams", "Mgmt.dat", {}, 3, "teamName", "\"Team\\x073\"", "printable text"}},
      {"money of 1e300",
       Team(2, [](TeamRecord& t) { t.expenditures = 1e300; }),
       kIntact,
       {"teams", "Mgmt.dat", {}, 2, "expenditures", "1D+300", money}},
      {"an amount due of \"1E+300\"",
       Team(2, [](TeamRecord& t) { t.amountDue = "1E+300"; }),
       kIntact,
       {"teams", "Mgmt.dat", {}, 2, "amountDue", "\"1E+300\"", due}},
      {"an amount due of \"12x\"",
       Team(4, [](TeamRecord& t) { t.amountDue = "12x"; }),
       kIntact,
       {"teams", "Mgmt.dat", {}, 4, "amountDue", "\"12x\"", due}},
      {"weekly winnings of 1e30",
       Team(1, [](TeamRecord& t) { t.weeklyWinnings = 1e30f; }),
       kIntact,
       {"teams", "Mgmt.dat", {}, 1, "weeklyWinnings", "1E+30", money}},
      {"a prize fund of -1e12",
       Info([](TeamRecord& t) { t.expenditures = -1e12; }),
       kIntact,
       {"league record", "Mgmt.dat", {}, 16, "expenditures", "-1000000000000", money}},
      {"a resume marker \"03 99 00\"",
       Info([](TeamRecord& t) { t.amountDue = "03 99 00"; }),
       kIntact,
       {"league record", "Mgmt.dat", {}, 16, "amountDue", "\"03 99 00\"", marker}},
      {"a held draft 9 picks into a round of 4 teams",
       Info([](TeamRecord& t) {
         // standingPlace 1 marks a draft as held, and amountDue is then judged as the draft's
         // position instead of a resume marker. " 2  9 02" reads as round 2 with 9 picks made, and
         // a round of 4 teams allows at most 4.
         t.standingPlace = 1;
         t.amountDue = " 2  9 02";
       }),
       kIntact,
       {"league record",
        "Mgmt.dat",
        {},
        16,
        "amountDue",
        "\" 2  9 02\"",
        "the held draft's position: round, picks made (0 to 4) and 01 or 02, e.g. \" 3  2 02\""}},
      {"a position of 99",
       Player(1, 2, [](PlayerRecord& p) { p.position = 99; }),
       kIntact,
       {"rosters", "team1.dat", {}, 2, "position", "99", "a lineup position code from 0 to 14"}},
      {"a real team of 29",
       Player(2, 1, [](PlayerRecord& p) { p.realTeam = 29; }),
       kIntact,
       {"rosters",
        "team2.dat",
        {},
        1,
        "realTeam",
        "29",
        "a real team of talent.dat in use (1 to 9)"}},
      {"a salary of 1e38",
       Player(1, 1, [](PlayerRecord& p) { p.salary = 1e38f; }),
       kIntact,
       {"rosters", "team1.dat", {}, 1, "salary", "1E+38", fee}},
      {"a contract year of -32768",
       Player(1, 2, [](PlayerRecord& p) { p.contractExpires = -32768; }),
       kIntact,
       {"rosters", "team1.dat", {}, 2, "contractExpires", "-32768", "a season year up to 9999"}},
      {"control bytes in a player name",
       Player(2, 1, [](PlayerRecord& p) { p.name = "Dan\fMarino"; }),
       kIntact,
       {"rosters", "team2.dat", {}, 1, "name", "\"Dan\\x0CMarino\"", "printable text"}},
      {"a league record of 3e38",
       [](FixtureLeague& l) { l.LeagueRecordHeld(2, 3e38f, "Team 1", "09-08-1991"); },
       kIntact,
       {"league records",
        "lgrecord.dat",
        {},
        2,
        "value",
        "3E+38",
        "a single game's record from 0 to 1000000"}},
      {"a held draft's order naming team 7",
       [](FixtureLeague& l) {
         // The order is judged only while a draft is held; without this line the unknown team
         // would pass, as a case in the next test shows.
         l.LeagueInfo([](TeamRecord& t) { t.standingPlace = 1; });
         std::vector<std::uint8_t> order;
         // The records are joined in draft order, so team 7, being second, is reported at record
         // 2. It is out of range because the league has teams 1 to 4.
         for (int team : {1, 7, 3, 4}) {
           const auto r = StandingRecord{team, 0}.Encode();
           order.insert(order.end(), r.begin(), r.end());
         }
         l.File("standing.dat", order);
       },
       kIntact,
       {"draft order", "standing.dat", {}, 2, "team", "7", "a team from 1 to 4"}},
      {"a control byte in the transaction log",
       [](FixtureLeague& l) {
         l.TextFile("transact.dat", {"heading", "Joe\x1b[2J signed"});
       },
       kIntact,
       {"transaction log",
        "transact.dat",
        {},
        0,
        "",
        "line 2 \"Joe\\x1B[2J signed\"",
        "printable text"}},
  };
  // Gathers the rules that have a case, for the comparison with LeagueRules() at the end. It is a
  // set because several cases share a rule.
  std::set<std::string> walked;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    walked.insert(c.fault.rule);
    const Verdict v = Judge(c.edit, c.damage);
    EXPECT_FALSE(v.started) << "start-up took the league";
    // ASSERT rather than EXPECT, since front() below needs a line to exist. A failure here ends
    // the whole test, so later cases are not judged.
    ASSERT_EQ(v.check.size(), 1u) << ::testing::PrintToString(v.check);
    // The same file, the same fault: start-up's line names the file's path and the fault, and
    // check's line is that fault.
    const std::string& line = v.check.front();
    // rfind with position 0 tests for a prefix. A fault of a whole file begins "team3.dat: ", one
    // inside a record begins "gvn.cfg record ".
    EXPECT_EQ(line.rfind(c.fault.file + (c.fault.record == 0 ? ": " : " record "), 0), 0u) << line;
    // The slash before the name makes sure that start-up gives a path ending in exactly this file.
    EXPECT_NE(v.console.find("/" + c.fault.file + ": "), std::string::npos) << v.console;
    // For these two rules the expected value is only the fixed part of the message, "missing from
    // " or "is a link to", so it is searched for instead of comparing the whole line.
    if (c.fault.rule == std::string("missing") || c.fault.rule == std::string("link")) {
      EXPECT_NE(line.find(c.fault.value), std::string::npos) << line;
      EXPECT_NE(v.console.find(c.fault.value), std::string::npos) << v.console;
    } else {
      EXPECT_EQ(line, CheckFaultLine(c.fault));
      // The closing semicolon pins the end of the fault text, so start-up cannot add to it
      // unnoticed.
      EXPECT_NE(v.console.find(c.fault.file + ": " + StartUpFaultText(c.fault) + ";"),
                std::string::npos)
          << v.console;
    }
  }
  // A rule added to LeagueRules() without a case above fails here by name.
  for (const LeagueRule& rule : LeagueRules())
    EXPECT_EQ(walked.count(rule.name), 1u) << "no case for the rule \"" << rule.name << "\"";
}

// What the layouts allow and some screen shows passes both.
TEST(LeagueRules, TheEdgesOfASoundLeaguePassBoth) {
  struct Case {
    const char* what;
    Edit edit;
    Damage damage;
  };
  // The counterpart of the table above: each case sits at or just inside a limit, so a rule made
  // too strict fails here. No fault is listed because none may be reported.
  const Case cases[] = {
      {"talent.dat ending after its last real team", kAsWritten,
       [](auto& st, auto&) {
         // Keeps 9 records of 30 bytes, 270 in all, which is just the nine real teams that
         // SoundLeague puts in use.
         Rewrite(st / "talent.dat", Bytes(st / "talent.dat").substr(0, 9 * 30));
       }},
      {"an open real team between two in use, nobody on it",
       [](FixtureLeague& l) { l.RealTeam(4, "open", ""); }, kIntact},
      {"no stats.cfg", [](FixtureLeague& l) { l.Without("stats.cfg"); }, kIntact},
      {"money at a billion, a prize fund at minus a billion",
       [](FixtureLeague& l) {
         // A billion is the upper limit itself and must be accepted, so the range includes its
         // ends.
         l.Team(1, [](TeamRecord& t) {
           t.expenditures = 1e9;
           t.amountDue = "99999999";
         });
         // The lower end of the same range; the test above has -1e12 refused in this field.
         l.LeagueInfo([](TeamRecord& t) { t.expenditures = -1e9; });
       },
       kIntact},
      {"an update held before real team 9", Info([](TeamRecord& t) { t.amountDue = "03 09 00"; }),
       kIntact},
      {"a draft held in round 3 after two picks", Info([](TeamRecord& t) {
         // Round 3 with 2 picks made is within the 0 to 4 that four teams allow. It has the same
         // form as the refused " 2  9 02", so only the number of picks decides.
         t.standingPlace = 1;
         t.amountDue = " 3  2 02";
       }),
       kIntact},
      {"a draft held before its first pick", Info([](TeamRecord& t) { t.standingPlace = 1; }),
       kIntact},
      {"an order naming a team since deleted, no draft held",
       [](FixtureLeague& l) {
         // Team 9 does not exist among four teams, yet this passes because standingPlace is not
         // set to 1 and so no draft is held. Together with the refused order above it fixes when
         // standing.dat is judged.
         const auto r = StandingRecord{9, 0}.Encode();
         l.File("standing.dat", std::vector<std::uint8_t>(r.begin(), r.end()));
       },
       kIntact},
      {"a blank amount due", Team(2, [](TeamRecord& t) { t.amountDue = "        "; }), kIntact},
      {"cp437 letters in names",
       Player(1, 1, [](PlayerRecord& p) { p.name = "Jos\x82 M\x94ntana"; }), kIntact},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both users must accept the league. With EXPECT a failing case does not stop the rest, and
    // the refusal or the check's lines are printed to show which rule objected.
    const Verdict v = Judge(c.edit, c.damage);
    EXPECT_TRUE(v.started) << v.console;
    EXPECT_TRUE(v.check.empty()) << ::testing::PrintToString(v.check);
  }
}

}  // namespace
}  // namespace gv

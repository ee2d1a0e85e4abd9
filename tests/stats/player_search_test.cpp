// SPDX-License-Identifier: MIT
#include "stats/player_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "shell/startup.h"
#include "store/leader_flags.h"
#include "store/player_record.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/league_session.h"
#include "support/recording_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::MakePlayer;
using test::ScreenRow;

// Marks a recorded screen as one showing a match.
constexpr char kContinue[] = "Continue Search?";

// Players are added to league_ first, then Load writes it, the keys are queued and Run plays them.
// The tests read the result from PlayerFound, the session and the recorded screens.
class PlayerSearchTest : public ::testing::Test {
 protected:
  PlayerSearchTest() {
    league_.Teams(3).Config([](LeagueConfig& c) { c.rosterSize = 4; });
  }

  void Load() {
    data_ = league_.Write(dir_.path());
    test::Enter(s_.files, data_);
    test::LoadLeague(s_, league_);
  }

  void Search(const std::string& text) {
    term_.PushText(text);
    term_.PushKey(key::kEnter);
  }
  // "Continue Search?" starts on NO: Enter stops at the player, Left then Enter goes on.
  void Answer(bool goOn) {
    // The flush point comes first because the question discards keys typed ahead; the answer has
    // to arrive after that.
    term_.PushFlushPoint();
    if (goOn) term_.PushKey(key::kLeft);
    term_.PushKey(key::kEnter);
  }

  PlayerFound Run(const std::string& prompt = "SEARCH FOR: ") {
    const PlayerFound found = PlayerSearch(s_, prompt);
    EXPECT_EQ(term_.PendingKeys(), 0u) << "keys left over";
    return found;
  }

  // "name / team" of every match shown, in order: the screen at the first key of each question,
  // while the answer is still framed on NO (the frame's corner at row 19, column 40).
  std::vector<std::string> MatchesShown() const {
    // Going on takes two keys, so one match leaves two recorded screens. Only the first still has
    // the frame on NO, which keeps each match from being listed twice.
    std::vector<std::string> shown;
    for (const std::string& screen : term_.screensAtKeys) {
      if (screen.find(kContinue) == std::string::npos) continue;
      // 201 is the double-line top left corner of code page 437. The cast is needed because a
      // signed char would hold it as a negative number.
      if (static_cast<unsigned char>(ScreenRow(screen, 19)[39]) != 201) continue;
      shown.push_back(Trim(ScreenRow(screen, 9).substr(13, 50)) + " / " +
                      Trim(ScreenRow(screen, 10).substr(27, 30)));
    }
    return shown;
  }

  test::TempDir dir_;
  FixtureLeague league_;
  test::RecordingTerminal term_;
  FakeClock clock_;
  // Built from term_ and clock_, so it must be declared after them.
  Session s_{term_, clock_};
  fs::path data_;
};

TEST_F(PlayerSearchTest, ShowsEveryMatchInCapitalsInTeamThenPlaceOrder) {
  // Added out of order on purpose of the check: the expected list is sorted by team and then
  // place, not by the order of these calls.
  league_.Player(2, 3, MakePlayer("SMITH", 1, 4))
      .Player(1, 4, MakePlayer("Joe Smithers", 7, 2))
      .Player(1, 1, MakePlayer("Emmitt Smith", 2, 3))
      .Player(3, 2, MakePlayer("Jones", 3, 3));
  Load();
  Search("smi");
  for (int i = 0; i < 3; ++i) Answer(true);
  // Closes the message shown when the search runs out of places. It says "not found" even after
  // matches, if none was chosen.
  term_.PushKey(' ');

  const PlayerFound found = Run();
  EXPECT_EQ(found.place, 0);
  EXPECT_EQ(found.team, 0);
  EXPECT_EQ(MatchesShown(), (std::vector<std::string>{"Emmitt Smith / Team 1",
                                                      "Joe Smithers / Team 1", "SMITH / Team 2"}));
  const std::string last = term_.screensAtKeys.back();
  // The 13 letters centred in 54 cells leave 20 blanks before them; the 31 letters of the next row
  // leave 11.
  EXPECT_EQ(ScreenRow(last, 9).substr(13, 54),
            PadRight(std::string(20, ' ') + "SMI not found", 54));
  EXPECT_EQ(Trim(ScreenRow(last, 10).substr(13, 54)), "PRESS ANY KEY TO RETURN TO MENU");
  EXPECT_EQ(ScreenRow(last, 10).substr(13, 12), std::string(11, ' ') + "P");
}

// Letters beyond ASCII are capitalised and compared by the pairs of code page 437: "NÚÑEZ" typed
// (Ú, a capital the code page lacks, arrives as ú) finds Núñez.
TEST_F(PlayerSearchTest, LettersOfTheCodePageMatchInEitherCase) {
  // The literals are split because a hex escape takes in every hex digit that follows: "\xA4ez"
  // would read the e as part of the number.
  league_.Player(2, 1,
                 MakePlayer("Jos\x82 N\xA3\xA4"
                            "ez",
                            1, 4));  // José Núñez
  Load();
  // A3 is ú, A5 is Ñ and A4 is ñ, so the typed Ñ has to match the stored ñ through the capital
  // pairs.
  Search(
      "N\xA3\xA5"
      "EZ");
  term_.PushFlushPoint();
  term_.PushKey(key::kEnter);  // stop at him
  const PlayerFound found = Run();
  EXPECT_EQ(found.team, 2);
  EXPECT_EQ(found.place, 1);
  EXPECT_EQ(MatchesShown(), std::vector<std::string>{"Jos\x82 N\xA3\xA4"
                                                     "ez / Team 2"});
}

TEST_F(PlayerSearchTest, StopsAtTheChosenPlayerAndLeavesHisRosterOpen) {
  league_.Player(1, 2, MakePlayer("Ed Smith", 1, 4))
      .Player(2, 3,
              [](PlayerRecord& p) {
                p = MakePlayer("Bo Smith", 12, 5);
                p.contractExpires = 1993;
                p.acquired = "the 1991 draft, round 3, after a trade with Miami";
              })
      .Player(3, 1, MakePlayer("Al Smith", 1, 4));
  Load();
  // The search opens other teams' rosters as it goes, yet this selection must still be 1
  // afterwards.
  s_.selectedTeam = 1;
  // The blanks around the word must be dropped, or it would not match "Ed Smith", which has none
  // after it.
  Search("  smith ");
  Answer(true);
  Answer(false);

  const PlayerFound found = Run();
  EXPECT_EQ(found.place, 3);
  EXPECT_EQ(found.team, 2);
  EXPECT_EQ(s_.selectedTeam, 1);
  // The roster left open is that of the team where the search stopped; team 3, with another Smith,
  // is not reached.
  EXPECT_EQ(s_.rosterFileTeam, 2);
  ASSERT_TRUE(s_.rosterFile && s_.rosterFile->IsOpen());
  EXPECT_EQ(MatchesShown(), (std::vector<std::string>{"Ed Smith / Team 1", "Bo Smith / Team 2"}));

  const std::string chosen = term_.screensAtKeys.back();
  EXPECT_EQ(ScreenRow(chosen, 7).substr(13, 22), "PLAYER TO SEARCH FOR: ");
  EXPECT_EQ(ScreenRow(chosen, 8).substr(11, 57), "\xC7" + std::string(55, '\xC4') + "\xB6");
  EXPECT_EQ(Trim(ScreenRow(chosen, 11).substr(13, 50)), "Position: " + s_.positionNames[12]);
  EXPECT_EQ(Trim(ScreenRow(chosen, 12).substr(13, 50)), "Signed Through:  1993");
  // The text breaks between words: this row has 50 characters, and " with" would make 55, more
  // than the 53 cells read here.
  EXPECT_EQ(Trim(ScreenRow(chosen, 13).substr(13, 53)),
            "Acquired in the 1991 draft, round 3, after a trade");
  EXPECT_EQ(Trim(ScreenRow(chosen, 14).substr(13, 53)), "with Miami");
}

TEST_F(PlayerSearchTest, MatchesOpenPlacesButNeverPlacesBeyondTheRosterSize) {
  league_.Player(1, 5, MakePlayer("Pete Beyond", 1, 4))
      .Player(2, 2, MakePlayer("Ann Pepper", 1, 4));
  Load();
  struct Case {
    std::string text;
    int matches;
  };
  // Both texts match all twelve places: the empty one matches any name, and "pe" is in "open"
  // eleven times and in "Ann Pepper" once. "Pete Beyond" would match too, but he is in place 5 of
  // a roster of 4.
  for (const Case& c : {Case{"", 12}, Case{"pe", 12}}) {
    SCOPED_TRACE("search text '" + c.text + "'");
    // MatchesShown reads every recorded screen, so those of the pass before must go.
    term_.screensAtKeys.clear();
    Search(c.text);
    for (int i = 0; i < c.matches; ++i) Answer(true);
    term_.PushKey(' ');
    Run();
    const std::vector<std::string> shown = MatchesShown();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.matches));
    EXPECT_EQ(shown[0], "open / Team 1");
    // Index 5 is the sixth place searched: four of team 1, then place 2 of team 2.
    EXPECT_EQ(shown[5], "Ann Pepper / Team 2");
    EXPECT_FALSE(term_.EverShowed("Beyond"));
  }
}

TEST_F(PlayerSearchTest, EscReturnsAtOnceWithoutSearching) {
  league_.Player(1, 1, MakePlayer("Ed Smith", 1, 4));
  Load();
  s_.selectedTeam = 1;
  s_.OpenRoster(1);
  term_.PushText("smith");
  term_.PushKey(key::kEsc);

  const PlayerFound found = Run(" EDIT:");
  EXPECT_EQ(found.place, 0);
  // Team 1's roster, opened before the search, is still the current one, so Esc moved to no other
  // team.
  EXPECT_EQ(s_.rosterFileTeam, 1);
  EXPECT_FALSE(term_.EverShowed("Searching"));
  // The screen puts "PLAYER TO " before the prompt, and the prompt's own leading blank makes the
  // second space.
  EXPECT_EQ(ScreenRow(term_.screensAtKeys[0], 7).substr(13, 16), "PLAYER TO  EDIT:");
}

TEST_F(PlayerSearchTest, HelpOfTheSearchFieldAndOfTheQuestion) {
  league_.Player(1, 1, MakePlayer("Ed Smith", 1, 4));
  Load();
  std::vector<int> topics;
  s_.ui.showHelp = [&] { topics.push_back(s_.ui.helpTopic); };
  term_.PushKey(key::kF1);
  Search("ed");
  term_.PushFlushPoint();
  term_.PushKeys({key::kF1, key::kEnter});

  // Asking for help in the field and at the question disturbs neither: "ed" is still searched for
  // and Enter still stops at the player.
  EXPECT_EQ(Run().place, 1);
  EXPECT_EQ(topics, (std::vector<int>{108, 133}));
}

}  // namespace
}  // namespace gv

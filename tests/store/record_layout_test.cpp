// SPDX-License-Identifier: MIT
// Record layouts checked against bytes laid out by hand: offsets, little-endian integers and
// reals, blank padding and cut names.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "platform/errors.h"
#include "store/field_codec.h"
#include "store/help_record.h"
#include "store/league_config.h"
#include "store/league_record.h"
#include "store/player_record.h"
#include "store/real_team_record.h"
#include "store/standing_record.h"
#include "store/team_record.h"

namespace gv {
namespace {

// A record image written byte by byte.
class Image {
 public:
  // Bytes that a test leaves unset stay at `fill`, zero unless given, so a comparison with the
  // whole image also catches stray bytes outside the fields it names.
  explicit Image(std::size_t size, std::uint8_t fill = 0) : bytes_(size, fill) {}
  Image& Hex(std::size_t offset, std::initializer_list<int> values) {
    // at() throws once a list runs past the end, so an image cannot outgrow the record size it was
    // made with.
    for (int v : values) bytes_.at(offset++) = static_cast<std::uint8_t>(v);
    return *this;
  }
  // Text blank-padded to `width`.
  Image& Text(std::size_t offset, std::size_t width, const std::string& text) {
    // Runs to `width` and not to the text's length: longer text is cut, and an empty text blanks
    // the entire field.
    for (std::size_t i = 0; i < width; ++i) {
      bytes_.at(offset + i) = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
    }
    return *this;
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads a field undecoded, padding included, since Decode strips the trailing blanks these tests
// need to see. The caller keeps offset + n within `bytes`.
std::string TextAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t n) {
  return std::string(bytes.begin() + static_cast<long>(offset),
                     bytes.begin() + static_cast<long>(offset + n));
}

// A player image with a value in every field; the statistics differ from set to set.
Image PlayerImage() {
  // The statistic sets lie end to end: 20 to 51 and 52 to 83, at 32 bytes each, then 84 to 113 at
  // 30. Low bytes come first, so FB FF is 0xFFFB, which is -5 as a signed 16-bit number. BENCH and
  // LAST WEEK entries not written here stay zero, and the tests expect that.
  Image img(PlayerRecord::kSize);
  img.Text(0, 20, "John Smith");
  // SEASON
  img.Hex(20, {0x2C, 0x01})               // 1 passes attempted 300
      .Hex(22, {0xB4, 0x00})              // 2 completed 180
      .Hex(24, {0x00, 0x98, 0x12, 0x45})  // 3 passing yards 2345.5 (f32)
      .Hex(28, {0x11, 0x00})              // 4 touchdown passes 17
      .Hex(30, {0x09, 0x00})              // 5 interceptions 9
      .Hex(32, {0x28, 0x00})              // 6 rushing attempts 40
      .Hex(34, {0xFB, 0xFF})              // 7 rushing yards -5
      .Hex(36, {0x03, 0x00})              // 8 receptions 3
      .Hex(38, {0x19, 0x00})              // 9 receiving yards 25
      .Hex(40, {0x02, 0x00})              // 10 touchdowns 2
      .Hex(42, {0x01, 0x00})              // 11 field goals 1
      .Hex(44, {0x04, 0x00})              // 12 extra points 4
      .Hex(46, {0x00, 0x00, 0xC0, 0x3F})  // 13 sacks 1.5 (f32)
      .Hex(50, {0xFF, 0x7F});             // 14 interceptions made 32767
  // BENCH
  img.Hex(52, {0x0A, 0x00})               // 1: 10
      .Hex(56, {0x00, 0x80, 0xC8, 0x42})  // 3: 100.25
      .Hex(78, {0x00, 0x00, 0x00, 0x3F})  // 13: 0.5
      .Hex(82, {0x00, 0x80});             // 14: -32768
  // LAST WEEK: passing yards is an i16, so everything after it sits 2 bytes earlier
  img.Hex(84, {0x1E, 0x00})                // 1: 30
      .Hex(86, {0x14, 0x00})               // 2: 20
      .Hex(88, {0xFA, 0x00})               // 3: 250 (i16)
      .Hex(90, {0x03, 0x00})               // 4: 3
      .Hex(106, {0x02, 0x00})              // 12: 2
      .Hex(108, {0x00, 0x00, 0x70, 0x40})  // 13: 3.75 (f32)
      .Hex(112, {0x01, 0x00});             // 14: 1
  img.Hex(114, {0xC8, 0x07})               // contractExpires 1992
      .Hex(116, {0x01, 0x00})              // contractExtended 1
      .Hex(118, {0x00, 0x00, 0x48, 0x41})  // salary 12.5
      .Hex(122, {0x0E, 0x00})              // position 14
      .Hex(124, {0x1C, 0x00})              // realTeam 28
      .Text(126, 50, "Signed as Free Agent 09-01-1991");
  return img;
}

// Decoding is checked alone against hand-made bytes; a round trip through Encode would hide an
// offset that both directions got wrong in the same way.
TEST(PlayerRecordLayout, DecodesEveryFieldAtItsOffset) {
  PlayerRecord r = PlayerRecord::Decode(PlayerImage().bytes());
  EXPECT_EQ(r.name, "John Smith");
  const double season[] = {300, 180, 2345.5, 17, 9, 40, -5, 3, 25, 2, 1, 4, 1.5, 32767};
  for (int s = 1; s <= kStatCount; ++s) EXPECT_EQ(r.season.Get(s), season[s - 1]) << s;
  const double bench[] = {10, 0, 100.25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, -32768};
  for (int s = 1; s <= kStatCount; ++s) EXPECT_EQ(r.bench.Get(s), bench[s - 1]) << s;
  const double lastWeek[] = {30, 20, 250, 3, 0, 0, 0, 0, 0, 0, 0, 2, 3.75, 1};
  for (int s = 1; s <= kStatCount; ++s) EXPECT_EQ(r.lastWeek.Get(s), lastWeek[s - 1]) << s;
  // The real numbers used are sums of powers of two, such as 2345.5 and 3.75, so exact equality
  // holds and no tolerance is needed.
  EXPECT_EQ(r.season.passYards, 2345.5f);
  EXPECT_EQ(r.lastWeek.sacks, 3.75f);
  EXPECT_EQ(r.contractExpires, 1992);
  EXPECT_EQ(r.contractExtended, 1);
  EXPECT_EQ(r.salary, 12.5f);
  EXPECT_EQ(r.position, 14);
  EXPECT_EQ(r.realTeam, 28);
  EXPECT_EQ(r.acquired, "Signed as Free Agent 09-01-1991");
}

TEST(PlayerRecordLayout, EncodesTheSameBytes) {
  PlayerRecord r;
  r.name = "John Smith";
  const double season[] = {300, 180, 2345.5, 17, 9, 40, -5, 3, 25, 2, 1, 4, 1.5, 32767};
  for (int s = 1; s <= kStatCount; ++s) r.season.Set(s, season[s - 1]);
  r.bench.passAttempts = 10;
  r.bench.passYards = 100.25f;
  r.bench.sacks = 0.5f;
  r.bench.defInterceptions = -32768;
  r.lastWeek.passAttempts = 30;
  r.lastWeek.passCompletions = 20;
  r.lastWeek.passYards = 250;
  r.lastWeek.passTouchdowns = 3;
  r.lastWeek.extraPoints = 2;
  r.lastWeek.sacks = 3.75f;
  r.lastWeek.defInterceptions = 1;
  r.contractExpires = 1992;
  r.contractExtended = 1;
  r.salary = 12.5f;
  r.position = 14;
  r.realTeam = 28;
  r.acquired = "Signed as Free Agent 09-01-1991";
  EXPECT_EQ(r.Encode(), PlayerImage().bytes());
}

// 0.1f is 0x3DCCCCCD, slightly more than 0.1, so a rounding on the way through the record would
// change its bytes.
TEST(PlayerRecordLayout, SinglePrecisionValuesRoundTripExactly) {
  Image img(PlayerRecord::kSize, 0);
  img.Hex(24, {0xCD, 0xCC, 0xCC, 0x3D})  // 0.1f, not exactly 0.1
      .Hex(118, {0xCD, 0xCC, 0xCC, 0x3D});
  PlayerRecord r = PlayerRecord::Decode(img.bytes());
  EXPECT_EQ(r.salary, 0.1f);
  // Get widens the float to double, which keeps its value exactly; the literal 0.1 would compare
  // unequal.
  EXPECT_EQ(r.season.Get(3), static_cast<double>(0.1f));
  // Just the four bytes of each real are compared, because the image's text fields are zero bytes
  // while Encode pads empty texts with blanks.
  std::vector<std::uint8_t> again = r.Encode();
  EXPECT_TRUE(std::equal(again.begin() + 24, again.begin() + 28, img.bytes().begin() + 24));
  EXPECT_TRUE(std::equal(again.begin() + 118, again.begin() + 122, img.bytes().begin() + 118));
}

// Halves go to the even neighbour: 250.5 is stored as 250 but 251.5 as 252, and -3.5 as -4. Plain
// truncation would fail on 251.5, and rounding halves away from zero on 250.5.
TEST(PlayerRecordLayout, LastWeekPassingYardsAreStoredWhole) {
  PlayerRecord r;
  struct Case {
    double value;
    int stored;
  };
  for (Case c : {Case{250.4, 250}, Case{250.5, 250}, Case{251.5, 252}, Case{-3.5, -4}}) {
    r.lastWeek.Set(kStatPassYards, c.value);
    std::vector<std::uint8_t> bytes = r.Encode();
    EXPECT_EQ(field::GetI16(bytes, 88), c.stored) << c.value;
    EXPECT_EQ(PlayerRecord::Decode(bytes).lastWeek.passYards, static_cast<float>(c.stored));
  }
}

TEST(PlayerRecordLayout, NamesArePaddedOrCutToTwentyCharacters) {
  struct Case {
    std::string name;
    std::string stored;
  };
  const Case cases[] = {
      {"Al", "Al" + std::string(18, ' ')},
      {"Exactly Twenty Chars", "Exactly Twenty Chars"},
      {"A Name Longer Than Twenty", "A Name Longer Than T"},
  };
  for (const Case& c : cases) {
    PlayerRecord r;
    r.name = c.name;
    std::vector<std::uint8_t> bytes = r.Encode();
    EXPECT_EQ(TextAt(bytes, 0, 20), c.stored);
    EXPECT_EQ(bytes[20], 0) << "the name must not run into the statistics";
    // The expected name is the stored field without its trailing blanks: in "Al" plus 18 blanks
    // the last other character is at index 1, so two characters remain.
    EXPECT_EQ(PlayerRecord::Decode(bytes).name,
              c.stored.substr(0, c.stored.find_last_not_of(' ') + 1));
  }
}

TEST(PlayerRecordLayout, ZeroBytesInTextReadAsBlanks) {
  Image img(PlayerRecord::kSize, 0);
  img.Hex(0, {'o', 'p', 'e', 'n'});  // the rest of the name is zero bytes
  // Zero bytes after the last character are dropped like padding, and one between characters
  // becomes a blank, so a, 0, b reads as "a b".
  img.Hex(126, {'a', 0, 'b'});
  PlayerRecord r = PlayerRecord::Decode(img.bytes());
  EXPECT_EQ(r.name, "open");
  EXPECT_TRUE(IsOpenPlace(r));
  EXPECT_EQ(r.acquired, "a b");
}

TEST(PlayerRecordLayout, WholeNumbersBeyondSixteenBitsAreRefused) {
  PlayerRecord r;
  // 32768 is one more than a signed 16-bit field holds and would come back as -32768 if it were
  // wrapped.
  r.season.rushYards = 32768;
  try {
    // FAIL is reached only when Encode returns; the expected way out is the exception, whose
    // number must be the overflow error and not just some fatal error.
    r.Encode();
    FAIL() << "an overflowing field must not be stored wrapped";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.number, err::kOverflow);
  }
}

TEST(PlayerRecordOps, OpenPlaceAndActiveStatistics) {
  PlayerRecord r = PlayerRecord::Decode(PlayerImage().bytes());
  EXPECT_FALSE(IsOpenPlace(r));
  // The active figure is the season's less the bench's: 300 - 10 = 290, 2345.5 - 100.25 = 2245.25
  // and 1.5 - 0.5 = 1. Nothing was benched for statistic 7, so its -5 stays.
  EXPECT_EQ(ActiveStat(r, 1), 290);
  EXPECT_EQ(ActiveStat(r, 3), 2245.25);
  EXPECT_EQ(ActiveStat(r, 13), 1.0);
  EXPECT_EQ(ActiveStat(r, 7), -5);

  PlayerRecord emptied = r;
  EmptyPlayerRecord(emptied);
  EXPECT_TRUE(IsOpenPlace(emptied));
  EXPECT_EQ(emptied.season, r.season) << "emptying leaves the statistics to ZeroPlayerStats";
  // Both calls are needed to reach the open-place bytes: the first sets the name but keeps the
  // statistics, this one clears them.
  ZeroPlayerStats(emptied);
  // The open-place state, byte for byte: "open", blanks, and zeros everywhere else.
  Image open(PlayerRecord::kSize, 0);
  // The empty text turns bytes 126 to 175 into blanks, as Encode pads the field; left at zero the
  // image would not match.
  open.Text(0, 20, "open").Text(126, 50, "");
  EXPECT_EQ(emptied.Encode(), open.bytes());
}

// Statistic 7 is held whole and rounds halves to even, 2.5 to 2 and 3.5 to 4, while 13 is a real
// and keeps its fraction through Set and Add. Numbers run from 1 to 14, so 0 and 15 are the
// nearest ones refused.
TEST(StatSet, WholeStatisticsTakeTheNearestWholeNumber) {
  StatSet s;
  s.Set(7, 2.5);
  EXPECT_EQ(s.rushYards, 2);
  s.Set(7, 3.5);
  EXPECT_EQ(s.rushYards, 4);
  s.Set(13, 0.5);
  EXPECT_EQ(s.sacks, 0.5f);
  s.Add(13, 1.0);
  EXPECT_EQ(s.Get(13), 1.5);
  EXPECT_THROW(s.Get(15), FatalError);
  EXPECT_THROW(s.Set(0, 1), FatalError);
}

TEST(LeagueConfigLayout, EveryFieldAtItsOffset) {
  // The 82 bytes are covered without a gap: a 16-bit number, the path, six reals, four 16-bit
  // numbers, four reals and a last 16-bit number.
  Image img(LeagueConfig::kSize, 0);
  img.Hex(0, {0x03, 0x00})
      .Text(2, 30, "C:\\GVN\\DATA")
      .Hex(32, {0x00, 0x00, 0x7A, 0x44})  // draftFunds 1000
      .Hex(36, {0x00, 0x00, 0xC0, 0x3F})  // extensionRaise 1.5
      .Hex(40, {0x00, 0x00, 0xF0, 0x41})  // rosterSize 30
      .Hex(44, {0x00, 0x00, 0x00, 0x3F})  // tradeFee 0.5
      .Hex(48, {0x00, 0x00, 0x48, 0x41})  // signingFee 12.5
      .Hex(52, {0x00, 0x00, 0x70, 0x40})  // activationFee 3.75
      .Hex(56, {0x03, 0x00})              // contractYears 3
      .Hex(58, {0x07, 0x00})              // reserved58 7
      .Hex(60, {0x01, 0x00})              // defenseUsed 1
      .Hex(62, {0x02, 0x00})              // statEntryMode 2
      .Hex(64, {0x00, 0x80, 0xC8, 0x42})  // weeklyPay1 100.25
      .Hex(68, {0x00, 0x00, 0x75, 0x43})  // weeklyPay2 245
      .Hex(72, {0x00, 0x00, 0xE8, 0xC0})  // weeklyPay3 -7.25
      .Hex(76, {0x00, 0x00, 0x80, 0x41})  // seasonWeeks 16
      .Hex(80, {0xFF, 0xFF});             // reserved80 -1
  LeagueConfig c = LeagueConfig::Decode(img.bytes());
  EXPECT_EQ(c.leagueType, 3);
  EXPECT_EQ(c.dataPath, "C:\\GVN\\DATA");
  EXPECT_EQ(c.draftFunds, 1000.0f);
  EXPECT_EQ(c.extensionRaise, 1.5f);
  EXPECT_EQ(c.rosterSize, 30.0f);
  EXPECT_EQ(c.tradeFee, 0.5f);
  EXPECT_EQ(c.signingFee, 12.5f);
  EXPECT_EQ(c.activationFee, 3.75f);
  EXPECT_EQ(c.contractYears, 3);
  EXPECT_EQ(c.reserved58, 7);
  EXPECT_EQ(c.defenseUsed, 1);
  EXPECT_EQ(c.statEntryMode, 2);
  EXPECT_EQ(c.weeklyPay1, 100.25f);
  EXPECT_EQ(c.weeklyPay2, 245.0f);
  EXPECT_EQ(c.weeklyPay3, -7.25f);
  EXPECT_EQ(c.seasonWeeks, 16.0f);
  EXPECT_EQ(c.reserved80, -1);
  // Encoding the decoded record has to return the same bytes, so a value in reserved58 or
  // reserved80 survives a load and save.
  EXPECT_EQ(c.Encode(), img.bytes());
}

TEST(LeagueConfigLayout, DataPathIsCutAtThirtyCharacters) {
  LeagueConfig c;
  c.dataPath = "C:\\A\\VERY\\LONG\\PATH\\THAT\\DOES\\NOT\\FIT";
  std::vector<std::uint8_t> bytes = c.Encode();
  EXPECT_EQ(TextAt(bytes, 2, 30), c.dataPath.substr(0, 30));
  // The next field, draftFunds, starts at byte 32, where a path written too long would leave a
  // character.
  EXPECT_EQ(bytes[32], 0);
}

TEST(LeagueConfig, RosterPlacesAreRoundedAndHeldToThirty) {
  struct Case {
    float size;
    int places;
  };
  // 19.6 gives 20 and 12.5 gives 12, halves going to even; 45 is held to 30 and -3 to 0.
  for (Case c :
       {Case{20, 20}, Case{19.6f, 20}, Case{12.5f, 12}, Case{45, 30}, Case{0, 0}, Case{-3, 0}}) {
    LeagueConfig config;
    config.rosterSize = c.size;
    EXPECT_EQ(RosterPlaceCount(config), c.places) << c.size;
  }
}

TEST(TeamRecordLayout, TeamRecordFields) {
  Image img(TeamRecord::kSize, 0);
  img.Text(0, 30, "Bears")
      .Text(30, 30, "Mike Ditka")
      .Hex(60, {0x00, 0x00, 0x00, 0x00, 0x00, 0x4A, 0x93, 0x40})  // expenditures 1234.5 (f64)
      .Hex(68, {0x00, 0x00, 0x40, 0x40})                          // standingPlace 3
      .Text(72, 8, " 12.5")
      .Hex(80, {0x00, 0x00, 0x75, 0x43});  // weeklyWinnings 245
  TeamRecord r = TeamRecord::Decode(img.bytes());
  EXPECT_EQ(r.teamName, "Bears");
  EXPECT_EQ(r.ownerName, "Mike Ditka");
  EXPECT_EQ(r.expenditures, 1234.5);
  EXPECT_EQ(r.standingPlace, 3.0f);
  // The blank in front belongs to the text and is kept; just the padding behind it is stripped.
  EXPECT_EQ(r.amountDue, " 12.5");
  EXPECT_EQ(r.weeklyWinnings, 245.0f);
  EXPECT_EQ(r.Encode(), img.bytes());
}

TEST(TeamRecordLayout, LeagueRecordSixteenAndCountersSeventeen) {
  // Record 16: league name, commissioner, prize fund, draft-held flag, resume marker.
  Image sixteen(TeamRecord::kSize, 0);
  sixteen.Text(0, 30, "Gridiron League")
      .Text(30, 30, "Pete Rozelle")
      .Hex(60, {0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x58, 0xC0})  // prize fund -99.75
      .Hex(68, {0x00, 0x00, 0x80, 0x3F})                          // draft held 1.0
      .Text(72, 8, "03 07 00");
  TeamRecord league = TeamRecord::Decode(sixteen.bytes());
  EXPECT_EQ(league.teamName, "Gridiron League");
  EXPECT_EQ(league.ownerName, "Pete Rozelle");
  EXPECT_EQ(league.expenditures, -99.75);
  EXPECT_EQ(league.standingPlace, 1.0f);
  EXPECT_EQ(league.amountDue, "03 07 00");
  EXPECT_EQ(league.Encode(), sixteen.bytes());

  // Record 17: only the count of paid weeks, in standingPlace.
  TeamRecord counters;
  // A new record's texts are empty, so they are stored as blanks and not as zero bytes, as the two
  // text checks below expect.
  counters.standingPlace = 5;
  std::vector<std::uint8_t> bytes = counters.Encode();
  EXPECT_EQ(field::GetF32(bytes, 68), 5.0f);
  EXPECT_EQ(TextAt(bytes, 0, 30), std::string(30, ' '));
  EXPECT_EQ(TextAt(bytes, 72, 8), std::string(8, ' '));
}

TEST(TeamRecordLayout, NamesAreCutAtThirtyAndFreeRecordsAreOpen) {
  TeamRecord r;
  // 31 characters: the cut removes the X and leaves a blank as the thirtieth, which the raw bytes
  // show and a decoded name would not.
  r.teamName = "The Thirty-One Character Team X";
  r.amountDue = "1234.56789";
  std::vector<std::uint8_t> bytes = r.Encode();
  EXPECT_EQ(TextAt(bytes, 0, 30), "The Thirty-One Character Team ");
  // Text is cut, not rounded: 1234.56789 becomes 1234.567 and not 1234.568.
  EXPECT_EQ(TextAt(bytes, 72, 8), "1234.567");

  TeamRecord free = FreeTeamRecord(150.5f);
  EXPECT_TRUE(IsOpenTeam(free));
  EXPECT_EQ(free.ownerName, "none");
  EXPECT_EQ(free.expenditures, 150.5);
  EXPECT_EQ(free.standingPlace, 0.0f);
  EXPECT_EQ(free.amountDue, "00 00 00");
}

TEST(SmallRecordLayouts, RealTeamStandingAndHelp) {
  Image talent(RealTeamRecord::kSize, 0);
  talent.Text(0, 15, "San Francisco").Text(15, 15, "49ers");
  RealTeamRecord team = RealTeamRecord::Decode(talent.bytes());
  EXPECT_EQ(team.city, "San Francisco");
  EXPECT_EQ(team.nickname, "49ers");
  EXPECT_EQ(team.Encode(), talent.bytes());
  EXPECT_FALSE(IsOpenRealTeam(team));
  EXPECT_TRUE(IsOpenRealTeam(RealTeamRecord{"open", ""}));

  Image standing(StandingRecord::kSize, 0);
  // The real follows the 16-bit team number directly at offset 2, with no alignment gap between
  // them.
  standing.Hex(0, {0x0F, 0x00}).Hex(2, {0x00, 0x80, 0x7A, 0x43});  // team 15, value 250.5
  StandingRecord s = StandingRecord::Decode(standing.bytes());
  EXPECT_EQ(s.team, 15);
  EXPECT_EQ(s.value, 250.5f);
  EXPECT_EQ(s.Encode(), standing.bytes());

  Image help(HelpRecord::kSize, 0);
  help.Text(0, 250, "Press F1 for help.#Second paragraph.");
  EXPECT_EQ(HelpRecord::Decode(help.bytes()).text, "Press F1 for help.#Second paragraph.");
  EXPECT_EQ(HelpRecord{"Press F1 for help.#Second paragraph."}.Encode(), help.bytes());
}

TEST(LeagueRecordLayout, FieldsAndTheFreshRecord) {
  Image img(LeagueRecord::kSize, 0);
  img.Text(0, 30, "RUSHING YARDAGE")
      .Hex(60, {0x00, 0x00, 0x75, 0x43})  // 245
      .Text(64, 30, "Bears")
      .Text(94, 10, "09-15-1991");
  LeagueRecord r = LeagueRecord::Decode(img.bytes());
  EXPECT_EQ(r.title, "RUSHING YARDAGE");
  EXPECT_EQ(r.value, 245.0f);
  EXPECT_EQ(r.teamName, "Bears");
  EXPECT_EQ(r.date, "09-15-1991");
  EXPECT_TRUE(HasHolder(r));
  EXPECT_EQ(r.Encode(), img.bytes()) << "the zero bytes of the unused field are kept";

  Image fresh(LeagueRecord::kSize, 0);
  fresh.Text(0, 30, "QB RATING");
  // Only the title is padded with blanks in a fresh record; its team name and date are zero bytes,
  // which read as empty, so no holder is found.
  EXPECT_EQ(NewLeagueRecordBytes("QB RATING"), fresh.bytes());
  LeagueRecord unset = LeagueRecord::Decode(fresh.bytes());
  EXPECT_FALSE(HasHolder(unset));
  EXPECT_EQ(unset.value, 0.0f);
}

TEST(RecordDecoders, ShortInputReadsAsZeros) {
  std::vector<std::uint8_t> partial = PlayerImage().bytes();
  // 22 bytes hold the name and the first statistic; passCompletions would start at 22, so from
  // there on the missing bytes count as zeros.
  partial.resize(22);
  PlayerRecord r = PlayerRecord::Decode(partial);
  EXPECT_EQ(r.name, "John Smith");
  EXPECT_EQ(r.season.passAttempts, 300);
  EXPECT_EQ(r.season.passCompletions, 0);
  EXPECT_EQ(r.acquired, "");
  EXPECT_EQ(TeamRecord::Decode({}).teamName, "");
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "store/nfl_clubs.h"

#include <array>
#include <cctype>

namespace gv {
namespace {

// Kept in the order of the cities, which NflClubs hands on unchanged. Los Angeles and New York
// appear twice, so a city alone does not identify a club; the nickname does.
constexpr std::array<NflClub, 32> kClubs = {{
    {"Arizona", "Cardinals", "ARI"},    {"Atlanta", "Falcons", "ATL"},
    {"Baltimore", "Ravens", "BAL"},     {"Buffalo", "Bills", "BUF"},
    {"Carolina", "Panthers", "CAR"},    {"Chicago", "Bears", "CHI"},
    {"Cincinnati", "Bengals", "CIN"},   {"Cleveland", "Browns", "CLE"},
    {"Dallas", "Cowboys", "DAL"},       {"Denver", "Broncos", "DEN"},
    {"Detroit", "Lions", "DET"},        {"Green Bay", "Packers", "GB"},
    {"Houston", "Texans", "HOU"},       {"Indianapolis", "Colts", "IND"},
    {"Jacksonville", "Jaguars", "JAX"}, {"Kansas City", "Chiefs", "KC"},
    {"Las Vegas", "Raiders", "LV"},     {"Los Angeles", "Chargers", "LAC"},
    {"Los Angeles", "Rams", "LA"},      {"Miami", "Dolphins", "MIA"},
    {"Minnesota", "Vikings", "MIN"},    {"New England", "Patriots", "NE"},
    {"New Orleans", "Saints", "NO"},    {"New York", "Giants", "NYG"},
    {"New York", "Jets", "NYJ"},        {"Philadelphia", "Eagles", "PHI"},
    {"Pittsburgh", "Steelers", "PIT"},  {"San Francisco", "49ers", "SF"},
    {"Seattle", "Seahawks", "SEA"},     {"Tampa Bay", "Buccaneers", "TB"},
    {"Tennessee", "Titans", "TEN"},     {"Washington", "Commanders", "WAS"},
}};

// The abbreviations the files used before a club moved or was renamed.
struct OlderAbbreviation {
  std::string_view abbreviation;
  std::string_view nickname;
};
// Each nickname must be spelled as in kClubs, because callers get it as the club's identity
// whichever table matched. A club may have several rows, as the Rams do.
constexpr std::array<OlderAbbreviation, 5> kOlder = {{
    {"OAK", "Raiders"},
    {"SD", "Chargers"},
    {"STL", "Rams"},
    {"LAR", "Rams"},
    {"WSH", "Commanders"},
}};

// The length test keeps b[i] in range and stops "LA" from matching "LAC". The casts are needed
// because toupper is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// The span views a constant of static lifetime, so callers may keep it.
std::span<const NflClub> NflClubs() { return kClubs; }

// Today's abbreviations are tried first, then the older ones: "wsh" matches no row of kClubs, then
// "WSH" in kOlder, and gives "Commanders". An empty abbreviation matches no row and gives an empty
// view.
std::string_view NflNicknameOf(std::string_view abbreviation) {
  for (const NflClub& club : kClubs)
    if (SameLetters(club.abbreviation, abbreviation)) return club.nickname;
  for (const OlderAbbreviation& older : kOlder)
    if (SameLetters(older.abbreviation, abbreviation)) return older.nickname;
  return {};
}

}  // namespace gv

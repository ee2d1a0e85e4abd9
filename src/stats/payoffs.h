// SPDX-License-Identifier: MIT
#pragma once
// The weekly payoffs: the week's three best teams by last-week standings total win the league's
// weekly prizes, tied teams sharing, paid out of the prize fund.
#include <string_view>
#include <vector>

#include "store/league_config.h"
#include "store/standing_record.h"

namespace gv {

struct Session;
class NewsText;

// The prize won by each position 1..N (index 0 unused) of the week's ranking: positions 1 to 3
// win weeklyPay1 to weeklyPay3, the others nothing, and every run of tied positions shares the
// prizes of the positions it occupies equally (unrounded).
std::vector<float> PayoffShares(const std::vector<StandingRecord>& ranked,
                                const LeagueConfig& config);

// The last payoff, kept in its own small text file of the data directory (CR LF lines): the
// league date it was paid on, then the lines it added to the standings text. It lets a second
// standings run on the same league date know that the week is paid. No league file changes
// its layout for it.
inline constexpr std::string_view kLastPayoffFileName = "lastpay.dat";

// Asks "Pay Weekly Winners?"; on YES counts the week as paid, credits each winner's weekly
// winnings, shows the winners, adds them to the standings text (saving it) and takes the three
// weekly prizes from the prize fund. The prize of a position no team holds (a league of fewer
// than three teams) is taken from the fund all the same, as the season-end projection of the
// fund counts every week's three prizes. `ranked` is the week's ranking.
//
// When the last payoff was paid on this same league date, the question is "Pay Week Again?",
// opening on NO; NO pays nothing and puts the winners of that payoff back under the standings
// text, so a standings run repeated on unchanged data leaves every file as it was.
// News.dat is written once, on every way through: with the winners paid, or without them.
void PayWeeklyWinners(Session& s, const std::vector<StandingRecord>& ranked, NewsText& news);

}  // namespace gv

#pragma once
// The weekly payoffs: the week's three best teams by last-week standings total win the league's
// weekly prizes, tied teams sharing, paid out of the prize fund.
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

// Asks "Pay Weekly Winners?"; on YES counts the week as paid, credits each winner's weekly
// winnings, shows the winners, adds them to the standings text (saving it) and takes the three
// weekly prizes from the prize fund. The prize of a position no team holds (a league of fewer
// than three teams) is taken from the fund all the same, as the season-end projection of the
// fund counts every week's three prizes. `ranked` is the week's ranking.
void PayWeeklyWinners(Session& s, const std::vector<StandingRecord>& ranked, NewsText& news);

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "setup/demo_league.h"

#include <array>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "setup/real_teams.h"
#include "store/nfl_clubs.h"
#include "store/roster_file.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

// Builds a ready-made ten-team demonstration league, a few weeks into its season, wholly from
// fixed seeds and tables, so the same season and club choice give the same LeaguePlan.
// DemoLeaguePlan hands over to DemoBuilder, whose Build first makes the teams with their auction
// prices, then plays a trade, signings and a promotion, then settles payments, and last turns the
// result into records and a sample of next week's statistics. These steps share teams_, names_ and
// log_, and their order matters: events need complete line-ups, settlement needs the final
// rosters, and Plan needs the final money totals. GameLine supplies the statistics for both the
// season and the samples.
constexpr int kTeams = 10;

// The role a player really plays, named by the first lineup code of it.
constexpr int kQB = 1, kRB = 2, kWR = 4, kTE = 6, kK = 7, kDL = 8, kLB = 10, kDB = 12;
// Indexed by lineup code 0 to 13, so paired positions share a role: codes 2 and 3 both give kRB.
// Entry 0 is role 0, which no player has; Promote relies on that.
constexpr int kRoleOfCode[] = {0, kQB, kRB, kRB, kWR, kWR, kTE, kK, kDL, kDL, kLB, kLB, kDB, kDB};
// There is no kicker here, so a reserve is drawn from the other seven roles.
constexpr int kReserveRoles[] = {kQB, kRB, kWR, kTE, kDL, kLB, kDB};
// Indexed by position code; Activate prints these in the transaction lines, so the order must
// follow kRoleOfCode, with RES last at 14.
constexpr const char* kLabels[] = {"",   "QB", "RB", "RB", "WR", "WR", "TE", "K",
                                   "DL", "DL", "LB", "LB", "DB", "DB", "RES"};

// The Tuesday after each week's games, when that week's transactions were made.
constexpr const char* kTuesdays[] = {"09-02", "09-09", "09-16", "09-23", "09-30", "10-07", "10-14"};

// Each pair is team name, then owner; MakeTeam reads them as [t - 1][0] and [t - 1][1].
constexpr const char* kTeamNames[kTeams][2] = {
    {"Gridiron Gophers", "Dana Whitfield"},  {"Blitz Brigade", "Marcus Oyelaran"},
    {"Fourth Down Fanatics", "Priya Raman"}, {"Red Zone Rascals", "Tom Kowalczyk"},
    {"Hail Mary Heroes", "Elena Vasquez"},   {"Pigskin Prophets", "Ben Achterberg"},
    {"End Zone Express", "Grace Liu"},       {"Two Minute Warning", "Sam Okonkwo"},
    {"Audible Alliance", "Rita Castellano"}, {"Goal Line Gang", "Howard Pruitt"},
};

// Teams that won the weekly payoffs of weeks 1 to 6: first, second and third.
constexpr int kWeeklyWinners[kDemoWeeks][3] = {{3, 7, 1},  {5, 2, 9}, {8, 3, 6},
                                               {1, 10, 4}, {7, 5, 2}, {3, 9, 8}};

// NameSource computes its indexes from the length of both name lists, so adding, removing or
// moving an entry renames players throughout the league.
constexpr const char* kFirstNames[] = {
    "Aaron", "Andre",   "Ben",   "Brady",  "Caleb", "Carlos", "Chris",  "Dale",   "Darius",
    "Derek", "Dominic", "Eli",   "Evan",   "Felix", "Grant",  "Hector", "Isaac",  "Jalen",
    "Jamal", "Jason",   "Joel",  "Jordan", "Kyle",  "Lamar",  "Leon",   "Luis",   "Malik",
    "Mason", "Miles",   "Nate",  "Omar",   "Owen",  "Quinn",  "Rashad", "Reggie", "Ryan",
    "Sean",  "Terrell", "Trent", "Victor", "Wade",  "Xavier", "Zach"};
constexpr const char* kLastNames[] = {
    "Abbott",   "Barnes",   "Bishop",    "Boyd",      "Bradley",   "Calloway", "Carver",
    "Chambers", "Dalton",   "Delgado",   "Dixon",     "Drummond",  "Ellison",  "Fairbanks",
    "Fletcher", "Garrison", "Gibbs",     "Haddad",    "Hale",      "Hargrove", "Holloway",
    "Ingram",   "Jeffers",  "Kessler",   "Kimbrough", "Lancaster", "Lowell",   "Maddox",
    "Marsh",    "McCready", "Merritt",   "Nakamura",  "Norwood",   "Okafor",   "Pacheco",
    "Pruitt",   "Quarles",  "Radford",   "Rhodes",    "Salazar",   "Sheppard", "Stroud",
    "Tatum",    "Thornton", "Underwood", "Vance",     "Whitaker",  "Winslow",  "Yates",
    "Zimmerman"};

// mt19937 is the same generator everywhere; the ranges are cut from its raw output here, since
// the standard distributions may differ between libraries.
class Random {
 public:
  // Equal seeds give equal sequences, which is what keeps the whole league repeatable.
  explicit Random(unsigned seed) : gen_(seed) {}
  // Both ends are included and hi must not be below lo. Between(-2, 24) takes the raw number
  // modulo 27, giving 0 to 26, and adds -2.
  int Between(int lo, int hi) {
    // One raw number is used per call whatever the range, so changing a range leaves the later
    // draws of the same generator in step.
    return lo + static_cast<int>(gen_() % static_cast<unsigned>(hi - lo + 1));
  }
  // Costs one draw, like Between, even when the answer is no.
  bool OneIn(int n) { return Between(1, n) == 1; }

 private:
  std::mt19937 gen_;
};

// Invents one week for a role, filling just the figures that role earns and leaving the rest as
// StatSet starts them. The draws come in a fixed order from the caller's generator, so an added or
// moved draw changes every later line taken from that generator.
StatSet GameLine(int role, Random& r) {
  StatSet g;
  switch (role) {
    case kQB:
      g.passAttempts = r.Between(24, 42);
      // Completions are a percentage of attempts in whole numbers, so they cannot exceed them: 30
      // attempts at 60 percent give 30 * 60 / 100 = 18.
      g.passCompletions = g.passAttempts * r.Between(55, 70) / 100;
      g.passYards = static_cast<float>(g.passCompletions * r.Between(9, 13));
      g.passTouchdowns = r.Between(0, 3);
      g.passInterceptions = r.Between(0, 2);
      g.rushAttempts = r.Between(1, 5);
      g.rushYards = r.Between(-2, 24);
      g.touchdowns = r.OneIn(8) ? 1 : 0;
      break;
    case kRB:
      g.rushAttempts = r.Between(8, 24);
      // The factor is in tenths of a yard per carry: 20 carries at 45 give 900 / 10 = 90 yards.
      // Multiplying before dividing keeps the tenths.
      g.rushYards = g.rushAttempts * r.Between(25, 55) / 10;
      g.receptions = r.Between(0, 5);
      g.receivingYards = g.receptions * r.Between(5, 11);
      // The second number is drawn just when the first says he scored, so the count of draws
      // varies with the outcome.
      g.touchdowns = r.OneIn(2) ? 0 : r.Between(1, 2);
      break;
    case kWR:
      g.receptions = r.Between(2, 9);
      g.receivingYards = g.receptions * r.Between(9, 17);
      // Zero is possible in the second draw too, so a receiver goes without a touchdown in about
      // two weeks of three.
      g.touchdowns = r.OneIn(2) ? 0 : r.Between(0, 2);
      if (r.OneIn(8)) {
        g.rushAttempts = 1;
        g.rushYards = r.Between(2, 15);
      }
      break;
    case kTE:
      g.receptions = r.Between(1, 7);
      g.receivingYards = g.receptions * r.Between(7, 12);
      g.touchdowns = r.OneIn(3) ? 1 : 0;
      break;
    case kK:
      g.fieldGoals = r.Between(0, 4);
      g.extraPoints = r.Between(0, 5);
      break;
    // Sacks come in halves: a draw of 3 gives 1.5.
    case kDL: g.sacks = static_cast<float>(r.Between(0, 4)) * 0.5f; break;
    case kLB:
      g.sacks = static_cast<float>(r.Between(0, 2)) * 0.5f;
      g.defInterceptions = r.OneIn(10) ? 1 : 0;
      g.touchdowns = r.OneIn(25) ? 1 : 0;
      break;
    default:  // kDB
      g.defInterceptions = r.OneIn(5) ? 1 : 0;
      g.sacks = r.OneIn(10) ? 0.5f : 0.0f;
      g.touchdowns = r.OneIn(20) ? 1 : 0;
      break;
  }
  return g;
}

// Adds figure by figure through the statistic numbers, which run from 1 to kStatCount.
void AddStats(StatSet& to, const StatSet& from) {
  for (int s = 1; s <= kStatCount; ++s) to.Add(s, from.Get(s));
}

// Unique invented names that leave room for the " *" and "!" marks in the 20-character field.
class NameSource {
 public:
  // Walks both lists with different strides until it finds an unused name that is short enough.
  // Counter 0 takes entry 0 of each list; counter 1 takes first name 17 and last name 29. The
  // search has no other end, so the lists must hold more usable pairs than the league asks for.
  std::string Next() {
    constexpr int firsts = static_cast<int>(std::size(kFirstNames));
    constexpr int lasts = static_cast<int>(std::size(kLastNames));
    for (;; ++n_) {
      std::string name = std::string(kFirstNames[(n_ * 17) % firsts]) + " " +
                         kLastNames[(n_ * 29 + n_ / lasts) % lasts];
      // With 17 characters, both marks still fit: 17 + 2 + 1 = 20. The length test comes first, so
      // a name that is too long is never entered in used_.
      if (name.size() <= 17 && used_.insert(name).second) {
        // The return bypasses the loop's own increment, so the counter is moved on here; otherwise
        // the next call would start by retrying the name just given.
        ++n_;
        return name;
      }
    }
  }

 private:
  int n_ = 0;
  std::set<std::string> used_;
};

// The header of the nflverse combined weekly statistics file (stats_player_week), its columns
// in their published order.
constexpr const char* kNflverseCombinedHeader =
    "player_id,player_name,player_display_name,position,position_group,headshot_url,season,week,"
    "season_type,team,opponent_team,completions,attempts,passing_yards,passing_tds,"
    "passing_interceptions,sacks_suffered,sack_yards_lost,sack_fumbles,sack_fumbles_lost,"
    "passing_air_yards,passing_yards_after_catch,passing_first_downs,passing_epa,passing_cpoe,"
    "passing_2pt_conversions,pacr,carries,rushing_yards,rushing_tds,rushing_fumbles,"
    "rushing_fumbles_lost,rushing_first_downs,rushing_epa,rushing_2pt_conversions,receptions,"
    "targets,receiving_yards,receiving_tds,receiving_fumbles,receiving_fumbles_lost,"
    "receiving_air_yards,receiving_yards_after_catch,receiving_first_downs,receiving_epa,"
    "receiving_2pt_conversions,racr,target_share,air_yards_share,wopr,special_teams_tds,"
    "def_tackles_solo,def_tackles_with_assist,def_tackle_assists,def_tackles_for_loss,"
    "def_tackles_for_loss_yards,def_fumbles_forced,def_sacks,def_sack_yards,def_qb_hits,"
    "def_interceptions,def_interception_yards,def_pass_defended,def_tds,def_fumbles,"
    "def_safeties,misc_yards,fumble_recovery_own,fumble_recovery_yards_own,fumble_recovery_opp,"
    "fumble_recovery_yards_opp,fumble_recovery_tds,penalties,penalty_yards,punt_returns,"
    "punt_return_yards,kickoff_returns,kickoff_return_yards,fg_made,fg_att,fg_missed,fg_blocked,"
    "fg_long,fg_pct,fg_made_0_19,fg_made_20_29,fg_made_30_39,fg_made_40_49,fg_made_50_59,"
    "fg_made_60_,fg_missed_0_19,fg_missed_20_29,fg_missed_30_39,fg_missed_40_49,"
    "fg_missed_50_59,fg_missed_60_,fg_made_list,fg_missed_list,fg_blocked_list,"
    "fg_made_distance,fg_missed_distance,fg_blocked_distance,pat_made,pat_att,pat_missed,"
    "pat_blocked,pat_pct,gwfg_made,gwfg_att,gwfg_missed,gwfg_blocked,gwfg_distance,"
    "fantasy_points,fantasy_points_ppr";

// The file wants a position rather than a role, so one stands for each group: linemen are written
// as DE and defensive backs as CB.
const char* NflversePosition(int role) {
  switch (role) {
    case kQB: return "QB";
    case kRB: return "RB";
    case kWR: return "WR";
    case kTE: return "TE";
    case kK: return "K";
    case kDL: return "DE";
    case kLB: return "LB";
    default: return "CB";
  }
}

// "Aaron Abbott" -> "A.Abbott", as the files' player_name column writes it.
std::string ShortName(const std::string& name) {
  // Splits at the first blank only and keeps everything after it; a name without a blank comes
  // back unchanged.
  const auto blank = name.find(' ');
  return blank == std::string::npos ? name : name.substr(0, 1) + "." + name.substr(blank + 1);
}

// The weekly lines stay with the player when he changes teams, while started is rewritten by
// JoinAfter, so season totals and active totals can be worked out separately at the end. The
// totals in record stay untouched until RosterRecord fills them.
struct DemoPlayer {
  PlayerRecord record;
  int role = 0;
  std::array<StatSet, kDemoWeeks + 1> games{};  // his line of each week, wherever he played
  std::array<bool, kDemoWeeks + 1> started{};   // weeks he started for his present team
};

// The money is kept in two running sums: expenditures grows with each charge, while owed takes
// just the charges still to be paid and is lowered by payments in Settle.
struct DemoTeam {
  std::string name;
  std::string owner;
  std::vector<DemoPlayer> players;  // roster places 1..
  bool released = false;            // a player has left the team
  StatSet releasedStats;            // what the players who left had earned for it
  double expenditures = 0;
  double owed = 0;
  float winnings = 0;
};

// Works on its own copy of the league in memory; nothing reaches a LeaguePlan before Plan. Teams
// and places are numbered from 1 in most methods and turned into vector indexes at the point of
// use.
class DemoBuilder {
 public:
  DemoBuilder(int season, bool nflClubs)
      : season_(season), nflClubs_(nflClubs), settings_(DemoSettings()) {
    // Must precede MakeTeam's draws in spirit as well as order: RealTeamCount and the settings
    // have to describe the same list of clubs, since players carry just a club number.
    if (nflClubs_) settings_.realTeams = NflRealTeams();
  }

  LeaguePlan Build() {
    // Teams are made in number order because they share names_; another order would hand the names
    // to different players.
    for (int t = 1; t <= kTeams; ++t) teams_.push_back(MakeTeam(t));
    PlaySeasonEvents();
    Settle();
    return Plan();
  }

 private:
  // The upper bound for a player's club number, so that number can later index the same list in
  // the week samples.
  int RealTeamCount() const {
    return static_cast<int>(nflClubs_ ? NflClubs().size() : DefaultRealTeams().size());
  }
  std::string Year(int offset) const { return std::to_string(season_ + offset); }
  // The week must be an index of kTuesdays, 0 to 6; week 4 gives 09-30 followed by the season's
  // year.
  std::string FullDate(int week) const { return std::string(kTuesdays[week]) + "-" + Year(0); }
  // Takes a team number from 1 and does no range check. The reference stays good because teams_
  // does not grow after Build's first loop.
  DemoTeam& Team(int t) { return teams_[static_cast<std::size_t>(t - 1)]; }

  // Draws the club and the price from the caller's generator, but the weekly lines from a
  // generator of the player's own. A player's games therefore depend on his seed and role alone,
  // not on who was made before him.
  DemoPlayer MakePlayer(int role, int position, Random& r, unsigned seed) {
    DemoPlayer p;
    p.role = role;
    p.record.name = names_.Next();
    p.record.position = position;
    p.record.realTeam = r.Between(1, RealTeamCount());
    p.record.salary = static_cast<float>(Salary(role, position, r));
    // A contract covers three seasons counting this one, which is why MakeKeepers gives earlier
    // purchases an expiry one or two years sooner.
    p.record.contractExpires = season_ + 2;
    // IsBoughtThisSeason compares this whole text, leading blank included, so both places must be
    // changed together.
    p.record.acquired = " " + Year(0) + " Player Auction";
    Random games(seed);
    for (int w = 1; w <= kDemoWeeks; ++w) {
      p.games[static_cast<std::size_t>(w)] = GameLine(role, games);
      p.started[static_cast<std::size_t>(w)] = position != kPositionReserve;
    }
    return p;
  }

  static int Salary(int role, int position, Random& r) {
    // Tested before the role, so a reserve quarterback costs 1 to 5 and not 15 to 35.
    if (position == kPositionReserve) return r.Between(1, 5);
    switch (role) {
      case kQB: return r.Between(15, 35);
      case kRB: return r.Between(10, 25);
      case kWR: return r.Between(8, 22);
      case kTE: return r.Between(4, 12);
      case kK: return r.Between(1, 4);
      default: return r.Between(2, 8);
    }
  }

  // The lineup, the reserves and the contracts a team came out of the auction with.
  DemoTeam MakeTeam(int t) {
    DemoTeam team;
    team.name = kTeamNames[t - 1][0];
    team.owner = kTeamNames[t - 1][1];
    Random r(static_cast<unsigned>(1000 + t));
    // Place numbers stay below 100, so no two players of the opening rosters share a seed: team 3,
    // place 14 gives 314.
    const auto seed = [t](int place) { return static_cast<unsigned>(t * 100 + place); };
    for (int code = 1; code <= 13; ++code)
      team.players.push_back(MakePlayer(kRoleOfCode[code], code, r, seed(code)));
    // Gives 3, 4 or 5 reserves in turn, so rosters start with 16 to 18 players and team 5, with
    // 17, has room for the free agent it signs later.
    const int reserves = 3 + (t - 1) % 3;
    for (int k = 0; k < reserves; ++k) {
      // The team number shifts the starting point, so benches differ. Team 7 starts at 7 % 7 = 0,
      // a quarterback, and that is the reserve Promote later moves up.
      const int role = kReserveRoles[(t + k) % std::size(kReserveRoles)];
      team.players.push_back(MakePlayer(role, kPositionReserve, r, seed(14 + k)));
    }
    // Has to run before the charges, since it changes both the quarterback's salary and the text
    // that decides whether a price is owed.
    MakeKeepers(t, team);
    for (const auto& p : team.players) Charge(team, p.record.salary, IsBoughtThisSeason(p));
    return team;
  }

  // Players kept from earlier auctions: a running back from last season's, a receiver in the
  // option year of one bought two seasons ago, and on three teams a quarterback whose contract
  // was extended and guaranteed.
  void MakeKeepers(int t, DemoTeam& team) {
    // Fixed indexes work because MakeTeam adds the starters in code order: index 0 is code 1,
    // index 1 is code 2 and index 3 is code 4.
    auto& rb = team.players[1].record;
    auto& wr = team.players[3].record;
    auto& qb = team.players[0].record;
    if (t % 2 == 0) {
      rb.acquired = " " + Year(-1) + " Player Auction";
      rb.contractExpires = season_ + 1;
    } else {
      wr.acquired = " " + Year(-2) + " Player Auction";
      wr.contractExpires = season_;
      wr.name += "!";
    }
    if (t % 3 == 0) {
      constexpr int kYears = 3;
      qb.acquired = " " + Year(-2) + " Player Auction";
      qb.contractExtended = 1;
      qb.contractExpires = season_ + kYears;
      // Each added year raises the salary by the extension raise: 3 * 10 = 30, so a salary of 20
      // becomes 50.
      qb.salary += kYears * settings_.extensionRaise;
    }
  }

  bool IsBoughtThisSeason(const DemoPlayer& p) const {
    return p.record.acquired == " " + Year(0) + " Player Auction";
  }

  // Kept salaries go into the expenditures and the prize fund only; auction prices and fees are
  // owed as well.
  static void Charge(DemoTeam& team, double amount, bool owed) {
    team.expenditures += amount;
    if (owed) team.owed += amount;
  }

  // Lines are kept in call order and become the plan's transaction list as they stand.
  void Log(std::string line) { log_.push_back(std::move(line)); }

  // Active statistics of a player who leaves after `week`: the weeks he started for the team,
  // with passing yards and sacks taken to the nearest whole, as a release books them.
  static void BookDeparture(DemoTeam& team, const DemoPlayer& p, int week) {
    // Has to run while started still describes the old team, before JoinAfter or a replacement
    // changes the player's entry.
    StatSet active;
    for (int w = 1; w <= week; ++w)
      if (p.started[static_cast<std::size_t>(w)])
        AddStats(active, p.games[static_cast<std::size_t>(w)]);
    // Rounds the total, not each week, so fractions from several weeks are added up first.
    active.passYards = static_cast<float>(NearestWhole(active.passYards));
    active.sacks = static_cast<float>(NearestWhole(active.sacks));
    // Adds to what is there, so several departures from one team end up in one total.
    AddStats(team.releasedStats, active);
    team.released = true;
  }

  // From week + 1 on the player holds `position` for his team; the weeks before do not count.
  static void JoinAfter(DemoPlayer& p, int week, int position) {
    // After week 2, a starter has weeks 1 and 2 cleared and counts from week 3; a reserve has
    // every week cleared.
    p.record.position = position;
    for (int w = 1; w <= kDemoWeeks; ++w)
      p.started[static_cast<std::size_t>(w)] = w > week && position != kPositionReserve;
  }

  void Activate(int t, DemoPlayer& p, int code, int week) {
    // Covers the fee and the log line only; the caller must already have set the position and the
    // started weeks.
    Charge(Team(t), settings_.activationFee, true);
    Log(p.record.name + " moved from RES to " + kLabels[code] + " by " + Team(t).name + " " +
        kTuesdays[week]);
  }

  // The two teams swap the players of one place; each arrives as a reserve and is moved into the
  // starting position the other left open. The trade fees are split evenly.
  void Trade(int a, int b, int place, int week) {
    // These references name places, not people: after the swap, pa is the player who has come to
    // team a. That is why the later log line says he was traded by b to a.
    auto& pa = Team(a).players[static_cast<std::size_t>(place - 1)];
    auto& pb = Team(b).players[static_cast<std::size_t>(place - 1)];
    // One code serves both arrivals, so the chosen place must hold the same position on both
    // teams.
    const int code = pa.record.position;
    // Both departures are booked before the swap, while each player still sits with the team he
    // earned the figures for.
    BookDeparture(Team(a), pa, week);
    BookDeparture(Team(b), pb, week);
    std::swap(pa, pb);
    pa.record.acquired = "trade with " + Team(b).name;
    pb.record.acquired = "trade with " + Team(a).name;
    JoinAfter(pa, week, code);
    JoinAfter(pb, week, code);
    Log(pa.record.name + " traded by " + Team(b).name + " to " + Team(a).name);
    Log(pb.record.name + " traded by " + Team(a).name + " to " + Team(b).name);
    // Two players at 5 make 10, so each team pays 5, and the activations below add another 5 each.
    // The salaries are not charged again.
    const double fees = 2 * settings_.tradeFee;  // one fee per player traded
    Charge(Team(a), fees / 2, true);
    Charge(Team(b), fees / 2, true);
    Activate(a, pa, code, week);
    Activate(b, pb, code, week);
  }

  // Reuses MakePlayer for the name, club and games, then replaces the price, expiry and acquired
  // text. The new text also keeps him from counting as an auction purchase.
  DemoPlayer FreeAgent(int role, int week, int position, float price, unsigned seed) {
    Random r(seed);
    DemoPlayer p = MakePlayer(role, position, r, seed);
    p.record.name += " *";
    p.record.salary = price;
    p.record.contractExpires = season_;
    p.record.acquired = "Signed as Free Agent " + FullDate(week);
    // MakePlayer marks a starter as started in all weeks, so those up to the signing have to be
    // cleared.
    JoinAfter(p, week, position);
    return p;
  }

  // Here place is an index from 0: an existing one is overwritten, and one equal to the roster's
  // size appends. The player is moved last because the charge and the log still read him.
  void Sign(int t, DemoPlayer p, std::size_t place, int week) {
    DemoTeam& team = Team(t);
    Charge(team, p.record.salary + settings_.signingFee, true);
    Log(p.record.name + " signed as free agent by " + team.name + " " + FullDate(week));
    if (place < team.players.size())
      team.players[place] = std::move(p);
    else
      team.players.push_back(std::move(p));
  }

  // A starter is released and a free agent signed into his place and his position.
  void ReleaseAndSign(int t, int place, int week, float price) {
    DemoTeam& team = Team(t);
    const auto index = static_cast<std::size_t>(place - 1);
    // Refers to the entry that Sign overwrites, so the departure, the log line and the newcomer's
    // role and position are all taken from it first.
    const DemoPlayer& gone = team.players[index];
    BookDeparture(team, gone, week);
    Log(gone.record.name + " released by " + team.name + " " + kTuesdays[week]);
    DemoPlayer p =
        FreeAgent(gone.role, week, gone.record.position, price, static_cast<unsigned>(5000 + t));
    Sign(t, std::move(p), index, week);
  }

  // A reserve takes over the starting position of his role; its holder goes to the reserve.
  void Promote(int t, int week) {
    DemoTeam& team = Team(t);
    // Index 13 is the first place after the thirteen starters, so the team must have at least one
    // reserve.
    DemoPlayer& reserve = team.players[13];
    for (auto& holder : team.players) {
      // The remainder keeps the index within fourteen entries: code 14 becomes 0, whose role
      // matches nobody. The first holder found gives way, and without a match nothing is changed
      // or charged.
      if (kRoleOfCode[holder.record.position % 14] != reserve.role) continue;
      const int code = holder.record.position;
      holder.record.position = kPositionReserve;
      // Only the later weeks change; those he has already started stay credited to him, as he
      // remains with the team.
      for (int w = week + 1; w <= kDemoWeeks; ++w)
        holder.started[static_cast<std::size_t>(w)] = false;
      reserve.record.position = code;
      for (int w = week + 1; w <= kDemoWeeks; ++w)
        reserve.started[static_cast<std::size_t>(w)] = true;
      Activate(t, reserve, code, week);
      return;
    }
  }

  // The events run in week order, 2, 3, 4, 4 and 5, so the log reads by date. They also draw free
  // agents' names from the shared source, so a new event placed earlier changes the names after
  // it.
  void PlaySeasonEvents() {
    Trade(1, 4, 3, 2);
    ReleaseAndSign(2, 7, 3, 2);
    Sign(5, FreeAgent(kWR, 4, kPositionReserve, 3, 5005), Team(5).players.size(), 4);
    ReleaseAndSign(8, 9, 4, 1);
    Promote(7, 5);
  }

  // Payments received and weekly payoffs won so far.
  void Settle() {
    for (int t = 1; t <= kTeams; ++t) {
      DemoTeam& team = Team(t);
      // Even-numbered teams have paid for the auction purchases still on their rosters; kept,
      // traded and signed players are not in that sum, and fees stay owed.
      if (t % 2 == 0) {
        double auction = 0;
        for (const auto& p : team.players)
          if (IsBoughtThisSeason(p)) auction += p.record.salary;
        team.owed -= auction;
      }
      if (t == 3) team.owed -= 50;
    }
    // Team 3 is first in weeks 1 and 6 and second in week 3, so it collects 15 + 15 + 10 = 40.
    for (const auto& week : kWeeklyWinners)
      for (std::size_t k = 0; k < 3; ++k) Team(week[k]).winnings += settings_.weeklyPay[k];
  }

  // Fills a copy with the season's totals. Every week goes into season and the weeks not started
  // for the present team go into bench too, so season minus bench is what counts for this team. A
  // player traded after week 2 has weeks 1 and 2 on the bench.
  static PlayerRecord RosterRecord(const DemoPlayer& p) {
    PlayerRecord r = p.record;
    for (int w = 1; w <= kDemoWeeks; ++w) {
      const StatSet& game = p.games[static_cast<std::size_t>(w)];
      AddStats(r.season, game);
      if (!p.started[static_cast<std::size_t>(w)]) AddStats(r.bench, game);
    }
    // A player who did not start the latest week keeps the empty line.
    if (p.started[kDemoWeeks]) r.lastWeek = p.games[kDemoWeeks];
    return r;
  }

  static std::vector<PlayerRecord> RosterFile(const DemoTeam& team) {
    std::vector<PlayerRecord> records;
    // Every place gets a blank record first, so the file has its full length however few players
    // the team has; the players then overwrite the front.
    for (int k = 1; k <= kRosterFileRecords; ++k) records.push_back(NewRosterRecord(k));
    for (std::size_t i = 0; i < team.players.size(); ++i)
      records[i] = RosterRecord(team.players[i]);
    // Written after the players, into a record of its own counted from 1; a team nobody has left
    // keeps the blank one.
    if (team.released) {
      PlayerRecord& released = records[kReleasedPlayersRecord - 1];
      released.name = "released players";
      released.season = team.releasedStats;
    }
    return records;
  }

  LeaguePlan Plan() {
    LeagueSettings settings = settings_;
    for (const auto& team : teams_) settings.teamNames.emplace_back(team.name, team.owner);
    LeaguePlan plan = NewLeaguePlan(settings);
    double fund = 0;
    for (int t = 1; t <= kTeams; ++t) {
      const DemoTeam& team = Team(t);
      TeamRecord& record = plan.mgmt[static_cast<std::size_t>(t - 1)];
      record.expenditures = team.expenditures;
      // The amount is stored as text, so it is cut to the width of its field.
      record.amountDue = NumberText(static_cast<float>(team.owed)).substr(0, kAmountDueWidth);
      record.weeklyWinnings = team.winnings;
      fund += team.expenditures;
      plan.rosters[static_cast<std::size_t>(t - 1)] = RosterFile(team);
    }
    const auto& pay = settings_.weeklyPay;
    // The fund gathers all teams' expenditures and pays out 15 + 10 + 5 = 30 for each week played.
    fund -= kDemoWeeks * static_cast<double>(pay[0] + pay[1] + pay[2]);
    plan.mgmt[kLeagueInfoRecord - 1].expenditures = fund;
    plan.mgmt[kLeagueCountersRecord - 1].standingPlace = kDemoWeeks;
    plan.transactions = log_;
    if (nflClubs_) {
      plan.weekSample = NflverseSample();
      plan.weekSampleName = "stats_player_week_sample.csv";
    } else {
      plan.weekSample = WeekSample();
    }
    return plan;
  }

  // The next week's box scores of the league's players, as gridvane-tool import-week reads
  // them: every starter and every other reserve played (a reserve's week counts on his bench).
  std::vector<std::string> WeekSample() const {
    static constexpr const char* kColumns[] = {
        "pass_att", "pass_comp", "pass_yds", "pass_td", "pass_int", "rush_att", "rush_yds", "rec",
        "rec_yds",  "td",        "fg",       "xp",      "sacks",    "def_int",  "def_td"};
    std::string header = "player,team";
    for (const char* column : kColumns) header += std::string(",") + column;
    std::vector<std::string> lines{header};
    const auto realTeams = DefaultRealTeams();
    // The seed depends on the season alone, and NflverseSample uses the same one with the same
    // order of players, so both give the same figures.
    Random r(season_ * 7 + kDemoWeeks + 1);
    for (const DemoTeam& team : teams_) {
      int reserves = 0;
      for (const DemoPlayer& p : team.players) {
        // The counter moves for reserves only: the first plays, the second is skipped, the third
        // plays. A skipped player uses no draws, so the test must come before GameLine.
        if (p.record.position == kPositionReserve && ++reserves % 2 == 0) continue;
        const StatSet g = GameLine(p.role, r);
        const RealTeamRecord& real = realTeams[static_cast<std::size_t>(p.record.realTeam - 1)];
        std::string line = p.record.name;
        // The marks belong to the league's records, not to the player's name, so they are taken
        // off the end; the blank before the star goes with them.
        while (!line.empty() && (line.back() == '!' || line.back() == '*' || line.back() == ' '))
          line.pop_back();
        line += "," + real.city + " " + real.nickname;
        // Figures are written in statistic-number order, so kColumns has to list its columns in
        // that order. A zero is left empty.
        for (int s = 1; s <= kStatCount; ++s) {
          const double v = g.Get(s);
          line += ",";
          if (v != 0) line += Trim(NumberText(static_cast<float>(v)));
        }
        line += ",";  // defensive touchdowns: counted in td already
        lines.push_back(line);
      }
    }
    return lines;
  }

  // The next week as the nflverse combined weekly statistics file writes it (every column of
  // its header, those the demo has no figure for left empty or NA): the same players as
  // WeekSample, and rows the import leaves out: players on no roster, the week before and the
  // postseason.
  std::vector<std::string> NflverseSample() const {
    std::vector<std::string> header;
    {
      std::string column;
      // The end of the text is handled like a comma, so the last column is stored before the loop
      // stops.
      for (const char* c = kNflverseCombinedHeader;; ++c) {
        if (*c == ',' || *c == '\0') {
          header.push_back(column);
          column.clear();
          if (*c == '\0') break;
        } else {
          column += *c;
        }
      }
    }
    std::vector<std::string> lines{kNflverseCombinedHeader};
    Random r(season_ * 7 + kDemoWeeks + 1);
    int id = 0;
    const auto row = [&](const std::string& name, int role, int club, int week,
                         const char* seasonType, const StatSet& g) {
      const NflClub& team = NflClubs()[static_cast<std::size_t>(club - 1)];
      // The club number, counted from 1, is also the index of the next club: club 1 meets club 2,
      // and club 32 wraps round to the first.
      const NflClub& opponent = NflClubs()[static_cast<std::size_t>(club % 32)];
      const bool runner = role == kQB || role == kRB;
      // Counts rows and is padded to six digits, so row 7 becomes 00-9000007.
      const std::string number = std::to_string(++id);
      // Holds values by column name, so the order here is free; the header decides the order of
      // output, and a column without an entry comes out empty.
      std::map<std::string, std::string> f = {
          {"player_id", "00-9" + std::string(6 - number.size(), '0') + number},
          {"player_name", ShortName(name)},
          {"player_display_name", name},
          {"position", NflversePosition(role)},
          {"position_group", NflversePosition(role)},
          {"headshot_url", "NA"},
          {"season", Year(0)},
          {"week", std::to_string(week)},
          {"season_type", seasonType},
          {"team", std::string(team.abbreviation)},
          {"opponent_team", std::string(opponent.abbreviation)},
          {"passing_epa", g.passAttempts > 0 ? "0.12" : "NA"},
      };
      const auto put = [&](const char* column, double v) {
        // Zero adds no entry, which leaves the column empty.
        if (v != 0) f[column] = Trim(NumberText(static_cast<float>(v)));
      };
      put("attempts", g.passAttempts);
      put("completions", g.passCompletions);
      put("passing_yards", g.passYards);
      put("passing_tds", g.passTouchdowns);
      put("passing_interceptions", g.passInterceptions);
      put("carries", g.rushAttempts);
      put("rushing_yards", g.rushYards);
      put("receptions", g.receptions);
      // Targets are made to exceed catches by two: 5 receptions give 7 targets, and none give an
      // empty column.
      put("targets", g.receptions == 0 ? 0 : g.receptions + 2);
      put("receiving_yards", g.receivingYards);
      // The touchdowns as the file splits them: a runner's on the ground, a receiver's through
      // the air, a defender's on defence.
      const bool defender = role == kDL || role == kLB || role == kDB;
      // A kicker would fall under receiving_tds, but GameLine gives him no touchdowns, so nothing
      // is written.
      put(defender ? "def_tds" : runner ? "rushing_tds" : "receiving_tds", g.touchdowns);
      put("fg_made", g.fieldGoals);
      put("fg_att", g.fieldGoals == 0 ? 0 : g.fieldGoals + 1);
      put("pat_made", g.extraPoints);
      put("pat_att", g.extraPoints);
      put("def_sacks", g.sacks);
      put("def_interceptions", g.defInterceptions);
      std::string line;
      for (std::size_t c = 0; c < header.size(); ++c) {
        const auto at = f.find(header[c]);
        std::string value = at == f.end() ? std::string() : at->second;
        if (header[c] == "player_name" || header[c] == "player_display_name")
          value = "\"" + value + "\"";
        line += (c ? "," : "") + value;
      }
      lines.push_back(line);
    };
    for (const DemoTeam& team : teams_) {
      int reserves = 0;
      for (const DemoPlayer& p : team.players) {
        if (p.record.position == kPositionReserve && ++reserves % 2 == 0) continue;
        std::string name = p.record.name;
        while (!name.empty() && (name.back() == '!' || name.back() == '*' || name.back() == ' '))
          name.pop_back();
        row(name, p.role, p.record.realTeam, kDemoWeeks + 1, "REG", GameLine(p.role, r));
      }
    }
    // Players of no roster of the league, the week before and a postseason week.
    static constexpr int kOtherRoles[] = {kQB, kRB, kWR, kTE, kK, kDL, kLB, kDB};
    // Twenty-four rows give each of the eight roles three times. Their names begin with Free,
    // which no name from NameSource does, so they cannot match a rostered player.
    for (int k = 0; k < 24; ++k) {
      const int role = kOtherRoles[k % 8];
      row(std::string("Free ") + kLastNames[k % 50] + " " + kFirstNames[k % 43], role, k % 32 + 1,
          kDemoWeeks + 1, "REG", GameLine(role, r));
    }
    // Team 1's quarterback carries no mark on his name, so it can be written as it is. His earlier
    // week repeats the line already in his season.
    const DemoPlayer& first = teams_.front().players.front();
    row(first.record.name, first.role, first.record.realTeam, kDemoWeeks, "REG",
        first.games[kDemoWeeks]);
    row(first.record.name, first.role, first.record.realTeam, 19, "POST", GameLine(first.role, r));
    return lines;
  }

  int season_;
  bool nflClubs_;
  LeagueSettings settings_;
  // Shared by all teams and free agents, which makes names unique across the league and not just
  // within a team.
  NameSource names_;
  std::vector<DemoTeam> teams_;
  std::vector<std::string> log_;
};

}  // namespace

// DemoBuilder takes its fees, raise and payoffs from here, so a change alters the teams' accounts
// too. The roster size of 18 must cover thirteen starters and up to five reserves, and the weekly
// payoffs stand in the order of kWeeklyWinners: first, second, third.
LeagueSettings DemoSettings() {
  LeagueSettings s;
  s.leagueType = kAuctionLeague;
  s.teams = kTeams;
  s.rosterSize = 18;
  s.defense = true;
  s.entryMode = kEnterWeeklyStats;
  s.draftFunds = 250;
  s.extensionRaise = 10;
  s.tradeFee = 5;
  s.signingFee = 10;
  s.activationFee = 5;
  s.weeklyPay = {15, 10, 5};
  s.seasonWeeks = 17;
  s.contractYears = 3;
  s.categories = DefaultCategories(true);
  s.kickers = true;
  s.leagueName = "Lakeshore Fantasy League";
  s.commissioner = "Pat Morrison";
  s.leagueCode = "nfl";
  return s;
}

// A new builder for each call keeps names, log and accounts from carrying over, so repeated calls
// with the same arguments agree.
LeaguePlan DemoLeaguePlan(int season, bool nflClubs) {
  return DemoBuilder(season, nflClubs).Build();
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The statistics entry of one player: a frame naming him, a menu of four statistics screens and
// the fields of each, working on an array of values that the caller fills before and reads after.
// The weekly update enters a player's figures through the two update rules below; the free-agent
// signing and the draft call StatInput themselves for a new player's statistics to date.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "stats/stat_rules.h"
#include "ui/help_topics.h"

namespace gv {

struct Session;
struct PlayerRecord;

// Asked when a screen is confirmed, for each statistic (1..14) the screen changes, with the value
// the entry now holds: the lines of a refusal when the caller could not store it, empty when it
// can. StatInput then shows the lines and goes back to the screen.
using EntryCheck = std::function<std::vector<std::string>(int statistic, double value)>;

// Draws the entry frame: the real team, the player, his lineup position and the fantasy team
// (SelectedTeam).
void StatHeader(Session& s, const std::string& name, int realTeam, int position);

// Lets the commissioner edit entries 1 to 15 on the four screens; returns with them set from what
// was typed (a text that is not a number reads 0; an entry whose text was left as shown keeps its
// value exactly) and entry 16 set to 0. `loaded` is the player's record (for his position);
// SelectedTeam is his fantasy team. F1 in the fields shows `helpTopic`.
//
// Defensive touchdowns: every touchdown counts in statistic 10, but the record keeps no separate
// defensive count. So the TOUCHDOWNS field of the defensive screen takes the defensive
// touchdowns that entry 10 does not hold yet (those of the week in weekly entry, those since the
// last update in season-to-date entry, where entry 10 starts from the stored season total, which
// already holds every touchdown credited before). Each time the defensive screen is confirmed,
// the defensive touchdowns counted become entry 15 as it then stands (replacing, not adding to,
// what an earlier confirmation counted), and on return entry 10 is the TOUCHDOWNS* figure of the
// rushing/receiving screen plus that count: typed defensive touchdowns count exactly once,
// however often the screen is reopened, and the TOUCHDOWNS* field always shows what its label
// says while the entry runs. Entry 16 is not needed for this and only set to 0.
void StatInput(Session& s, const std::string& name, int realTeam, StatEntries& values,
               int helpTopic, const PlayerRecord& loaded, const EntryCheck& check = {});

// Weekly entry (statEntryMode 2) for the player at `place` of the open roster file: the week's
// figures are added to SEASON (and to BENCH for a reserve), LAST WEEK becomes the week's figures
// (all zero for a reserve), and the record is written back.
void ApplyWeeklyStats(Session& s, const std::string& name, int realTeam, int place);
// The same for a caller that has just read the place's record, `record`: it is not read again.
void ApplyWeeklyStats(Session& s, const PlayerRecord& record, const std::string& name, int realTeam,
                      int place);

// Season-to-date entry (statEntryMode 1) for the player at `place` of the open roster file:
// SEASON becomes the totals typed; LAST WEEK the change (a starter) or zero (a reserve); a
// reserve's BENCH grows by the change. The record is written back.
void ApplySeasonTotals(Session& s, const std::string& name, int realTeam, int place);
void ApplySeasonTotals(Session& s, const PlayerRecord& record, const std::string& name,
                       int realTeam, int place);

}  // namespace gv

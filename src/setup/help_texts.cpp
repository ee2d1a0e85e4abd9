// SPDX-License-Identifier: MIT
// The help texts of Gridvane, one per topic number (the format is described in help_file.h).
//
// Limits that the help window sets: a text is at most 250 characters; wrapped into lines of 50
// it must fit 19 lines (topics 53 to 58 get the selected team, or a note that none is selected,
// appended; 101 and 102 are followed by 118, and 116 by 117). The field topics 1 to 10 and 124
// are shown around the list of editing keys: their first "." ends the first part, and each part
// is at most 69 characters. A "#" starts a new paragraph.
#include "setup/help_file.h"

namespace gv {

// Hands out the help text of the program as one raw string literal, which lives for the whole run,
// so the returned view stays valid. ParseHelpSource cuts it into topics by their "@" numbers, so
// the order here is free (124 follows 10), but a number used twice makes the parse throw. Format
// mistakes therefore show up when the text is parsed, not when it is compiled. In the field topics
// the first "." is the split: topic 4 has 49 characters up to "45.", and an amount such as 4.50 in
// that sentence would split it too early.
std::string_view HelpSource() {
  return R"HELP(
; ---------------------------------------------------------------- input fields
@1 Team and owner names
Type the team's name and its owner's name, 30 characters at most.
 Confirm both with YES when they are right; NO lets you change them.
@2 Text field
Type the text for this field.
 Esc gives the field back the text it had before you changed it.
@3 Player's name
Type the player's name, 20 characters at most.
 Use one spelling for him, so that Player Search can find him later.
@4 Amount in dollars
Type the amount in whole dollars, for example 45.
 A dollar sign is ignored. The amount becomes the player's salary.
@5 Contract year
Type the last season of the contract as a year of four digits.
 The contract runs out when that season is closed out.
@6 Number field
Type a whole number for this field.
 A text that does not start with a number counts as 0.
@7 Money field
Type the amount in dollars and cents, without separators.
 A dollar sign is ignored; a text that is no number counts as 0.
@8 Correcting statistics
Type the corrected figure for each statistic of the player.
 SEASON, BENCH and LAST WEEK of each row are asked for in turn.
@9 Year field
Type a year of four digits, for example 1992.
 The season year is the year of the league date.
@10 Yes or No field
Type Yes or No in this field.
 Only Yes (in small or capital letters) counts as a yes.
@124 Commissioner's notes
Type up to 15 lines of notes, each at most 60 characters long.
 They are printed in the newsletter. Esc ends the notes.

; ---------------------------------------------------------------- confirmations
@30 Confirmation
Move the box to YES or NO with the Left and Right arrow keys and press Enter to answer.
#YES goes ahead with what the question names. NO changes nothing and lets you go back and
correct your entries.

; ---------------------------------------------------------------- main menu: Update Stats
@31 Undo the last change
The question names the change that undo takes back and when it was made. YES gives the league
files back as they were before it; NO leaves the league as it is.
@50 League Update
Enter this week's statistics of every rostered player, one real-life team at a time, in team
order. Every lineup is checked first.
#You may stop between two real teams: the next League Update starts with the team after the
last one finished.
@51 Correct Player Stats
Find a player by his name and correct his name, salary, contract or any of his SEASON, BENCH
and LAST WEEK statistics. Nothing else is recalculated until the next standings run.

; ---------------------------------------------------------------- main menu: Manager's Options
@52 Select Team
Choose the team that the Manager's Options work on. The choice stays until a command of the
Commissioner's Options or Update Stats clears it.
#Alt+U at the main menu undoes the last change to the league.
@53 View Starting Lineup
Shows the starting lineup of the selected team: the offensive and defensive positions and the
player who holds each one.
@54 View Entire Roster
Shows all 30 roster places of the selected team with the lineup position of each player.
Shaded bars are open places.
@55 Individual Player Options
Choose a player of the selected team to see his statistics and contract, change his position or
real-life team, extend his contract or release him.
@56 Print Out Roster
Prints the contract status or the active statistics of the selected team, on the printer or
into a file in the data directory.
@57 Sign Free Agent
Puts a player who is on no roster into the first open place of the selected team, with his real
team, position and statistics to date. The league's fees are charged to the team.
@58 Trade Players
Trades players between the selected team and another team. Mark the players each side gives;
they join their new team as reserves. Trade fees can be split between the two teams.

; ---------------------------------------------------------------- main menu: Commissioner's Options
@59 Calculate League Standings
Totals the statistics of every team, ranks the teams in each leader category and shows the
standings. They are saved for the newsletter, new league records are kept and weekly winners
can be paid.
@60 Print NewsLetter
Prints the standings, the transactions since the last newsletter, fees due, weekly winnings,
league records and your notes. The list of transactions then starts anew. Calculate the
standings first.
@61 Player Search
Type part of a player's name to find him on any roster. Each player found is shown with his
team, position, contract and how he was acquired.
@62 View League Records
Shows the single-game records of the league: the best weekly team total in each category, the
team that set it and the date.
@63 Reset Date
Changes the league date. Its year is the season year, used for contracts, the draft and the
close-out of the season.
@64 Player Draft or Auction
Runs the player draft, or the auction in an auction league. A new draft first checks that the
last season was closed out and the keepers.
#Quit for Today holds the draft; this entry then resumes it at the same turn.
@65 Prize Fund Options
Shows the teams' expenditures and weekly winnings and how the prize fund will be shared, and
records the payments of teams that owe the league money.
@66 Close Out Season
Ends the season: shows the prizes, resets the money and all statistics, releases expired
contracts and lets each owner keep up to 12 players.
#Have every owner's list of keepers ready before you start.

; ---------------------------------------------------------------- main menu: End Program
@67 League Editor
Renames teams and owners, adds an expansion team or deletes a team.
@68 Exit to DOS
Closes the league files, deletes the work files and ends Gridvane. When the league's data lies
on another drive you are offered a backup copy first.
#Alt+U at the main menu undoes the last change.
@69 League Editor
Renames a team or its owner, adds an expansion team (15 teams at most) or deletes a team. A
deleted team's roster is removed at once, and the teams after it move down one number.

; ---------------------------------------------------------------- draft preparation
@70 Season in progress
Players on the rosters have statistics for this season. Close out the season from the
Commissioner's Options before a new draft; the close-out clears all statistics.
@71 Has the season started?
Answer YES if games of the season have been played. You then enter each picked player's
statistics to date; they do not count for his new team. Answer NO before the first game.
@72 Keeper limit
A team may keep at most 12 players into a new draft. Release players of the teams over the
limit with Individual Player Options, then start the draft again.

; ---------------------------------------------------------------- draft: team menu
@73 Select Player
Enter the player this team takes: his name (and his price in an auction), his lineup position
and his real-life team. He goes into the first open place of the roster.
@74 View Starters
Shows this team's starting lineup, so you can see which positions are still open.
@75 View Roster
Shows every roster place of this team with the lineup position of each player.
@76 Trade Players
Trades players between this team and another team during the draft.
@77 Search for a Player
Looks for a player on every roster, so you can check that he has not been taken already.
@78 Select Another Team
Lets another team make this pick. The order of turns stays: the next turn goes to the team after
the one whose turn it was.
@79 Quit Drafting
Opens the Quit menu: go on with the draft, hold it until another day, or close it out.
@80 Amounts due
Each line shows a team and what it owes (below zero, a credit it has). Choose a team with the Up
and Down arrow keys and press Enter to record a payment; Esc when finished.
@81 Insufficient funds
An auction team may not spend more than its funds. A price above the funds remaining is refused,
and a kept player whose salary no longer fits is dropped from the roster.

; ---------------------------------------------------------------- lineup and real team
@82 Lineup position
Choose the player's position with the arrow keys and press Enter; Left and Right switch between
offense and defense. A player who held that starting position becomes a reserve (RES).
@83 Delete this team?
YES deletes the team named, with its roster, at once; the teams after it move down one number.
NO keeps it.
@84 Real-life team
Choose the player's real-life team with the arrow keys and press Enter; Left and Right switch
columns. Shaded bars are unused team numbers and cannot be chosen.
@85 Statistics of a picked player
The season has started: enter the player's statistics to date. They become both his season and
his bench figures, so they do not count for his new team.

; ---------------------------------------------------------------- draft: Quit menu
@86 Continue Draft
Goes back to the draft; the team whose turn it was picks now.
@87 Quit for Today
Holds the draft until another day. The main menu then offers to resume it at the same team's
turn. No League Update can run while a draft is held.
@88 Close Out Draft
Ends the draft or auction for good, after you confirm it. Weekly League Updates can then begin.

; ---------------------------------------------------------------- statistics entry menu
@89 FINISHED WITH THIS PLAYER
Keeps the figures typed for this player and goes on.
@90 Passing Stats
Pass attempts, completions, passing yards, touchdown passes and interceptions thrown.
@91 Rushing / Receiving Stats
Rushing attempts and yards, pass receptions, receiving yards and the touchdowns he scored
running or catching.
@92 Kicking Stats
Field goals and extra points made.
@93 Defensive Stats
Quarterback sacks (halves allowed), interceptions made and defensive touchdowns.

@94 Choose a team
Choose a team with the Up and Down arrow keys and press Enter. Each line shows the team and its
owner.

; ---------------------------------------------------------------- Player Options menu
@95 View Stats
Shows the player's contract and his active, bench, season and last-week statistics.
@96 Change Position
Moves the player to another lineup position; the player who held it becomes a reserve. Moving a
reserve into the lineup may cost the league's activation fee.
@97 Extend Contract
Auction leagues only: extends the contract by 1 to 5 years. Each year adds the league's raise to
the salary, and the contract becomes guaranteed. A player can be extended once.
@98 Release Player
Releases the player to the free agents; what he earned stays with the team. Releasing a
guaranteed contract costs his salary for each year left.
@99 Change Real Life Team
Records that the player moved to another real-life team.
@100 Return to Main Menu
Leaves Player Options.

; ---------------------------------------------------------------- weekly statistics entry
@101 Season-to-date entry
Type the player's season-to-date totals. The difference from the totals stored before becomes
his last-week figures.
@102 Weekly entry
Type the player's statistics of this week's game. They are added to his season totals.
@118 Entering statistics (shown after 101 and 102)
Choose a screen from the menu, type the figures and confirm them; choose FINISHED WITH THIS
PLAYER when done. The figures of a reserve do not count for his team.

; ---------------------------------------------------------------- League Editor menu
@103 Change a Team/Owner Name
Choose a team and type its new name or its owner's new name.
@104 Add an Expansion Team
Adds a team after the last one, with an empty roster. A league has at most 15 teams.
@105 Delete a Team
Deletes a team and its roster after you confirm it. The teams after it move down one number. Its
players do not become free agents.
@106 Return To Main Menu
Leaves the League Editor.

; ---------------------------------------------------------------- player edit and search
@107 Guaranteed contract
Type YES when the player's contract has been extended and is guaranteed, NO otherwise. A
guaranteed player costs a fee when he is released.
@108 Player to find
Type all or part of a name; capital and small letters are alike. Every roster is searched, team
by team. An empty entry shows every place; Esc returns without searching.
@109 Balances cleared at close-out
The close-out sets every team's amount due to zero. The teams listed still owe (or, below zero,
are owed) the amounts shown: settle them outside the system. NO stops with nothing changed.
@110 How the player was acquired
How and when the player joined the team, for example Signed as Free Agent and the date, or the
season and round of the draft. 45 characters at most.

@111 Held League Update
The weekly update was stopped between two real teams on the date shown. YES goes on with the real
team named, where it stopped; NO returns to the menu with nothing changed.
@112 League Update not finished
The weekly update was stopped before the real team shown: the teams after it still hold an earlier
week's figures, which would be counted again. NO returns; finish the League Update first.
@113 Pay weekly winners?
YES pays this week's winners their payoffs out of the prize fund and lists them in the
standings text. NO pays nothing. A week already paid on this league date is asked for again.
@114 Print fees due and payable?
YES prints each team's amount due in the newsletter; NO leaves the list out.
@115 Print destination
Choose Disk File to save the printout as a text file in the data directory, or Printer to print
it now.
@116 Next real team
The players of this real-life team are done. Answer YES to go on with the next team.
@117 Stopping the update (shown after 116)
Answer NO to stop here: the next League Update starts with the next real team and asks for no
player twice.
@119 Statistics of a free agent
Type the free agent's statistics to date for this season. They become both his season and his
bench figures, so only what he does from now on counts for the team.
@120 Roster printout
Print Contract Status lists each player's position, salary and contract. Print Active Stats
lists what each player earned for the team, section by section, with the team's totals.
@121 Years of the extension
Type how many years to extend the contract, 1 to 5. Each year adds the league's raise to the
salary. Type 0 to leave without a change.
@122 Commissioner's notes
Answer YES to type up to 15 lines of notes that are printed at the end of the newsletter.
@123 Payment
Type the amount the team has paid, in dollars. It is taken off the amount due; paying more leaves
a credit. Esc leaves without recording anything.
@125 Back up data files?
YES copies the league's files to the backup place before Gridvane ends; NO ends without a copy.
@126 Must choose team first
This command works on one team. Choose Select Team in the Manager's Options first, then choose
the command again.
@127 Draft in progress
A player draft or auction is being held. Close it out from the Commissioner's Options before the
weekly update: an update cannot run while a draft is held.
@128 League date
Type the date as month, day and year, two digits each: years 87 to 99 are 1987 to 1999, 00 to
86 are 2000 to 2086. Left and Right move between the places, Enter takes the date and Esc keeps
the date as it was.
@129 Choosing a player
Choose a player of the roster with the arrow keys and press Enter; Left and Right switch columns.
Places beyond the league's roster size cannot be chosen. Esc returns.
@130 SEASON figure
The player's season total of this statistic: all he did this season, for any team, as a starter
or as a reserve.
@131 BENCH figure
The part of the season total that does not count for his team: what he had before the team got
him and what he did as a reserve.
@132 LAST WEEK figure
What he did in his last game, counted only when he held a starting position. It goes into the
weekly standings and the league records.
@133 Continue search?
Answer NO to stop at the player shown. Answer YES to look for the next player whose name matches.
@134 Player's statistics
View Contract Stats shows his salary and contract. The statistics screens show each figure as
ACTIVE (counts for this team), BENCH, TOTAL (the season) and LAST WEEK.
@135 Players to trade
Move to each player this team gives in the trade and press Enter to mark him; Enter again takes
the mark away. Left and Right switch columns. Press Esc when finished.
@136 Pause between pages?
Answer YES to stop after each page, for example to put in paper; a key goes on. Answer NO to
print all pages at once.
@137 Some rosters incomplete
A team has no player in some starting position. Answer NO to fill the lineups first with
Individual Player Options, or YES to enter the statistics anyway.

; ---------------------------------------------------------------- Prize Fund Options menu
@138 View Team Expenditures To Date
Lists what each team has been charged since the last close-out: fees, auction prices and kept
salaries.
@139 View Team Weekly Winnings
Lists the weekly payoffs that each team has won this season.
@140 View Prize Fund Distribution
Shows the prize fund, the weekly payoffs still to be paid and how the rest is shared at the end
of the season: 40, 30, 20 and 10 percent for places 1 to 4.
@141 Accounts Receivable
Lists what each team owes. Choose a team to record a payment it has made.
@142 Return To Main Menu
Leaves the Prize Fund Options.

@143 Trade fees
Type the part of the trade fees that the other team pays, from 0 to the total. The selected team
pays the rest. Both shares go into the prize fund.
@144 Off-season roster
Mark the players this team keeps (12 at most) with Enter; Enter again takes a mark away. Press
Esc when finished. Unmarked players are released; a guaranteed contract is asked about first.
)HELP";
}

}  // namespace gv

/*
 * Gives names to plain int record numbers, the kind of value a screen puts in ui.helpTopic before
 * HelpKey runs the installed viewer. Each number is tied to a record's place in the help file, so
 * changing one here without moving the record brings up a different text. The values are all
 * distinct but not continuous.
 */
#pragma once
// The topics of the help file that screens name, one name each: F1 shows record n of gvn.hlp
// for topic n. The menus derive the topics of their entries themselves (ui/menu.cpp).
namespace gv::topic {

// Topic 0 has no name here; InsertDiskPrompt sets it as a bare number.
inline constexpr int kTeamNames = 1;
inline constexpr int kPlayerName = 3;
inline constexpr int kDollarAmount = 4;
inline constexpr int kContractYear = 5;
inline constexpr int kCorrectingStatistics = 8;
inline constexpr int kConfirmation = 30;
inline constexpr int kUndoQuestion = 31;
inline constexpr int kSeasonInProgress = 70;
inline constexpr int kSeasonStarted = 71;
inline constexpr int kKeeperLimit = 72;
inline constexpr int kAmountsDueList = 80;
inline constexpr int kInsufficientFunds = 81;
inline constexpr int kLineupPosition = 82;
inline constexpr int kDeleteTeam = 83;
inline constexpr int kRealTeam = 84;
inline constexpr int kPickedPlayerStatistics = 85;
inline constexpr int kCloseOutDraft = 88;
inline constexpr int kChooseTeam = 94;
inline constexpr int kSeasonToDateEntry = 101;
inline constexpr int kWeeklyEntry = 102;
inline constexpr int kGuaranteedContract = 107;
inline constexpr int kPlayerToFind = 108;
inline constexpr int kHowAcquired = 110;
// 109 stands after 110: every value is written out, so the order of the lines has no effect and
// they can be moved freely.
inline constexpr int kClearBalances = 109;
inline constexpr int kHeldUpdate = 111;
inline constexpr int kWeekNotFinished = 112;
inline constexpr int kWeeklyPayoff = 113;
inline constexpr int kFeesInNewsletter = 114;
inline constexpr int kPrintDestination = 115;
inline constexpr int kNextRealTeam = 116;
inline constexpr int kFreeAgentStatistics = 119;
inline constexpr int kRosterPrintout = 120;
inline constexpr int kExtensionYears = 121;
inline constexpr int kAddNotes = 122;
inline constexpr int kPayment = 123;
inline constexpr int kNotes = 124;
inline constexpr int kBackUpDataFiles = 125;
inline constexpr int kMustChooseTeam = 126;
inline constexpr int kDraftInProgress = 127;
inline constexpr int kLeagueDate = 128;
inline constexpr int kChoosingAPlayer = 129;
inline constexpr int kSeasonFigure = 130;
inline constexpr int kBenchFigure = 131;
inline constexpr int kLastWeekFigure = 132;
inline constexpr int kContinueSearch = 133;
inline constexpr int kPlayerStatistics = 134;
inline constexpr int kPlayersToTrade = 135;
inline constexpr int kPauseBetweenPages = 136;
inline constexpr int kRostersIncomplete = 137;
inline constexpr int kTradeFees = 143;
// A new name takes the number of its record, not simply the next one after this.
inline constexpr int kOffSeasonRoster = 144;

}  // namespace gv::topic

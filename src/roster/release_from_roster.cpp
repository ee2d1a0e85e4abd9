// SPDX-License-Identifier: MIT
#include "roster/release_from_roster.h"

#include <optional>
#include <string>
#include <vector>

#include "roster/charge_fee.h"
#include "roster/release_player.h"
#include "roster/roster_places.h"
#include "roster/transaction_log.h"
#include "session/session.h"
#include "store/player_record.h"
#include "store/rollback_journal.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// The answer both release questions are given to open on, and the result they are compared with.
constexpr int kAnswerNo = 2;

// The fee of a guaranteed contract: the salary of every season it still runs past this one.
float ReleaseFee(const Session& s, const PlayerRecord& player) {
  // A contract that expires in 1995, seen in 1993 at a salary of 12.5, costs 2 x 12.5 = 25. One
  // that expires this season costs 0.
  return static_cast<float>(player.contractExpires - s.currentYear) * player.salary;
}

void ShowGuaranteedFee(Session& s, const std::string& name, float fee) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 10, 10, 14, 70);
  std::string contract = UpperCaseName(name) + " is under a guaranteed contract";
  // 59 columns from column 11 fill the inside of the box, whose sides stand at 10 and 70. The
  // lines below use 39 columns from 21, which keeps the same middle, column 40.
  screen.PrintAt(11, 11, CenterText(contract, 59));
  std::string before = "Before Releasing This Player";
  screen.PrintAt(12, 21, CenterText(before, 39));
  // Number text starts with a blank for a positive number, so without the trim a fee of 25 would
  // read "$ 25".
  std::string feeLine = "a fee of $" + LTrim(NumberText(fee)) + " must be paid>";
  screen.PrintAt(13, 21, CenterText(feeLine, 39));
}

// What the player earned goes to the released-players record: one that could not hold it refuses
// the release before anything is written.
bool ReleasedRecordTakesHim(Session& s, int place, const std::string& name) {
  // Checked for this one place only, with nothing written yet, so a refusal has nothing to undo.
  if (ReleasedRecordHolds(s, {place})) return true;
  PlayTune(s.ui.screen, 1);
  std::vector<std::string> lines{name, "Released Players Statistics Would Overflow",
                                 "Nothing Was Recorded", "Press Any Key"};
  for (std::string& line : lines) line = CenterText(line, 42);
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 16;
  alert.left = 16;
  Windows(s.ui, alert, lines);
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
  return false;
}

}  // namespace

// Every question and check comes before the journal is opened, so each early return leaves the
// files as they were. A full released-players record also returns kKept, just as an unconfirmed
// release does.
ReleaseOutcome ReleaseFromRoster(Session& s, int place) {
  s.Enter("Player Options");
  const PlayerRecord player = ReadPlace(s, place);
  const std::string name = RTrim(player.name);

  ClearScreen(s);
  s.ui.helpTopic = topic::kConfirmation;
  if (Verify(s.ui, 8, 27, name, "Release This Player?", kAnswerNo) == kAnswerNo)
    return ReleaseOutcome::kKept;
  if (!ReleasedRecordTakesHim(s, place, name)) return ReleaseOutcome::kKept;

  // Empty means the contract is not guaranteed. A guaranteed one holds a value even when the fee
  // is 0, so it is still asked about and charged.
  std::optional<float> fee;
  if (player.contractExtended == 1) {
    fee = ReleaseFee(s, player);
    ShowGuaranteedFee(s, name, *fee);
    s.ui.helpTopic = topic::kConfirmation;
    if (Verify(s.ui, 16, 27, "Release This Player?", "", kAnswerNo) == kAnswerNo)
      return ReleaseOutcome::kFeeDeclined;
    // A fee that does not fit ends the release like a declined one, before any file is touched.
    if (!FeeFits(s, s.selectedTeam, *fee)) return ReleaseOutcome::kFeeDeclined;
  }

  // The fee, the log line and the emptied place are one unit.
  RollbackJournal unit(s.files, "release",
                       "Release Player: " + name + " from " +
                           RTrim(s.teamNames[static_cast<std::size_t>(s.selectedTeam)]));
  if (fee) ChargeTeamFee(s, s.selectedTeam, *fee);
  AppendTransaction(
      s.files,
      ReleaseLine(name, s.teamNames[static_cast<std::size_t>(s.selectedTeam)], s.currentDate));
  // Comes after the log line, which uses the name read at the start, not the record emptied here.
  ReleasePlayer(s, place);
  // Must stay behind all three writes, since they count as one unit only when committed together.
  unit.Commit();
  return ReleaseOutcome::kReleased;
}

}  // namespace gv

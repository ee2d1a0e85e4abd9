// SPDX-License-Identifier: MIT
#include "free_agent_session.h"

#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "roster/transaction_log.h"
#include "shell/startup.h"
#include "store/roster_file.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace gv::test {

// Builds a two-team league on disk, loads a session from it, and gives tests scripted keys and
// views of the resulting files. Keys are queued before the operation runs, and results are read
// back from disk.
FreeAgentSessionTest::FreeAgentSessionTest() {
  lg.Teams(2).Config([](LeagueConfig& c) { c.defenseUsed = 1; });
}

void FreeAgentSessionTest::Start() {
  data = lg.Write(dir.path());
  // Later opens use bare file names, so the move into the data directory comes first.
  test::Enter(s.files, data);
  s.config = lg.config();
  s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
  FillBuiltInLists(s);
  LoadRealTeams(s);
  LoadTeams(s);
  ResetWindowStyles(s.ui);
  s.currentDate = "09-01-1991";
  s.longDate = "Sunday, September 01,1991";
  s.currentYear = 1991;
  s.selectedTeam = 1;
  s.OpenRoster(1);
}

void FreeAgentSessionTest::Restart() {
  s.CloseRoster();
  s.mgmtFile.reset();
  std::filesystem::remove_all(data);
  Start();
}

void FreeAgentSessionTest::Keys(std::initializer_list<int> codes) { term.PushKeys(codes); }

void FreeAgentSessionTest::Type(const std::string& text) {
  for (unsigned char c : text) term.PushKey(c);
}

void FreeAgentSessionTest::Answer(bool yes, bool startsOnYes) {
  // The flush point separates the answer from keys typed ahead. Answer(false, true) then queues
  // Right and Enter, Answer(true, true) Enter alone.
  term.PushFlushPoint();
  if (yes != startsOnYes) term.PushKey(startsOnYes ? key::kRight : key::kLeft);
  term.PushKey(key::kEnter);
}

std::string FreeAgentSessionTest::Bytes(const std::string& name) const {
  std::ifstream in(data / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FreeAgentSessionTest::LoggedLines() const {
  std::vector<std::string> lines = s.files.ReadTextLines((data / kTransactionLogName).string());
  EXPECT_FALSE(lines.empty());
  // EXPECT_FALSE does not stop the function, so this return keeps front() off an empty vector.
  if (lines.empty()) return lines;
  EXPECT_EQ(lines.front(), TransactionLogHeading());
  lines.erase(lines.begin());
  return lines;
}

std::string FreeAgentSessionTest::LeagueFiles() const {
  // A missing log reads as empty, so writing a first one also shows as a change.
  return Bytes(TeamFileName(1)) + "|" + Bytes(TeamFileName(2)) + "|" + Bytes("Mgmt.dat") + "|" +
         Bytes(kTransactionLogName);
}

}  // namespace gv::test

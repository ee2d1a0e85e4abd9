// SPDX-License-Identifier: MIT
#include "draft_session.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "store/record_file.h"
#include "support/league_session.h"
#include "ui/keys.h"
#include "ui/text.h"

namespace gv::test {

// Builds a league of three teams with rosters of four, loads it into a Session and turns a test's
// choices into queued keys. Start() sets `data`, so it must run before the helpers that read
// files, and a change to `lg` reaches the disk only through the next Start() or Restart(). The key
// helpers only queue; the test then runs the draft and reads the records or the screen.
std::string CenterLine(std::string text, int width) { return CenterText(text, width); }

DraftSessionTest::DraftSessionTest() {
  lg.Teams(3).Config([](LeagueConfig& c) { c.rosterSize = 4; });
}

void DraftSessionTest::Start() {
  data = lg.Write(dir.path());
  test::Enter(s.files, data);
  LoadLeague(s, lg);
  s.currentDate = "09-01-1991";
  s.longDate = "Sunday, September 01,1991";
  s.currentYear = 1991;
}

// The roster and management file are let go before the directory is deleted under them. Queued
// keys stay queued.
void DraftSessionTest::Restart() {
  s.CloseRoster();
  s.mgmtFile.reset();
  s.selectedTeam = 0;
  std::filesystem::remove_all(data);
  Start();
}

void DraftSessionTest::Type(const std::string& text) {
  // Going through unsigned char keeps bytes above 127 from becoming negative key codes.
  for (unsigned char c : text) term.PushKey(c);
}

void DraftSessionTest::Answer(bool yes, bool startsOnYes) {
  term.PushFlushPoint();
  // Answer(false, true) sends Right and Enter; Answer(true, true) sends Enter alone.
  if (yes != startsOnYes) term.PushKey(startsOnYes ? key::kRight : key::kLeft);
  term.PushKey(key::kEnter);
}

void DraftSessionTest::Menu(int entry) {
  for (int k = 1; k < entry; ++k) term.PushKey(key::kDown);
  term.PushKey(key::kEnter);
}

void DraftSessionTest::DraftPick(const std::string& name) {
  Menu(1);
  Type(name);
  Keys({key::kEnter, key::kEnter, key::kEnter});
  Answer(true, true);
}

StandingRecord DraftSessionTest::Order(int k) const {
  const RecordFile order(s.files, "standing.dat", StandingRecord::kSize,
                         RecordFile::IfMissing::kFail);
  return ReadRecord<StandingRecord>(order, k);
}

std::string DraftSessionTest::Bytes(const std::string& name) const {
  std::ifstream in(data / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string DraftSessionTest::LeagueFiles() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(data))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so two snapshots compare equal only when sorted.
  std::sort(names.begin(), names.end());
  std::string all;
  for (const std::string& name : names) all += name + ":" + Bytes(name) + "|";
  return all;
}

std::string DraftSessionTest::TeamOnScreen() const { return Trim(term.RowText(9).substr(20, 39)); }

}  // namespace gv::test

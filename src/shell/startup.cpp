// SPDX-License-Identifier: MIT
#include "shell/startup.h"

#include <functional>
#include <optional>
#include <utility>

#include "calendar/date_entry.h"
#include "calendar/dates.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/version.h"
#include "roster/transaction_log.h"
#include "session/session.h"
#include "shell/damaged_league.h"
#include "shell/title_picture.h"
#include "store/import_journal.h"
#include "store/leader_flags.h"
#include "store/league_config.h"
#include "store/league_file_names.h"
#include "store/league_lock.h"
#include "store/league_record.h"
#include "store/positions.h"
#include "store/real_team_record.h"
#include "store/rollback_journal.h"
#include "store/team_record.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr const char* kProgramTitle = "Gridvane Fantasy Football";

std::string WithBackslash(const std::string& dir) {
  return (!dir.empty() && dir.back() == '\\') ? dir : dir + "\\";
}

// Where a DOS-style name lies on this machine, for the line said on the console.
std::string HostPath(const Session& s, std::string_view name) {
  try {
    return s.files.ResolvePath(name).string();
  } catch (const FatalError&) {
    return std::string(name);  // a drive that is not mapped: its DOS name is all there is
  }
}

// Every message that ends the start-up is also said on the console once the terminal is given
// back, as one line naming what is missing and where, so it survives the screen.
[[noreturn]] void EndAfterKey(Session& s, std::string consoleLine) {
  WaitKey(s.ui.screen);
  throw ProgramExit{1, std::move(consoleLine)};
}

std::string MissingFromStart(const Session& s, const std::string& what) {
  return what + " is missing from the league's start directory " + HostPath(s, s.startDirectory) +
         " (gridvane-setup writes it)";
}

// Cases A and B: a file of the program itself is missing from the start directory.
[[noreturn]] void MissingProgramFile(Session& s, const char* line1, const char* line2,
                                     const std::string& what) {
  std::vector<std::string> lines{line1, line2, "current drive/directory"};
  s.ui.styles.alert.top = 10;
  s.ui.styles.alert.left = 25;
  Windows(s.ui, s.ui.styles.alert, lines, "", "");
  EndAfterKey(s, MissingFromStart(s, what));
}

// The first line of case C. A start directory too long for the window's 59 columns is shown by
// its end, so that the line still names the missing file and the window stays on the screen.
std::string ConfigNotFoundLine(const std::string& startDirectory) {
  constexpr std::size_t kWidth = 59;
  std::string line = WithBackslash(startDirectory) + "gvn.CFG not found";
  if (line.size() > kWidth) line = "..." + line.substr(line.size() - (kWidth - 3));
  return line;
}

// Case C: no league configuration in the start directory.
[[noreturn]] void MissingConfig(Session& s) {
  ClearScreen(s);
  std::vector<std::string> texts{ConfigNotFoundLine(s.startDirectory),
                                 "This File is Created by the SETUP Program",
                                 "Included on Your Distribution Diskette",
                                 "",
                                 "PRESS ANY KEY TO EXIT TO DOS ...",
                                 "THEN TYPE 'SETUP' TO RUN THE INSTALLATION PROGRAM"};
  std::vector<std::string> lines;
  lines.reserve(texts.size());
  for (std::string& t : texts) lines.push_back(CenterText(t, 59));
  WindowSpec& prompt = s.ui.styles.prompt;
  prompt.top = 10;
  prompt.left = 10;
  prompt.shadow = 1;
  Windows(s.ui, prompt, lines, "", "");
  const std::string start = HostPath(s, s.startDirectory);
  throw ProgramExit{1, "no league in " + start +
                           ": gvn.cfg is missing (write one with: "
                           "gridvane-setup " +
                           start + ")"};
}

// Case D: no real-team list; the message stands alone and the program ends at once.
[[noreturn]] void MissingTalent(Session& s) {
  s.ui.screen.Clear();
  s.ui.screen.PrintLine("missing file TALENT.DAT");
  s.ui.screen.Flush();
  throw ProgramExit{1, MissingFromStart(s, "the real-team list talent.dat")};
}

// The date box can come up before the help file has been checked: while it is missing, F1
// there only sounds the error signal instead of ending the program on the failed read.
void FixLeagueDate(Session& s) {
  std::function<void()> help = s.ui.showHelp;
  if (!s.files.FileExists(s.helpFilePath)) s.ui.showHelp = nullptr;
  std::string date = s.clock.Today();
  s.currentDate = date;
  s.longDate = CheckDate(s.ui, date, s.currentDate);
  s.currentYear = YearOfDate(s.currentDate);
  s.ui.showHelp = std::move(help);
}

void RememberStartDirectory(Session& s) {
  s.startDirectory = s.files.CurrentDirectory();
  s.startDrive = s.files.CurrentDrive();
  s.helpFilePath = WithBackslash(s.startDirectory) + "gvn.hlp";
  s.ratingTablePath = WithBackslash(s.startDirectory) + "qbag.dta";
}

void ShowPlainTitle(Session& s) {
  Screen& screen = s.ui.screen;
  screen.SetPages(0, 0);
  screen.SetColor(color::kBlack, color::kLightGrey);
  screen.Clear();
  const std::string shade(kScreenCols, static_cast<char>(glyph::kLightShade));
  for (int row = 1; row <= kScreenRows; ++row) screen.PrintAt(row, 1, shade);
  std::vector<std::string> texts{kProgramTitle, "Release " + std::string(ProgramVersion()), "", "",
                                 ""};
  std::vector<std::string> lines;
  lines.reserve(texts.size());
  for (std::string& t : texts) lines.push_back(CenterText(t, 40));
  WindowSpec& info = s.ui.styles.info;
  info.top = 10;
  info.left = 20;
  info.shadow = 1;
  Windows(s.ui, info, lines, "", "Press Any Key");
  WaitKey(screen);
}

void ShowPicture(Session& s, const std::vector<std::uint8_t>& file) {
  const auto pixels = DecodeTitlePixels(file);
  if (!pixels) {
    ShowPlainTitle(s);
    return;
  }
  Screen& screen = s.ui.screen;
  screen.SetPages(0, 0);
  screen.HideCursor();
  const PageCells cells = TitleCells(*pixels);
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& c = cells[(row - 1) * kScreenCols + (col - 1)];
      screen.PutCell(row, col, c.ch, c.attr);
    }
  WaitKey(screen);
  screen.SetColor(color::kLightGrey, color::kBlack);
  screen.Clear();
}

void LoadLeaderFlags(Session& s) {
  s.leaderFlags = ReadLeaderFlags(s.files, "stats.cfg");
  s.leaderFlags[kLeagueStandingsCategory] = 1;
}

// Returns whether the data directory could be entered.
bool MoveToDataDirectory(Session& s) {
  s.dataDrive.clear();
  if (!s.dataDirectory.empty() && !s.startDrive.empty() && s.dataDirectory.find(':') == 1 &&
      s.dataDirectory[0] != s.startDrive[0]) {
    s.dataDrive = s.dataDirectory.substr(0, 1);
    s.files.SelectDrive(s.dataDrive);
  }
  // A failure is not an error here: the disk check below asks for the files.
  return s.files.ChangeDirectory(s.dataDirectory) == 0;
}

// The disk prompt for one missing league file; Esc there ends the program with a line that
// names the file and the data directory as this machine spells it.
void AskForDisk(Session& s, const std::string& fileName, const std::string& what, bool entered) {
  try {
    InsertDiskPrompt(s.ui, s.files, s.dataDirectory + " " + fileName + " not found", s.startDrive);
  } catch (const ProgramExit& e) {
    // Once the data directory was entered it is the current one.
    const std::string where = entered ? HostPath(s, ".") : HostPath(s, s.dataDirectory);
    throw ProgramExit{e.status, entered ? what + " is missing from the data directory " + where
                                        : "the data directory " + where +
                                              " that gvn.cfg names cannot be entered"};
  }
}

// A damaged league ends the start-up with a window naming the file and what is wrong with it,
// and the same on the console; the league is left as it is (gridvane-tool check lists every
// fault, not only the first).
[[noreturn]] void RefuseDamagedLeague(Session& s, const LeagueDamage& damage) {
  constexpr int kWidth = 64;
  ClearScreen(s);
  std::string name = damage.file;
  if (const auto cut = name.find_last_of("\\/:"); cut != std::string::npos) name.erase(0, cut + 1);
  std::vector<std::string> lines{Centered("A League File Is Damaged", kWidth), "",
                                 Centered(name, kWidth)};
  // A fault too long for one line goes on two: what was found, and what it should be; one
  // without that turn is wrapped at the blanks.
  const std::string::size_type should = damage.fault.find(", should be ");
  if (damage.fault.size() > kWidth && should != std::string::npos) {
    lines.push_back(Centered(damage.fault.substr(0, should + 1), kWidth));
    lines.push_back(Centered(damage.fault.substr(should + 2), kWidth));
  } else {
    std::string text = damage.fault;
    for (int line = 0; line < 3 && !text.empty(); ++line) {
      std::string rest;
      WrapText(text, rest, kWidth);
      lines.push_back(Centered(text, kWidth));
      text = rest;
    }
  }
  lines.insert(lines.end(), {"", Centered("The League Has Been Left As It Is", kWidth)});
  for (std::string& line : lines) line = line.substr(0, kWidth);
  s.ui.styles.alert.top = 9;
  s.ui.styles.alert.left = 7;
  Windows(s.ui, s.ui.styles.alert, lines, "", "Press Any Key");
  EndAfterKey(s, HostPath(s, damage.file) + ": " + damage.fault +
                     "; the league was left as it is (gridvane-tool check " +
                     HostPath(s, s.startDirectory) + " lists every fault)");
}

void RefuseIfDamaged(Session& s, const std::optional<LeagueDamage>& damage) {
  if (damage) RefuseDamagedLeague(s, *damage);
}

// One program at a time on a league: a second one shows who holds it and ends, changing
// nothing.
void LockTheLeague(Session& s) {
  std::string heldBy;
  FileLock lock;
  try {
    lock = LockLeague(s.files, "", "gridvane", heldBy);
  } catch (const RefusedLeagueFile& refused) {
    RefuseDamagedLeague(s, {s.files.ToDosPath(refused.file), refused.fault});
  }
  if (lock.Held()) {
    s.leagueLock = std::move(lock);
    return;
  }
  ClearScreen(s);
  std::vector<std::string> lines{Centered("This League Is Already In Use", 54), "",
                                 Centered(heldBy.substr(0, 54), 54), "",
                                 Centered("Only One Program May Use It At A Time", 54)};
  s.ui.styles.alert.top = 9;
  s.ui.styles.alert.left = 13;
  Windows(s.ui, s.ui.styles.alert, lines, "", "Press Any Key");
  EndAfterKey(s, "the league in " + HostPath(s, ".") + " is in use by " + heldBy);
}

// A unit of work that a stopped program left half done is undone before anything reads the
// league, and the commissioner is told which.
void RollBackUnfinishedWork(Session& s) {
  std::optional<std::string> undone;
  try {
    undone = RollBackUnfinished(s.files, s.files.ResolvePath(s.startDirectory));
  } catch (const RefusedLeagueFile& refused) {
    RefuseDamagedLeague(s, {s.files.ToDosPath(refused.file), refused.fault});
  }
  if (!undone) return;
  ClearScreen(s);
  std::vector<std::string> lines{Centered("The last " + *undone + " was not completed", 50),
                                 Centered("and has been undone", 50)};
  WindowSpec& info = s.ui.styles.info;
  info.top = 10;
  info.left = 15;
  info.shadow = 1;
  Windows(s.ui, info, lines, "", "Press Any Key");
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

// A week's import that gridvane-tool was stopped in leaves import.jnl: some rosters hold the
// week, others not. The commissioner is told how to finish it (the commands that would read
// half a week refuse until then); a journal planted to name other files is refused.
void NameUnfinishedImport(Session& s) {
  std::optional<PendingImport> pending;
  try {
    pending = ReadPendingImport(s.files, s.files.ResolvePath("."));
  } catch (const RefusedLeagueFile& refused) {
    RefuseDamagedLeague(s, {s.files.ToDosPath(refused.file), refused.fault});
  }
  if (!pending) return;
  constexpr int kWidth = 56;
  ClearScreen(s);
  std::vector<std::string> lines{
      Centered("A week's statistics import was not finished", kWidth),
      Centered(("(" + pending->fileName + ")").substr(0, kWidth), kWidth), "",
      Centered("Run gridvane-tool import-week --apply FILE", kWidth),
      Centered("with that file to finish it", kWidth)};
  WindowSpec& info = s.ui.styles.info;
  info.top = 9;
  info.left = 11;
  info.shadow = 1;
  Windows(s.ui, info, lines, "", "Press Any Key");
  WaitKey(s.ui.screen);
  CloseWindow(s.ui);
}

void CheckLeagueFiles(Session& s, bool entered) {
  for (;;) {
    bool bothThere = true;
    if (!s.files.FileExists("mgmt.dat")) {
      bothThere = false;
      AskForDisk(s, "MGMT.DAT", "the team file Mgmt.dat", entered);
    }
    if (!s.files.FileExists("TEAM1.DAT")) {
      bothThere = false;
      AskForDisk(s, "TEAM1.DAT", "the first roster file team1.dat", entered);
    }
    if (bothThere) return;
  }
}

void CreateLeagueRecords(Session& s) {
  if (s.files.FileExists("lgrecord.dat")) return;
  std::vector<std::uint8_t> bytes;
  for (int n = 1; n <= 9; ++n) {
    const auto encoded = NewLeagueRecordBytes(s.recordTitles[n]);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  s.files.WriteBinaryFileAtomic("lgrecord.dat", bytes);
}

}  // namespace

std::string LeagueTitleOf(const std::string& leagueCode) {
  if (leagueCode == "nfl") return "THE NATIONAL FOOTBALL LEAGUE";
  if (leagueCode == "cfl") return "THE CANADIAN FOOTBALL LEAGUE";
  if (leagueCode == "wfl") return "THE WORLD AMERICAN FOOTBALL LEAGUE";
  if (leagueCode == "ncaa") return "THE NCAA";
  return {};
}

void FillBuiltInLists(Session& s) {
  static const char* const kTitles[] = {
      "QB RATING",       "RUSHING YARDAGE", "RECEPTIONS",
      "PASSING YARDAGE", "TOTAL YARDAGE",   "POINTS SCORED",
      "QB SACKS",        "INTERCEPTIONS",   "HIGHEST STANDINGS TOTAL"};
  s.positionNames[0] = s.positionLabels[0] = s.recordTitles[0] = "";
  for (int i = 1; i <= 14; ++i) {
    s.positionNames[i] = PositionName(i);
    s.positionLabels[i] = PositionLabel(i);
  }
  for (int i = 1; i <= 9; ++i) s.recordTitles[i] = Trim(kTitles[i - 1]);
}

void LoadRealTeams(Session& s) {
  RecordFile talent(s.files, "talent.dat", RealTeamRecord::kSize, RecordFile::IfMissing::kFail);
  s.realTeamCount = 0;
  s.realTeamLimit = RealTeamLimit(talent.RecordCount());
  for (int k = 1; k <= kMaxRealTeams; ++k) {
    s.realTeamNames[k].clear();
    s.realTeamNicknames[k].clear();
  }
  for (int k = 1; k <= s.realTeamLimit; ++k) {
    const RealTeamRecord team = ReadRecord<RealTeamRecord>(talent, TalentRecordOf(k));
    const std::string city = RTrim(team.city);
    // A blank city (zero bytes too) is no team either: other setup programs leave the unused
    // numbers so, and a short file reads as blank records past its end.
    if (city == "open" || city.empty()) {
      s.realTeamNames[k] = std::string(25, static_cast<char>(glyph::kLightShade));
      s.realTeamNicknames[k].clear();
    } else {
      s.realTeamNames[k] = Trim(team.city) + " " + Trim(team.nickname);
      s.realTeamNicknames[k] = Trim(team.nickname);
      ++s.realTeamCount;
    }
  }
  s.leagueCode = LowerCase(RTrim(ReadRecord<RealTeamRecord>(talent, kLeagueCodeRecord).city));
  s.leagueTitle = LeagueTitleOf(s.leagueCode);
}

void LoadTeams(Session& s) {
  RecordFile& mgmt = s.Mgmt();
  s.teamCount = 0;
  for (int i = 1; i <= kMaxTeams; ++i) {
    const TeamRecord team = ReadRecord<TeamRecord>(mgmt, i);
    if (RTrim(team.teamName) == "open") break;
    ++s.teamCount;
    s.teamNames[i] = RTrim(team.teamName);
    s.ownerNames[i] = RTrim(team.ownerName);
  }
  const TeamRecord league = ReadRecord<TeamRecord>(mgmt, 16);
  s.leagueBanner = RTrim(league.teamName) + "    Commissioner: " + RTrim(league.ownerName);
}

void ReloadLeague(Session& s) {
  s.CloseRoster();
  s.selectedTeam = 0;
  s.mgmtFile.reset();
  s.configFile.reset();
  const std::string dataDirectory = s.files.CurrentDirectory();
  s.files.SelectDrive(s.startDrive);
  s.files.ChangeDirectory(s.startDirectory);
  s.configFile.emplace(s.files, "gvn.cfg", LeagueConfig::kSize, RecordFile::IfMissing::kFail);
  s.config = ReadRecord<LeagueConfig>(*s.configFile, 1);
  LoadLeaderFlags(s);
  LoadRealTeams(s);
  if (!s.dataDrive.empty()) s.files.SelectDrive(s.dataDrive);
  s.files.ChangeDirectory(dataDirectory);
  s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize, RecordFile::IfMissing::kFail);
  LoadTeams(s);
}

void ShowTitle(Session& s) {
  if (s.files.FileExists("title.scn"))
    ShowPicture(s, s.files.ReadFileBytes("title.scn"));
  else
    ShowPlainTitle(s);
}

void StartUp(Session& s) {
  s.ui.screen.SetPages(0, 0);
  // The start directory and the window styles come before the date, which may ask for a date:
  // F1 there shows its help in a help window.
  RememberStartDirectory(s);
  ResetWindowStyles(s.ui);
  FixLeagueDate(s);
  ShowTitle(s);
  FillBuiltInLists(s);
  if (!s.files.FileExists(s.helpFilePath))
    MissingProgramFile(s, "File gvn.HLP not found", "gvn.HLP must be in the",
                       "the help file gvn.hlp");
  if (!s.files.FileExists(s.ratingTablePath))
    MissingProgramFile(s, "File QBag.DTA not found", "QBag.dta must be in the",
                       "the rating table qbag.dta");
  if (!s.files.FileExists("gvn.cfg")) MissingConfig(s);
  RefuseIfDamaged(s, MisfitFile(s.files, {"gvn.cfg", "stats.cfg", "talent.dat", s.helpFilePath,
                                          s.ratingTablePath}));
  s.configFile.emplace(s.files, "gvn.cfg", LeagueConfig::kSize, RecordFile::IfMissing::kFail);
  s.config = ReadRecord<LeagueConfig>(*s.configFile, 1);
  s.dataDirectory = UpperCase(Trim(s.config.dataPath));
  LoadLeaderFlags(s);
  if (!s.files.FileExists("talent.dat")) MissingTalent(s);
  LoadRealTeams(s);
  const bool entered = MoveToDataDirectory(s);
  CheckLeagueFiles(s, entered);
  LockTheLeague(s);
  // Before anything is written through them: a league file planted as a link out of the league
  // would have the rollback and every command write wherever it leads.
  if (const auto link =
          LinkOutOfLeague(s.files.ResolvePath(s.startDirectory), s.files.ResolvePath(".")))
    RefuseDamagedLeague(s, {s.files.ToDosPath(link->file), link->fault});
  // The rollback comes before the checks: it puts back only bytes the program itself kept
  // before it changed them, so it returns the league to how the last whole operation left it,
  // and that is the league the checks judge.
  RollBackUnfinishedWork(s);
  NameUnfinishedImport(s);
  RefuseIfDamaged(s, FirstFault(s));
  s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize, RecordFile::IfMissing::kFail);
  LoadTeams(s);
  s.files.DeleteLeftoverTemporaries(".");
  CreateLeagueRecords(s);
  s.files.WriteWorkFile("temp.tmp", std::vector<std::string>{"xxx"});
  CreateTransactionLog(s.files);
  s.selectedTeam = 0;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
// Every YES/NO question of the program shows help of its own: the topic the code sets before it
// asks, found by walking the sources, must be the one this table names, and must have a text.
// A question that set no topic would show whatever the screen before it left (a League Update's
// "Begin next team?" on the payoff question).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "setup/help_file.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The topic numbers of ui/help_topics.h by name ("topic::kConfirmation" -> 30).
std::map<std::string, int> TopicNumbers() {
  std::map<std::string, int> numbers;
  const std::regex constant(R"(inline constexpr int (k\w+) = (\d+);)");
  for (const std::string& line : LinesOf(fs::path(GV_SOURCE_DIR) / "src/ui/help_topics.h")) {
    std::smatch m;
    if (std::regex_search(line, m, constant)) numbers["topic::" + m[1].str()] = std::stoi(m[2]);
  }
  return numbers;
}

struct Question {
  std::string where;  // file relative to src/ and the question's first text
  std::string topic;  // the expression its helpTopic was last set to in the function
};

// Every Verify and VerifyText call under src/ but the dialogs themselves, with the help topic
// its function last set before it ("" when none).
std::vector<Question> QuestionsOfTheProgram() {
  const fs::path src = fs::path(GV_SOURCE_DIR) / "src";
  const std::regex call(R"(\bVerify(Text)?\((s\.|s_\.)?ui,)");
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  const std::regex topic(R"(helpTopic = ([^;]+);)");
  std::vector<Question> questions;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (entry.path().extension() != ".cpp" || entry.path().filename() == "dialogs.cpp") continue;
    const std::vector<std::string> lines = LinesOf(entry.path());
    std::string set;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (!line.empty() && line[0] != ' ' && line[0] != '/' && line[0] != '#') set.clear();
      std::smatch m;
      if (std::regex_search(line, m, topic)) set = m[1].str();
      if (!std::regex_search(line, m, call)) continue;
      // The question's first text: the first literal of the call that is not empty, on its
      // line or the next.
      std::string text = "(lines)";
      const std::string rest = m.suffix().str() + (i + 1 < lines.size() ? lines[i + 1] : "");
      for (std::sregex_iterator it(rest.begin(), rest.end(), literal), end; it != end; ++it) {
        if ((*it)[1].length() == 0) continue;
        text = (*it)[1].str();
        break;
      }
      questions.push_back({fs::relative(entry.path(), src).string() + ": " + text, set});
    }
  }
  return questions;
}

TEST(QuestionTopics, EveryQuestionShowsTheHelpOfItsOwnTopic) {
  // Where each question is asked (its file and its first text) and the topic it shows; 0 where
  // a question has no help on purpose.
  std::multiset<std::pair<std::string, std::string>> expected = {
      {"draft/draft_preparation.cpp: Has The Season", "topic::kSeasonStarted"},
      {"draft/player_draft.cpp: Close Out", "topic::kCloseOutDraft"},
      {"draft/player_draft.cpp: End of Round", "topic::kConfirmation"},
      {"draft/player_draft.cpp: Is Data Correct?", "topic::kConfirmation"},
      {"finance/accounts_receivable.cpp: Correct?", "topic::kConfirmation"},
      {"newsletter/news_letter.cpp: Pause Between Pages?", "topic::kPauseBetweenPages"},
      {"newsletter/news_letter.cpp: Print Fees Due", "topic::kFeesInNewsletter"},
      {"newsletter/news_letter.cpp: Would You Like To Add", "topic::kAddNotes"},
      {"roster/free_agent.cpp: Is Data Correct", "0"},
      {"roster/player_options_extension.cpp: Sign This Contract?", "topic::kConfirmation"},
      {"roster/player_trades.cpp: Correct?", "topic::kConfirmation"},
      {"roster/player_trades.cpp: Correct?", "topic::kConfirmation"},
      {"roster/player_trades.cpp: No Player Marked:", "topic::kConfirmation"},
      {"roster/release_from_roster.cpp: Release This Player?", "topic::kConfirmation"},
      {"roster/release_from_roster.cpp: Release This Player?", "topic::kConfirmation"},
      {"season/end_season.cpp: (lines)", "topic::kClearBalances"},
      {"season/end_season.cpp: Continue?", "topic::kConfirmation"},
      {"season/end_season.cpp: Close-Out Not Finished", "topic::kConfirmation"},
      {"season/end_season.cpp: Not Marked To Keep?", "topic::kConfirmation"},
      {"season/end_season.cpp: Print Out List of", "topic::kConfirmation"},
      {"season/end_season.cpp: Release This Player?", "topic::kConfirmation"},
      {"season/end_season.cpp: Season Already Closed", "topic::kConfirmation"},
      {"season/league_editor.cpp: Is Data Correct?", "topic::kConfirmation"},
      {"season/league_editor.cpp: Delete This Team?", "topic::kDeleteTeam"},
      {"shell/backup.cpp: Back Up Data Files?", "topic::kBackUpDataFiles"},
      {"shell/undo.cpp: (lines)", "topic::kUndoQuestion"},
      {"stats/payoffs.cpp: Pay Week Again?", "topic::kWeeklyPayoff"},
      {"stats/payoffs.cpp: Pay Weekly Winners?", "topic::kWeeklyPayoff"},
      {"stats/player_edit.cpp: Correct?", "topic::kConfirmation"},
      {"stats/player_edit.cpp: Is Data Correct?", "topic::kConfirmation"},
      {"stats/player_search.cpp: Continue Search?", "topic::kContinueSearch"},
      {"stats/stat_input.cpp: Is Data Correct?", "topic::kConfirmation"},
      {"stats/stat_update.cpp:  Finished", "topic::kNextRealTeam"},
      {"stats/stat_update.cpp: League Update Held At ", "topic::kWeekNotFinished"},
      {"stats/stat_update.cpp: League Update Held", "topic::kHeldUpdate"},
      {"stats/stat_update.cpp: Some Rosters Incomplete", "topic::kRostersIncomplete"},
  };
  std::multiset<std::pair<std::string, std::string>> asked;
  for (const Question& q : QuestionsOfTheProgram()) asked.insert({q.where, q.topic});
  for (const auto& [where, topic] : asked)
    EXPECT_EQ(asked.count({where, topic}), expected.count({where, topic}))
        << where << ": " << topic;
  for (const auto& [where, topic] : expected)
    EXPECT_TRUE(asked.count({where, topic})) << "not asked so: " << where << ": " << topic;

  const std::map<std::string, int> numbers = TopicNumbers();
  const std::map<int, std::string> texts = BuiltInHelpTexts();
  for (const auto& [where, topic] : expected) {
    if (topic == "0") continue;
    SCOPED_TRACE(where);
    ASSERT_TRUE(numbers.count(topic)) << topic;
    const int n = numbers.at(topic);
    EXPECT_TRUE(texts.count(n) && !texts.at(n).empty()) << "topic " << n << " has no text";
  }
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
// Every help text must be present for each topic a screen sets, and must fit the help window.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "help/help_viewer.h"
#include "session/session.h"
#include "setup/help_file.h"
#include "setup_run.h"
#include "support/fake_clock.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Menus whose entries choose the topic: entry + offset.
struct MenuTopics {
  const char* menu;
  int offset;
  int entries;
};
constexpr MenuTopics kMenus[] = {
    {"Update Stats drop-down", 49, 2},
    {"Manager's Options drop-down", 51, 7},
    {"Commissioner's Options drop-down", 58, 8},
    {"End Program drop-down", 66, 2},
    {"statistics entry menu", 88, 5},
    {"draft team menu", 72, 7},
    {"draft Quit menu", 85, 3},
    {"Player Options menu", 94, 6},
    {"League Editor menu", 102, 4},
    {"Prize Fund Options menu", 137, 5},
};

// Topics that screens, fields and dialogs set directly.
constexpr int kScreenTopics[] = {1,   3,   4,   5,   8,   30,  69,  70,  71,  72,  81,  82,
                                 84,  85,  88,  94,  101, 102, 107, 108, 110, 115, 116, 117,
                                 118, 119, 120, 121, 122, 123, 124, 126, 127, 128, 129, 130,
                                 131, 132, 133, 134, 135, 136, 137, 143, 144};

// Topics shown around the list of editing keys.
bool IsEditingTopic(int topic) { return (topic >= 1 && topic <= 10) || topic == 124; }

std::set<int> UsedTopics() {
  std::set<int> topics(std::begin(kScreenTopics), std::end(kScreenTopics));
  for (const auto& m : kMenus)
    for (int entry = 1; entry <= m.entries; ++entry) topics.insert(m.offset + entry);
  for (int topic = 1; topic <= 10; ++topic) topics.insert(topic);
  return topics;
}

TEST(HelpTexts, EveryTopicThatAScreenSetsHasAText) {
  const auto texts = BuiltInHelpTexts();
  for (int topic : UsedTopics()) EXPECT_EQ(texts.count(topic), 1u) << "topic " << topic;
}

TEST(HelpTexts, EveryTextFitsItsRecordAndIsPlainText) {
  for (const auto& [topic, text] : BuiltInHelpTexts()) {
    EXPECT_LE(text.size(), 250u) << "topic " << topic;
    for (unsigned char c : text) EXPECT_TRUE(c >= 32 && c < 127) << "topic " << topic;
  }
}

// The help viewer itself shows every topic of the file that setup writes, with the selected
// team (a name of the full 30 characters) or the note that none is selected; a text that did not
// fit the screen would stop it with the window engine's off-screen error.
TEST(HelpTexts, TheHelpViewerShowsEveryTopicOfTheWrittenFile) {
  test::TempDir dir;
  const std::string longName(30, 'W');
  ASSERT_EQ(test::RunSetupWith({"--team", longName, (dir.path() / "lg").string()}).status, 0);
  ScriptedTerminal terminal;
  FakeClock clock;
  Session s(terminal, clock);
  s.helpFilePath = (dir.path() / "lg" / "gvn.hlp").string();
  s.teamCount = 1;
  s.teamNames[1] = longName;
  ResetWindowStyles(s.ui);
  for (const auto& [topic, text] : BuiltInHelpTexts()) {
    for (int selected : {0, 1}) {
      SCOPED_TRACE("topic " + std::to_string(topic) + ", team " + std::to_string(selected));
      s.selectedTeam = selected;
      s.ui.helpTopic = topic;
      terminal.PushKey(' ');
      ASSERT_NO_THROW(ShowHelp(s));
      const std::string screen = terminal.ScreenText();
      const std::string shownText = topic == 67 ? BuiltInHelpTexts().at(69) : text;
      EXPECT_NE(screen.find(shownText.substr(0, shownText.find(' '))), std::string::npos);
      EXPECT_EQ(screen.find('#'), std::string::npos) << screen;
    }
  }
}

TEST(HelpTexts, EditingTextsHaveTwoPartsThatFitBesideTheEditingKeys) {
  for (const auto& [topic, text] : BuiltInHelpTexts()) {
    if (!IsEditingTopic(topic)) continue;
    const auto dot = text.find('.');
    ASSERT_NE(dot, std::string::npos) << "topic " << topic;
    EXPECT_LE(dot + 1, 69u) << "topic " << topic;
    EXPECT_LE(text.size() - dot - 1, 69u) << "topic " << topic;
    EXPECT_EQ(text.find('#'), std::string::npos) << "topic " << topic;
  }
}

}  // namespace
}  // namespace gv

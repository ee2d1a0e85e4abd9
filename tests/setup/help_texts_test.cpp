// Every help text must be present for each topic a screen sets, and must fit the help window.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "setup/help_file.h"
#include "ui/text.h"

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
constexpr int kScreenTopics[] = {
    1,   3,   4,   5,   8,   30,  69,  70,  71,  72,  81,  82,  84,  85,  88,  94,
    101, 102, 107, 108, 110, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 126,
    127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 143, 144};

// Topics shown around the list of editing keys.
bool IsEditingTopic(int topic) { return (topic >= 1 && topic <= 10) || topic == 124; }

std::set<int> UsedTopics() {
  std::set<int> topics(std::begin(kScreenTopics), std::end(kScreenTopics));
  for (const auto& m : kMenus)
    for (int entry = 1; entry <= m.entries; ++entry) topics.insert(m.offset + entry);
  for (int topic = 1; topic <= 10; ++topic) topics.insert(topic);
  return topics;
}

// The texts the help window can be asked to show for a topic (joined as the viewer joins them).
std::vector<std::string> ShownTexts(const std::map<int, std::string>& texts, int topic) {
  const std::string& text = texts.at(topic);
  if (topic >= 53 && topic <= 58)
    return {text + " Currently selected team is " + std::string(30, 'W'),
            text + " There is no team currently selected. You must select a team before choosing"
                   " this option"};
  if (topic == 101 || topic == 102) return {text + std::string(8, ' ') + texts.at(118)};
  if (topic == 116) return {text + " " + texts.at(117)};
  return {text};
}

std::vector<std::string> WindowLines(std::string text) {
  if (text.size() <= 50) return {" " + text + " "};
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::string rest;
    WrapText(text, rest, 50);
    lines.push_back(text);
    text = rest;
  }
  return lines;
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

TEST(HelpTexts, EveryTextFitsTheHelpWindowAndShowsNoParagraphMark) {
  const auto texts = BuiltInHelpTexts();
  for (const auto& [topic, text] : texts) {
    if (IsEditingTopic(topic)) continue;
    for (const auto& shown : ShownTexts(texts, topic)) {
      const auto lines = WindowLines(shown);
      EXPECT_LE(lines.size(), 19u) << "topic " << topic;
      for (const auto& line : lines) {
        EXPECT_LE(line.size(), 52u) << "topic " << topic;
        EXPECT_EQ(line.find('#'), std::string::npos) << "topic " << topic << ": " << line;
      }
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

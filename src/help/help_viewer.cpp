// SPDX-License-Identifier: MIT
#include "help/help_viewer.h"

#include <string>
#include <vector>

#include "store/help_record.h"
#include "ui/colors.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Shows a help text in a window over the current screen and then restores the colours and cursor.
// The topic number in the shared UI state picks the text, which is either split around the editing
// keys or wrapped to the window's width. The prompt style is shared as well, so it is recoloured
// just before the window opens and reset after it closes. Other code reaches this through a
// callback that has to be installed first.
constexpr std::string_view kTitle = " Gridvane Help ";
constexpr std::string_view kCaption = " Press Any Key ";
constexpr int kLineWidth = 50;

bool IsEditingTopic(int topic) { return (topic >= 1 && topic <= 10) || topic == 124; }

std::string Topic(const Session& s, int topic) {
  return ReadHelpText(s.files, s.helpFilePath, topic);
}

void StyleHelpWindow(Ui& ui) {
  using namespace color;
  WindowSpec& prompt = ui.styles.prompt;
  prompt.edgeFg = kBlack, prompt.edgeBg = kMagenta;
  prompt.textFg = kWhite, prompt.textBg = kMagenta;
  prompt.titleFg = kBlack, prompt.titleBg = kMagenta;
  prompt.footFg = kBlack, prompt.footBg = kMagenta;
}

// The topic's text split after its first "." around the list of editing keys.
std::vector<std::string> EditingHelpLines(const Session& s, int topic) {
  const std::string text = Topic(s, topic);
  // Without a "." the cut is 0: the first line is then empty and the whole text follows the key
  // list.
  const auto dot = text.find('.');
  const std::size_t cut = dot == std::string::npos ? 0 : dot + 1;
  std::string heading = "*** EDITING KEYS ***";
  std::vector<std::string> lines{text.substr(0, cut), CenterText(heading, 59)};
  for (const auto& line : EditingKeyLines()) lines.push_back(line);
  lines.push_back(text.substr(cut));
  return lines;
}

// The text of a topic with what the moment adds to it, or the record shown in its place.
std::string TopicText(const Session& s, int topic) {
  // These topics depend on the selected team, where 0 means none, so that case is answered before
  // the name is looked up.
  if (topic >= 53 && topic <= 58) {
    if (s.selectedTeam == 0)
      return Topic(s, topic) +
             " There is no team currently selected. You must select a team before choosing "
             "this option";
    return Topic(s, topic) + " Currently selected team is " + s.teamNames[s.selectedTeam];
  }
  if (topic == 67) return Topic(s, 69);
  if (topic == 101 || topic == 102) return Topic(s, topic) + std::string(8, ' ') + Topic(s, 118);
  if (topic == 116) return Topic(s, 116) + " " + Topic(s, 117);
  return Topic(s, topic);
}

// Lines of 50 columns, paragraphs ("#") on new lines; a short text is one line with a blank on
// each side.
std::vector<std::string> LayOut(std::string text) {
  if (static_cast<int>(text.size()) <= kLineWidth) return {" " + text + " "};
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::string rest;
    // WrapText leaves one line in `text` and the remainder in `rest`; the loop ends once nothing
    // remains.
    WrapText(text, rest, kLineWidth);
    lines.push_back(text);
    text = rest;
  }
  return lines;
}

void ShowHelpWindow(Ui& ui, std::vector<std::string>& lines, int top) {
  WindowSpec& prompt = ui.styles.prompt;
  prompt.top = static_cast<std::int16_t>(top);
  prompt.left = 8;
  prompt.shadow = 1;
  Windows(ui, prompt, lines, kTitle, kCaption);
  CloseWindow(ui);
}

// What a help window leaves changed on the screen object, put back afterwards.
struct ScreenLook {
  // The look is read on construction, so this object must be created before the window is drawn.
  // The destructor then restores it on every way out of the scope, an exception included.
  explicit ScreenLook(Screen& sc) : screen(sc), fg(sc.Fg()), bg(sc.Bg()), look(sc.cursorLook()) {}
  ~ScreenLook() {
    screen.SetColor(fg, bg);
    if (look == CursorLook::Thin)
      screen.ShowCursor(6, 7);
    else if (look == CursorLook::Block)
      screen.ShowCursor(1, 7);
    else
      screen.HideCursor();
  }
  Screen& screen;
  int fg, bg;
  CursorLook look;
};

}  // namespace

void ShowHelp(Session& s) {
  Ui& ui = s.ui;
  const int topic = ui.helpTopic;
  // Topic 0 has no help: it only sounds the tune, and since nothing was drawn there is nothing to
  // restore.
  if (topic == 0) {
    PlayTune(ui.screen, 1);
    return;
  }
  ScreenLook keep(ui.screen);
  std::vector<std::string> lines =
      IsEditingTopic(topic) ? EditingHelpLines(s, topic) : LayOut(TopicText(s, topic));
  StyleHelpWindow(ui);
  // Laid-out texts grow upwards from a fixed bottom: one line starts at row 19, five at row 15.
  // The editing help always starts at row 7.
  const int top = IsEditingTopic(topic) ? 7 : 20 - static_cast<int>(lines.size());
  ShowHelpWindow(ui, lines, top);
  ResetWindowStyles(ui);
}

// Takes finished text instead of a topic number, so it needs no session and none of the topic
// substitutions apply.
void ShowHelpText(Ui& ui, std::string text) {
  ScreenLook keep(ui.screen);
  std::vector<std::string> lines = LayOut(std::move(text));
  StyleHelpWindow(ui);
  ShowHelpWindow(ui, lines, 20 - static_cast<int>(lines.size()));
  ResetWindowStyles(ui);
}

void InstallHelp(Session& s) {
  // The session is captured by reference and must outlive the callback. The topic is read at each
  // call, so whatever was set last is shown.
  s.ui.showHelp = [&s] { ShowHelp(s); };
}

}  // namespace gv

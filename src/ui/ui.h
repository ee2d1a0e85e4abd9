// SPDX-License-Identifier: MIT
#pragma once
// The toolkit's state: the screen, the four window styles and the interaction settings that
// menus, fields and help read. The Session owns one; the toolkit takes only this.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/screen.h"

namespace gv {

// The parameters of one window style: sixteen 16-bit signed integers.
struct WindowSpec {
  std::int16_t action = 0;  // 0 show, 1 wait for a key, 2 menu
  std::int16_t edge = 0;    // frame style 0..4
  std::int16_t top = 1;
  std::int16_t left = 1;
  std::int16_t edgeFg = 0, edgeBg = 0;
  std::int16_t textFg = 0, textBg = 0;
  std::int16_t barFg = 0, barBg = 0;
  std::int16_t shadow = 0;
  std::int16_t titleFg = 0, titleBg = 0;
  std::int16_t footFg = 0, footBg = 0;
  std::int16_t result = 0;
};

struct WindowStyles {
  WindowSpec alert;   // AlertWindow
  WindowSpec prompt;  // PromptWindow
  WindowSpec menu;    // MenuWindow
  WindowSpec info;    // InfoWindow
};

struct Ui {
  explicit Ui(Terminal& terminal) : screen(terminal) {}

  Screen screen;
  WindowStyles styles;
  int menuBarMode = 0;
  int keepSelection = 0;
  int menuContext = 0;
  int helpTopic = 0;
  std::string errorContextName;
  // F1: shows help for helpTopic. Filled by the help viewer; without it F1 only beeps.
  std::function<void()> showHelp;
};

}  // namespace gv

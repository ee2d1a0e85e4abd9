// SPDX-License-Identifier: MIT
#pragma once
// F1 everywhere: the help text of the topic the screen set, in a magenta window, until a key.
#include <string>

#include "session/session.h"

namespace gv {

// Shows the help of s.ui.helpTopic from the help file and waits for a key; the screen, the
// colours and the cursor are as they were afterwards. Topic 0 (no help here) only sounds the
// error signal.
void ShowHelp(Session& s);

// Shows `text` in the help window, laid out as a topic of the help file is, and waits for a key.
// For a screen that comes before any league (and so before any help file) is there.
void ShowHelpText(Ui& ui, std::string text);

// Makes F1 in the toolkit (menus, fields, dialogs) reach ShowHelp.
void InstallHelp(Session& s);

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "ui/field_editor.h"

#include <algorithm>
#include <cstddef>

#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/help_key.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/text.h"

namespace gv {
namespace {

constexpr char kFill = static_cast<char>(glyph::kLightShade);

// One edit in progress. Places are 0-based; `pos` may reach `width`, just after the last place,
// only by typing into the last place.
class FieldEdit {
 public:
  FieldEdit(Ui& ui, const std::string& text, int row, int column, int width)
      : ui_(ui),
        screen_(ui.screen),
        start_(Padded(text, width)),
        text_(start_),
        row_(row),
        column_(column),
        width_(width),
        shown_(static_cast<int>(start_.size())) {}

  // Runs the edit until an ending key; returns the direction.
  int Run() {
    for (;;) {
      Draw();
      const int code = WaitKey(screen_);
      if (code == key::kUp) return edit::kPrevious;
      if (code == key::kEnter || code == key::kDown) return edit::kNext;
      if (code == key::kEsc) {
        text_ = start_;
        return edit::kCancel;
      }
      Act(code);
    }
  }

  // The field in its resting look, and the text with every empty place turned into a blank.
  std::string Finish() {
    screen_.SetColor(color::kLightGrey, color::kBlue);
    screen_.PrintAt(row_, column_, text_);
    ClearPastText();
    screen_.HideCursor();
    std::replace(text_.begin(), text_.end(), kFill, ' ');
    return text_;
  }

 private:
  static std::string Padded(const std::string& text, int width) {
    std::string padded = text;
    if (static_cast<int>(padded.size()) < width)
      padded.resize(static_cast<std::size_t>(width), kFill);
    return padded;
  }

  char& At(int place) { return text_[static_cast<std::size_t>(place)]; }
  bool IsBlankAt(int place) const {
    return place < static_cast<int>(text_.size()) && text_[static_cast<std::size_t>(place)] == ' ';
  }

  // A text longer than the field is shown whole; once it is shorter again (Ctrl+Y, typing in
  // insert mode), the cells it covered past its end are blanked, in the field's resting colours,
  // so that no stale tail of it stays on the line.
  void ClearPastText() {
    const int length = static_cast<int>(text_.size());
    if (length >= shown_) return;
    screen_.SetColor(color::kLightGrey, color::kBlue);
    screen_.PrintAt(row_, column_ + length, Blanks(shown_ - length));
    shown_ = length;
  }

  void Draw() {
    ClearPastText();
    screen_.SetColor(color::kYellow, color::kBlue);
    screen_.PrintAt(row_, column_, std::string(static_cast<std::size_t>(width_), kFill));
    screen_.HideCursor();
    screen_.PrintAt(row_, column_, text_);
    screen_.Locate(row_, column_ + pos_);
    if (insert_)
      screen_.ShowCursor(6, 7);
    else
      screen_.ShowCursor(1, 7);
  }

  void Act(int code) {
    switch (code) {
      case key::kInsert: insert_ = !insert_; break;
      case key::kBackspace: Backspace(); break;
      case key::kDelete: RemoveAt(pos_); break;
      case key::kLeft: pos_ = std::max(pos_ - 1, 0); break;
      case key::kRight:
        if (pos_ < width_ - 1) ++pos_;
        break;
      case key::kHome: pos_ = 0; break;
      case key::kEnd: End(); break;
      case key::kCtrlRight: WordRight(); break;
      case key::kCtrlLeft: WordLeft(); break;
      case key::kCtrlY: ClearField(); break;
      case key::kCtrlQ: deleteToEnd_ = true; break;
      case key::kF1: HelpKey(ui_); break;
      case key::kNotInCodePage: RefuseCharacter(); break;
      default:
        if (code >= 32 && code <= 255)
          Type(static_cast<char>(code));
        else
          PlayTune(screen_, 1);
    }
  }

  // A typed character the league files cannot hold: the error signal and why, beside the field,
  // until a key; nothing is typed.
  void RefuseCharacter() {
    const int top = row_ <= 19 ? row_ + 1 : row_ - 5;
    const int left = std::clamp(column_ + width_ / 2 - 22, 1, 80 - 45);
    RefusalAlert(
        ui_,
        {"League files cannot hold that character", "(they keep code page 437); it is left out."},
        top, left);
  }

  // Removes the character at `place`; the rest moves left and an empty place enters at the end.
  void RemoveAt(int place) {
    if (place >= static_cast<int>(text_.size())) return;
    text_.erase(static_cast<std::size_t>(place), 1);
    text_.push_back(kFill);
  }

  void Backspace() {
    if (pos_ == 0) return;
    --pos_;
    RemoveAt(pos_);
  }

  void End() {
    const auto fill = text_.find(kFill);
    pos_ = fill == std::string::npos ? width_ : std::min(static_cast<int>(fill), width_);
  }

  void WordRight() {
    while (pos_ < width_ - 1 && !IsBlankAt(pos_)) ++pos_;
    while (pos_ < width_ - 1 && IsBlankAt(pos_)) ++pos_;
  }

  // Lands on the first character of the word before the current one.
  void WordLeft() {
    while (pos_ > 0 && !IsBlankAt(pos_)) --pos_;
    while (pos_ > 0 && IsBlankAt(pos_)) --pos_;
    while (pos_ > 0 && !IsBlankAt(pos_)) --pos_;
    if (pos_ > 0) ++pos_;
  }

  void ClearField() {
    text_.assign(static_cast<std::size_t>(width_), kFill);
    pos_ = 0;
  }

  void Type(char c) {
    const bool deleteToEnd = deleteToEnd_;
    deleteToEnd_ = false;
    if (insert_) {
      text_.insert(static_cast<std::size_t>(pos_), 1, c);
      text_.resize(static_cast<std::size_t>(width_));
    } else if (pos_ < width_) {
      At(pos_) = c;
    }
    if (pos_ >= width_) {
      PlayTune(screen_, 1);
      return;
    }
    ++pos_;
    // Ctrl+Q then a lower-case y deletes from the cursor to the end, cursor unmoved.
    if (deleteToEnd && c == 'y') {
      --pos_;
      std::fill(text_.begin() + pos_, text_.end(), kFill);
    }
  }

  Ui& ui_;
  Screen& screen_;
  const std::string start_;
  std::string text_;
  int row_, column_, width_;
  int shown_;  // how far the text drawn last reached: the caller's text at first
  int pos_ = 0;
  bool insert_ = false;
  bool deleteToEnd_ = false;
};

}  // namespace

std::string EditField(Ui& ui, std::string& text, int row, int column, int width, int& direction) {
  FieldEdit field(ui, text, row, column, width);
  direction = field.Run();
  text = field.Finish();
  return RTrim(text);
}

void ShowField(Screen& screen, const std::string& text, int row, int column, int width) {
  std::string shown = RTrim(text);
  if (static_cast<int>(shown.size()) < width) shown.resize(static_cast<std::size_t>(width), kFill);
  screen.SetColor(color::kLightGrey, color::kBlue);
  screen.PrintAt(row, column, shown);
}

std::vector<std::string> EditingKeyLines() {
  return {
      "   <ENTER>      finished - move to next data field",
      "   <CTRL>^Y     delete line",
      "   <CTRL>^Q-Y   delete to end of line",
      "   <HOME>       move to beginning of line",
      "   <END>        move to end of line",
      "   <DOWN ARROW> move to next data field",
      "   <UP ARROW>   move to previous data field ",
      "   <CTRL>^<RIGHT ARROW>  move to beginning of next word",
      "   <INSERT>     toggle insert/overwrite mode",
  };
}

}  // namespace gv

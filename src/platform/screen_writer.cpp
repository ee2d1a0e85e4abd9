// SPDX-License-Identifier: MIT
#include "platform/screen_writer.h"

#include <utility>
#include <vector>

namespace gv {
namespace {

// A gap of unchanged cells longer than this between two changed stretches is always moved over.
constexpr int kMaxRewrittenGap = 8;

// Replaces `best` with a strictly shorter candidate, so on a tie the one offered first stays. An
// empty `best` means nothing has been found yet, which is why callers pass `possible` as false for
// a sequence the terminal lacks.
void Consider(std::string& best, std::string candidate, bool possible = true) {
  if (possible && (best.empty() || candidate.size() < best.size())) best = std::move(candidate);
}

// The parameters of an SGR sequence, or nothing when `seq` is not one.
std::optional<std::string_view> SgrParameters(std::string_view seq) {
  if (seq.size() < 3 || seq[0] != '\x1b' || seq[1] != '[' || seq.back() != 'm') return {};
  const std::string_view params = seq.substr(2, seq.size() - 3);
  for (const char c : params)
    if ((c < '0' || c > '9') && c != ';') return {};
  return params;
}

}  // namespace

// Rebuilds the text part by part, holding back SGR parameters until something else interrupts
// them. With "\x1b(B\x1b[m\x1b[1m" the first part is copied as it is, and the other two become
// "\x1b[0;1m".
std::string JoinSgr(std::string_view sequences) {
  // Split into escape sequences (ESC up to its final byte) and single other bytes.
  std::vector<std::string_view> parts;
  for (std::size_t i = 0; i < sequences.size();) {
    std::size_t end = i + 1;
    if (sequences[i] == '\x1b' && end < sequences.size()) {
      if (sequences[end] == '[') {
        ++end;
        while (end < sequences.size() && (sequences[end] < 0x40 || sequences[end] > 0x7e)) ++end;
        // Takes in the final byte as well; a sequence cut off by the end of the input stops there.
        end = std::min(end + 1, sequences.size());
      } else {
        end = std::min(i + 3, sequences.size());  // ESC ( B and the like
      }
    }
    parts.push_back(sequences.substr(i, end - i));
    i = end;
  }
  std::string out;
  std::string joined;
  auto flush = [&] {
    if (joined.empty()) return;
    out += "\x1b[" + joined + "m";
    joined.clear();
  };
  for (const std::string_view part : parts) {
    if (const auto params = SgrParameters(part)) {
      if (!joined.empty()) joined += ';';
      // An SGR without parameters means reset. It must be written as 0 once others follow it in
      // the same list.
      joined += params->empty() ? std::string("0") : std::string(*params);
    } else {
      // What was collected goes out first, so the order of effects stays that of the input.
      flush();
      out += part;
    }
  }
  flush();
  return out;
}

// The tables are kept by reference, so both arrays must outlive the writer; only the codes are
// held by value.
ScreenWriter::ScreenWriter(TermCodes codes, const std::array<std::string, 256>& glyphs,
                           const std::array<Look, 256>& looks)
    : codes_(std::move(codes)), glyphs_(glyphs), looks_(looks) {}

void ScreenWriter::Place(int rowOffset, int colOffset, int terminalCols) {
  rowOffset_ = rowOffset;
  colOffset_ = colOffset;
  terminalCols_ = terminalCols;
}

// An unknown row makes the next Move use cup, and a missing look makes the next SetLook start with
// sgr0.
void ScreenWriter::Forget() { state_ = State{}; }

// Tries the absolute move, the relative ones and, to the left, a carriage return followed by a
// move right. The recursion starts from column 0 and can only go right, so it ends after one
// level. The result is empty when the columns are equal or the terminal has no fitting sequence.
std::string ScreenWriter::RowMove(int fromCol, int toCol) const {
  std::string best;
  if (fromCol == toCol) return best;
  Consider(best, TermCodes::Param(codes_.hpa, toCol), !codes_.hpa.empty());
  if (toCol > fromCol) {
    const int n = toCol - fromCol;
    Consider(best, codes_.cuf1, n == 1 && !codes_.cuf1.empty());
    Consider(best, TermCodes::Param(codes_.cuf, n), !codes_.cuf.empty());
  } else {
    const int n = fromCol - toCol;
    Consider(best, codes_.cub1, n == 1 && !codes_.cub1.empty());
    Consider(best, TermCodes::Param(codes_.cub, n), !codes_.cub.empty());
    if (!codes_.cr.empty())
      Consider(best, codes_.cr + (toCol == 0 ? std::string() : RowMove(0, toCol)),
               toCol == 0 || !RowMove(0, toCol).empty());
  }
  return best;
}

std::string ScreenWriter::ColumnMove(int fromRow, int toRow) const {
  std::string best;
  if (fromRow == toRow) return best;
  Consider(best, TermCodes::Param(codes_.vpa, toRow), !codes_.vpa.empty());
  if (toRow > fromRow) {
    const int n = toRow - fromRow;
    Consider(best, codes_.cud1, n == 1 && !codes_.cud1.empty());
    Consider(best, TermCodes::Param(codes_.cud, n), !codes_.cud.empty());
  } else {
    const int n = fromRow - toRow;
    Consider(best, codes_.cuu1, n == 1 && !codes_.cuu1.empty());
    Consider(best, TermCodes::Param(codes_.cuu, n), !codes_.cuu.empty());
  }
  return best;
}

// Starts from the absolute move, which needs no known origin, and replaces it only by something
// shorter. A diagonal move needs both halves; the vertical one goes first and keeps the column, so
// `across` still starts from the right place.
std::string ScreenWriter::Move(const Position& from, int row, int col) const {
  std::string best = TermCodes::Param(codes_.cup, row, col);
  if (from.row < 0) return best;
  if (from.row == row && from.col == col) return {};
  const std::string across = RowMove(from.col, col);
  const std::string down = ColumnMove(from.row, row);
  if (from.row == row) Consider(best, across, !across.empty());
  if (from.col == col) Consider(best, down, !down.empty());
  if (from.row != row && from.col != col && !down.empty() && !across.empty())
    Consider(best, down + across);
  return best;
}

void ScreenWriter::MoveTo(std::string& out, int row, int col) {
  const int r = rowOffset_ + row, c = colOffset_ + col;
  out += Move(state_.at, r, c);
  state_.at = {r, c};
}

// Sends only the difference from the recorded look. Going from bold 7 on 4 to plain 7 on 4 takes a
// reset and then both colours again, because sgr0 clears those too.
void ScreenWriter::SetLook(std::string& out, State& state, const Look& look) const {
  if (state.look == look) return;
  Look now = state.look.value_or(Look{});
  std::string seq;
  // Attributes are switched off only through sgr0, so losing one of them, or not knowing the
  // present look, forces a reset.
  const bool reset = !state.look || (now.blink && !look.blink) || (now.bold && !look.bold) ||
                     (now.reverse && !look.reverse);
  if (reset) {
    seq += codes_.sgr0;
    now = Look{};
  }
  if (look.blink && !now.blink) seq += codes_.blink;
  if (look.bold && !now.bold) seq += codes_.bold;
  if (look.reverse && !now.reverse) seq += codes_.rev;
  if (look.fg >= 0 && look.fg != now.fg) seq += TermCodes::Param(codes_.setaf, look.fg);
  if (look.bg >= 0 && look.bg != now.bg) seq += TermCodes::Param(codes_.setab, look.bg);
  out += JoinSgr(seq);
  state.look = look;
}

// After `cells` columns written the cursor is that much further right; at the terminal's right
// edge its place depends on the terminal (wrap pending or wrapped), so it is unknown.
void ScreenWriter::Advance(State& state, int cells) const {
  state.at.col += cells;
  if (state.at.col >= terminalCols_) state.at = {};
}

// Writes cells [from, to) as runs of equal cells, each in its shortest form. The cursor must
// already stand at `from`. The state is a parameter so that Cells can price a stretch on a copy
// without touching the real one.
void ScreenWriter::Span(std::string& out, State& state, const PageCells& page, int row, int from,
                        int to) const {
  const int r = rowOffset_ + row;
  const bool lastRow = r == rowOffset_ + kScreenRows - 1;
  for (int c = from; c < to;) {
    const Cell cell = page[row * kScreenCols + c];
    int n = 1;
    while (c + n < to && page[row * kScreenCols + c + n] == cell) ++n;
    // Without the newline glitch the bottom right cell would scroll the screen: it stays unsent.
    const bool lastCell = lastRow && colOffset_ + c + n == terminalCols_;
    // A longer run loses just its last cell: five blanks ending in the corner are sent as four,
    // and the next round finds the single cell left and stops.
    if (lastCell && !codes_.newlineGlitch && --n == 0) break;
    SetLook(out, state, looks_[cell.attr]);
    const std::string& glyph = glyphs_[cell.ch];
    std::string best;
    for (int k = 0; k < n; ++k) best += glyph;
    if (n > 1 && !codes_.rep.empty()) {
      // rep names the character itself as its first parameter; what follows it repeats.
      const std::string tail = TermCodes::Param(codes_.rep, 'x', n);
      // The glyph may be several UTF-8 bytes, so 'x' holds its place and is swapped for it. For
      // ten cells an expansion "x\x1b[9b" gives the glyph followed by "\x1b[9b".
      if (!tail.empty() && tail[0] == 'x') Consider(best, glyph + tail.substr(1));
    }
    const int end = colOffset_ + c + n;
    // Erased cells take the current background only with backColourErase. As ech leaves the cursor
    // in place, the move over the blanks counts in the price: "\x1b[20X\x1b[20C" is 10 bytes
    // against 20 blanks.
    if (cell.ch == ' ' && codes_.backColourErase && end < terminalCols_ && !codes_.ech.empty()) {
      const std::string erase = TermCodes::Param(codes_.ech, n);
      const std::string over = RowMove(colOffset_ + c, end);
      if (!over.empty()) Consider(best, erase + over);
    }
    if (cell.ch == ' ' && codes_.backColourErase && end == terminalCols_ && !codes_.el.empty())
      Consider(best, codes_.el);  // the cursor stays where it is; it is not used again here
    out += best;
    // After el the cursor has not moved, so the full width is passed to push the column past the
    // edge and have the position recorded as unknown.
    Advance(state, best == codes_.el ? terminalCols_ : n);
    c += n;
  }
}

// Goes row by row, widens each changed stretch over gaps that are cheap to rewrite, then moves
// there once and writes it. With `all` every row is a single stretch.
void ScreenWriter::Cells(std::string& out, const PageCells& shown, const PageCells& wanted,
                         bool all) {
  auto changed = [&](int row, int col) {
    return all || !(shown[row * kScreenCols + col] == wanted[row * kScreenCols + col]);
  };
  for (int row = 0; row < kScreenRows; ++row) {
    int col = 0;
    while (col < kScreenCols) {
      if (!changed(row, col)) {
        ++col;
        continue;
      }
      int end = col;
      while (end < kScreenCols && changed(row, end)) ++end;
      // A short gap to the next stretch is written over when that is cheaper than moving.
      const int r = rowOffset_ + row;
      for (;;) {
        int next = end;
        while (next < kScreenCols && !changed(row, next)) ++next;
        if (next == kScreenCols || next - end > kMaxRewrittenGap) break;
        // A trial run on a copy of the state finds the look in force after the stretch, so that
        // the price of the gap includes its colour changes.
        State probe{{r, colOffset_ + col}, state_.look};
        std::string scratch;
        Span(scratch, probe, wanted, row, col, end);
        // With the position unknown at the terminal's edge, the gap cannot be priced as a
        // continuation.
        if (probe.at.row < 0) break;
        std::string gap;
        Span(gap, probe, wanted, row, end, next);
        const std::string move = Move(Position{r, colOffset_ + end}, r, colOffset_ + next);
        // Equal cost favours rewriting. Three plain blanks in the same look cost 3 bytes and beat
        // "\x1b[3C" with 4; five blanks lose to it.
        if (gap.size() > move.size()) break;
        end = next;
        while (end < kScreenCols && changed(row, end)) ++end;
      }
      MoveTo(out, row, col);
      Span(out, state_, wanted, row, col, end);
      col = end;
    }
  }
}

void ScreenWriter::Clear(std::string& out) {
  // The reset comes first because clearing may fill the screen with the current background colour.
  out += codes_.sgr0 + codes_.clear;
  state_.look = Look{};
  state_.at = {0, 0};
}

// Unlike MoveTo, this takes terminal coordinates and adds no page offset.
void ScreenWriter::Text(std::string& out, int row, int col, std::string_view text,
                        const Look& look) {
  out += Move(state_.at, row, col);
  state_.at = {row, col};
  SetLook(out, state_, look);
  out += text;
  // Bytes are counted as columns, so the text must be one byte per column for the recorded
  // position to hold.
  Advance(state_, static_cast<int>(text.size()));
}

}  // namespace gv

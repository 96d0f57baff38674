#include "tui/message_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "platform/cell_memory.h"
#include "tui/screen.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

constexpr int kMaxSwitches = 8;

// A line as the row shows it now.
struct ShownLine {
  std::string text;
  int cells = 0;  // the cells it took
  // The byte positions of its colour switches (a 0 byte and an attribute byte); -1 when there
  // are more than kMaxSwitches or the text ends in a 0 byte without its attribute.
  int switchCount = -1;
  std::array<size_t, kMaxSwitches> switchAt{};
};

struct ShownRows {
  bool valid = false;
  std::array<ShownLine, 2> lines;
  uint8_t firstAttr = 0;        // TextAttr when the first line began
  bool firstLineInRow = false;  // the first line and its blanks end before the second's first cell
  WindowRec window;
  bool direct = false;
  uint64_t cellWrites = 0;  // CellWriteCount() when the rows were last written
};

ShownRows& Shown() {
  static ShownRows rows;
  return rows;
}

bool WritesDirectly(const ScreenState& s) {
  return s.Copy == LibraryCopy::kUpgrade23 || s.DirectVideo;
}

bool SameWindow(const WindowRec& a, const WindowRec& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// The colour switches of `line.text`, found as WriteText reads them.
void MapSwitches(ShownLine& line) {
  const std::string_view text = line.text;
  line.switchCount = 0;
  for (size_t i = text.find('\0'); i != text.npos; i = text.find('\0', i + 2)) {
    if (i + 1 == text.size() || line.switchCount == kMaxSwitches) {
      line.switchCount = -1;
      return;
    }
    line.switchAt[static_cast<size_t>(line.switchCount++)] = i;
  }
}

// The number of leading bytes `a` and `b` share (of the same length), eight at a time.
size_t CommonPrefixLength(std::string_view a, std::string_view b) {
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= a.size(); i += sizeof(uint64_t)) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a.data() + i, sizeof x);
    std::memcpy(&y, b.data() + i, sizeof y);
    if (x != y) return i + static_cast<size_t>(std::countr_zero(x ^ y)) / 8;  // little-endian
  }
  while (i < a.size() && a[i] == b[i]) ++i;
  return i;
}

// The number of trailing bytes `a` and `b` share (of the same length), eight at a time.
size_t CommonSuffixLength(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= n; i += sizeof(uint64_t)) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a.data() + n - i - sizeof x, sizeof x);
    std::memcpy(&y, b.data() + n - i - sizeof y, sizeof y);
    if (x != y) return i + static_cast<size_t>(std::countl_zero(x ^ y)) / 8;  // little-endian
  }
  while (i < n && a[n - 1 - i] == b[n - 1 - i]) ++i;
  return i;
}

// Writes, into cells that show `shown`, the bytes where `text` differs from it, when they lie
// between its colour switches (so that the switches of both texts are the same and every cell
// keeps its place and colour); false, with nothing written, otherwise. The cursor is at the
// line's first cell; `attr` is the colour the line begins in.
bool RewriteChangedBytes(std::string_view text, ShownLine& shown, uint8_t attr) {
  if (text.size() != shown.text.size() || shown.switchCount < 0) return false;
  const size_t first = CommonPrefixLength(text, shown.text);
  if (first == text.size()) return true;  // the same text
  const size_t end = text.size() - CommonSuffixLength(text, shown.text);
  const std::string_view changed = text.substr(first, end - first);
  for (const char c : changed) {
    if (c == '\0') return false;
  }
  size_t switchesBefore = 0;
  for (int k = 0; k < shown.switchCount; ++k) {
    const size_t at = shown.switchAt[static_cast<size_t>(k)];
    if (at >= end) break;
    if (at + 1 >= first) return false;  // a switch of the shown text lies among the changed bytes
    attr = static_cast<uint8_t>(text[at + 1]);
    ++switchesBefore;
  }
  ScreenState& s = Screen();
  const int before = static_cast<int>(first - 2 * switchesBefore);
  s.CursorCol += before;
  s.WindowX += before;
  s.TextAttr = attr;
  WriteText(changed);
  std::copy(changed.begin(), changed.end(), shown.text.begin() + static_cast<ptrdiff_t>(first));
  return true;
}

// One line from the cursor, the rest of its row blanked. `standing`: the row shows `shown` and
// its blanks as they were written. Returns the cells the line took; the cursor is left after them
// and TextAttr is 7.
int WriteRow(std::string_view text, bool standing, ShownLine& shown) {
  ScreenState& s = Screen();
  const int start = s.CursorCol;
  const int startX = s.WindowX;
  if (standing && RewriteChangedBytes(text, shown, s.TextAttr)) {
    s.CursorCol = start + shown.cells;
    s.WindowX = startX + shown.cells;
    SetHardwareCursor(s.CursorCol, s.CursorRow);  // where WriteText of the whole line leaves it
    s.TextAttr = 7;
    return shown.cells;
  }
  WriteText(text);
  const int cells = s.CursorCol - start;
  // The blanks of a standing row that took as many cells stand where they are.
  if (!standing || cells != shown.cells) ClearToRowEnd();
  shown.text.assign(text);
  shown.cells = cells;
  MapSwitches(shown);
  return cells;
}

}  // namespace

void ForgetMessageRows() { Shown() = ShownRows{}; }

void WriteMessageRows(std::string_view line1, std::string_view line2) {
  ScreenState& s = Screen();
  ShownRows& shown = Shown();
  const WindowRec& w = CurrentWindowRec();
  const bool standing = shown.valid && shown.cellWrites == CellWriteCount() &&
                        SameWindow(shown.window, w) && shown.direct == WritesDirectly(s);
  const bool firstStanding = standing && shown.firstLineInRow && shown.firstAttr == s.TextAttr;
  shown.valid = false;
  shown.window = w;
  shown.direct = WritesDirectly(s);
  shown.firstAttr = s.TextAttr;

  if (firstStanding && line1 == shown.lines[0].text) {
    // The first line stands as it was, with its blanks. Of what writing it does to the library's
    // state only TextAttr outlasts the move to the second line.
    s.TextAttr = 7;
  } else {
    GotoWindowXY(1, 1);
    WriteRow(line1, firstStanding, shown.lines[0]);
    // The first line's text and blanks end before the second line's first cell (column Left of
    // the next row) when neither passes column 80 + Left - 1; then neither row can cover the
    // other.
    shown.firstLineInRow = std::max<int>(s.CursorCol, w.Right) <= kScreenColumns + w.Left - 1;
  }
  GotoWindowXY(1, 2);
  WriteRow(line2, standing && shown.firstLineInRow, shown.lines[1]);

  shown.cellWrites = CellWriteCount();
  shown.valid = true;
}

}  // namespace tb

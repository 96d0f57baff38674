#include "tui/screen_text.h"

#include <algorithm>

#include "platform/cell_memory.h"
#include "tui/cell_offsets.h"
#include "tui/screen.h"

namespace tb {
namespace {

// Runs of this many cells or fewer (the digits of a progress line) are written cell by cell:
// setting up a run costs more than they do.
constexpr size_t kFewCells = 4;

// Cells of `characters` in `attribute` from the cell at `offset` on (an even offset, as every
// cell's is), running on from the end of a row into the next; those before or past the cell
// memory are dropped. A row's part is written at once.
void PutCellRun(long offset, std::string_view characters, uint8_t attribute) {
  if (offset < 0) {
    const auto before = static_cast<size_t>(-offset / 2);
    if (before >= characters.size()) return;
    characters.remove_prefix(before);
    offset = 0;
  }
  while (!characters.empty() && InCellMemory(offset)) {
    const auto row = static_cast<int>(offset / kBytesPerRow);
    const auto column = static_cast<int>(offset % kBytesPerRow / 2);
    const size_t count = std::min<size_t>(characters.size(), kScreenColumns - column);
    if (count <= kFewCells) {
      for (size_t i = 0; i < count; ++i) {
        WriteCell(column + static_cast<int>(i), row,
                  Cell{static_cast<uint8_t>(characters[i]), attribute});
      }
    } else {
      WriteCharacters(column, row, characters.data(), static_cast<int>(count), attribute);
    }
    characters.remove_prefix(count);
    offset += 2 * static_cast<long>(count);
  }
}

// The text at the library cursor, straight into the cell memory, one run of cells per colour;
// returns the number of cells it took.
int WriteDirect(ScreenState& s, std::string_view text) {
  long offset = CellOffset(s.CursorCol, s.CursorRow);
  int cells = 0;
  while (!text.empty()) {
    // The texts are short: a plain search beats a call that looks for the switch.
    size_t length = 0;
    while (length < text.size() && text[length] != '\0') ++length;
    if (length > 0) {
      PutCellRun(offset, text.substr(0, length), s.TextAttr);
      offset += 2 * static_cast<long>(length);
      cells += static_cast<int>(length);
      text.remove_prefix(length);
    }
    if (text.size() < 2) break;  // a switch without its attribute byte ends the text
    s.TextAttr = static_cast<uint8_t>(text[1]);
    text.remove_prefix(2);
  }
  return cells;
}

// One character through the firmware at the hardware cursor, which then moves one column on.
void PutThroughFirmware(ScreenState& s, uint8_t character) {
  FirmwareWriteCharAttr(character, s.TextAttr);
  int column = 0;
  int row = 0;
  GetHardwareCursor(column, row);
  SetHardwareCursor(column + 1, row);
}

// The text through the firmware, a character at a time from the library cursor on; returns the
// number of cells it took.
int WriteThroughFirmware(ScreenState& s, std::string_view text) {
  SetHardwareCursor(s.CursorCol, s.CursorRow);
  int cells = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto character = static_cast<uint8_t>(text[i]);
    if (character == 0) {
      if (i + 1 == text.size()) break;
      s.TextAttr = static_cast<uint8_t>(text[++i]);
      continue;
    }
    PutThroughFirmware(s, character);
    ++cells;
  }
  return cells;
}

}  // namespace

void WriteText(std::string_view text) {
  ScreenState& s = Screen();
  const bool direct = s.Copy == LibraryCopy::kUpgrade23 || s.DirectVideo;
  const int cells = direct ? WriteDirect(s, text) : WriteThroughFirmware(s, text);
  s.CursorCol += cells;
  s.WindowX += cells;
  SetHardwareCursor(s.CursorCol, s.CursorRow);
  s.TextAttr = 7;
}

void WriteTextOnScreen(int column, int row, std::string_view text) {
  ScreenState& s = Screen();
  const ScreenState saved = s;
  int hardwareColumn = 0;
  int hardwareRow = 0;
  GetHardwareCursor(hardwareColumn, hardwareRow);
  SetCursorShape(0);
  const int16_t window = SelectWindow(kWholeScreenWindow);
  GotoWindowXY(column, row);
  WriteText(text);
  SelectWindow(window);
  s.CursorCol = saved.CursorCol;
  s.CursorRow = saved.CursorRow;
  s.WindowX = saved.WindowX;
  s.WindowY = saved.WindowY;
  s.TextAttr = saved.TextAttr;
  SetHardwareCursor(hardwareColumn, hardwareRow);
  SetCursorShape(saved.CursorShape);
}

void ClearToRowEnd() {
  const ScreenState& s = Screen();
  const int count = CurrentWindowRec().Right - s.CursorCol;
  if (count < 1 || count > kScreenColumns) return;
  static constexpr std::string_view kBlanks =
      "                                                                                ";
  static_assert(kBlanks.size() == kScreenColumns);
  PutCellRun(CellOffset(s.CursorCol, s.CursorRow), kBlanks.substr(0, count), s.TextAttr);
}

namespace {

// The firmware's scroll of the current window's rectangle; a rectangle with its corners the wrong
// way round is left alone.
void ScrollCurrentWindow(int lines) {
  const WindowRec& w = CurrentWindowRec();
  if (w.Left > w.Right || w.Top > w.Bottom) return;
  FirmwareScrollUp(w.Left - 1, w.Top - 1, w.Right - 1, w.Bottom - 1, lines, Screen().TextAttr);
}

}  // namespace

void ScrollWindowUp() { ScrollCurrentWindow(1); }

void ClearWindow() {
  ScrollCurrentWindow(0);
  GotoWindowXY(1, 1);
}

}  // namespace tb

#include "isam/keyed_error_box.h"

#include <algorithm>

#include "platform/cell_memory.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace tb {
namespace {

constexpr int kBoxWidth = kErrorBoxRight - kErrorBoxLeft + 1;  // 71
// The text area inside the frame: columns 7 to 73, rows 19 to 22 of the screen.
constexpr int kTextLeft = kErrorBoxLeft + 2;
constexpr int kTextRight = kErrorBoxRight - 2;
constexpr int kTextTop = kErrorBoxTop + 1;

// Code page 437 double-line frame characters.
constexpr char kTopLeft = static_cast<char>(201);
constexpr char kHorizontal = static_cast<char>(205);
constexpr char kTopRight = static_cast<char>(187);
constexpr char kVertical = static_cast<char>(186);
constexpr char kBottomLeft = static_cast<char>(200);
constexpr char kBottomRight = static_cast<char>(188);

constexpr std::string_view kTitle = " Keyed Access Error ";
// The 20 characters of blank, title and blank centred in the 71 columns: column 29.
constexpr int kTitleColumn = kErrorBoxLeft + (kBoxWidth / 2 - 20 / 2) - 1;

// Puts `text` into `row` (a box row) from screen column `column`, cut at the text area's edge.
void PutText(std::string& row, int column, std::string_view text) {
  if (column < kTextLeft) column = kTextLeft;
  const size_t room = static_cast<size_t>(std::max(0, kTextRight - column + 1));
  const std::string_view shown = text.substr(0, std::min(room, text.size()));
  row.replace(static_cast<size_t>(column - kErrorBoxLeft), shown.size(), shown);
}

}  // namespace

std::array<std::string, kErrorBoxRows> KeyedErrorBoxRows(std::string_view statusLine,
                                                         std::string_view secondLine) {
  std::array<std::string, kErrorBoxRows> rows;
  const std::string border(kBoxWidth - 2, kHorizontal);
  rows.front() = kTopLeft + border + kTopRight;
  rows.front().replace(static_cast<size_t>(kTitleColumn - kErrorBoxLeft), kTitle.size(), kTitle);
  for (int i = 1; i < kErrorBoxRows - 1; ++i) {
    rows[i] = kVertical + std::string(kBoxWidth - 2, ' ') + kVertical;
  }
  rows.back() = kBottomLeft + border + kBottomRight;
  // Text-area row 2, column 2; row 4 from column 33 - (length div 2).
  PutText(rows[kTextTop + 1 - kErrorBoxTop], kTextLeft + 1, statusLine);
  const int secondColumn = kTextLeft + 32 - static_cast<int>(secondLine.size() / 2);
  PutText(rows[kTextTop + 3 - kErrorBoxTop], secondColumn, secondLine);
  return rows;
}

void ShowKeyedErrorBox(const KeyedErrorConsole& console, std::string_view statusLine,
                       std::string_view secondLine) {
  const auto rows = KeyedErrorBoxRows(statusLine, secondLine);
  for (int i = 0; i < kErrorBoxRows; ++i) {
    console.WriteAt(kErrorBoxLeft, kErrorBoxTop + i, rows[i], kErrorBoxAttribute);
  }
  console.WaitForKey();
  console.RestoreConsole();
}

KeyedErrorConsole PlatformKeyedErrorConsole() {
  KeyedErrorConsole console;
  console.Tone = [](uint32_t hz, uint32_t ms) { Tone(hz, ms); };
  console.WriteAt = [](int column, int row, std::string_view text, uint8_t attribute) {
    // Each row is written in the full-screen window, so that nothing wraps or scrolls (and, with
    // no screen to show it, each row is printed as a line of its own).
    ConsoleWindow(1, 1, kScreenColumns, kScreenRows);
    ConsoleSetAttr(attribute);
    ConsoleGotoXY(column, row);
    ConsoleWrite(text);
  };
  console.WaitForKey = [] {
    if (ReadKeyByte() == 0) ReadKeyByte();  // an extended key: take its scan code too
  };
  console.RestoreConsole = [] {
    ConsoleWindow(1, 1, kScreenColumns, kScreenRows);
    ConsoleGotoXY(1, 24);
    ConsoleSetAttr(ConsoleAttr() & 0xF7);  // low intensity
    ConsoleClearToEndOfLine();
  };
  return console;
}

}  // namespace tb

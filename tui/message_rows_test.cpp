#include "tui/message_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cell_memory.h"
#include "tui/message_area.h"
#include "tui/screen.h"
#include "tui/screen_text.h"
#include "tui/test_support.h"

namespace tb {
namespace {

// Everything a message leaves: the cells, the hardware cursor and shape, and the library's state.
std::string Snapshot() {
  std::string state;
  for (size_t i = 0; i < kCellMemorySize; ++i) state += static_cast<char>(ReadCellByte(i));
  const ScreenState& s = Screen();
  int column = 0;
  int row = 0;
  GetHardwareCursor(column, row);
  uint8_t start = 0;
  uint8_t end = 0;
  GetCursorScanLines(start, end);
  for (int value :
       {s.CursorCol, s.CursorRow, s.WindowX, s.WindowY, int{s.TextAttr}, int{s.CurrentWindow},
        s.WindowHeight, s.WindowWidth, s.CursorShape, column, row, int{start}, int{end}}) {
    state += std::to_string(value) + ",";
  }
  return state;
}

// ShowMessage as it reads: both lines written in full, each row's rest blanked.
void ShowMessageInFull(std::string_view line1, std::string_view line2) {
  const int16_t window = SelectWindow(kMessageWindow);
  const int shape = Screen().CursorShape;
  SetCursorShape(0);
  GotoWindowXY(1, 1);
  WriteText(line1);
  ClearToRowEnd();
  GotoWindowXY(1, 2);
  WriteText(line2);
  ClearToRowEnd();
  SetCursorShape(shape);
  SelectWindow(window);
}

// A run of messages of the kinds the programs show (a fixed first line over a counting second
// one, texts that change their colours or only an attribute, their length, that run past the row or
// end in a switch without its attribute), with what else may happen between two of them: other
// writes to the cells, a moved or odd message window, another colour or way of writing.
std::vector<std::string> ShowMessages(uint32_t seed,
                                      void (*show)(std::string_view, std::string_view)) {
  StartScreenLibraryForTest();
  std::mt19937 random(seed);
  const std::string normal("\0\x07", 2);
  const std::string high("\0\x0F", 2);
  const std::vector<std::string> firstLines = {
      normal + "Processing Account: " + high + "Household" + normal + "  File: " + high +
          "Account.007",
      "",
      std::string(100, 'x'),  // past the row
      std::string("lone switch\0", 12),
      std::string("\0\0black\0\x70inverse", 16),
  };
  std::vector<std::string> snapshots;
  int counter = 0;
  for (int step = 0; step < 4000; ++step) {
    switch (random() % 10) {
      case 0:
        WriteTextOnScreen(1 + static_cast<int>(random() % 80), 24 + static_cast<int>(random() % 2),
                          "other");
        break;
      case 1:
        WriteCellByte(random() % kCellMemorySize, static_cast<uint8_t>(random()));
        break;
      case 2:
        Screen().WindowTable[kMessageWindow] =
            random() % 3 == 0 ? WindowRec{static_cast<uint8_t>(random() % 82),
                                          static_cast<uint8_t>(random() % 27),
                                          static_cast<uint8_t>(random() % 90), 25}
                              : WindowRec{1, 24, 80, 25};
        break;
      case 3:
        Screen().TextAttr = static_cast<uint8_t>(random() % 3 == 0 ? random() : 7);
        Screen().Copy = random() % 4 == 0 ? LibraryCopy::kUpgrade34 : LibraryCopy::kUpgrade23;
        Screen().DirectVideo = random() % 2 == 0;
        break;
      default: {
        const std::string& first = firstLines[random() % 8 < 5 ? 0 : random() % firstLines.size()];
        counter = random() % 20 == 0 ? static_cast<int>(random() % 120000) : counter + 1;
        std::string digits = std::to_string(counter);
        digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, ' ');
        // Now and then the number in another colour: the same bytes but an attribute.
        const std::string numberColour = random() % 8 == 0 ? std::string("\0\x0E", 2) : high;
        const std::string second = random() % 10 == 0
                                       ? std::string(random() % 90, 'y') + high
                                       : normal + "Processing record " + numberColour + digits +
                                             normal + " of " + high + "99999";
        show(first, second);
        snapshots.push_back(Snapshot());
      }
    }
  }
  return snapshots;
}

TEST(MessageRows, LeaveWhatWritingBothLinesInFullLeaves) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const std::vector<std::string> full = ShowMessages(seed, ShowMessageInFull);
    const std::vector<std::string> shown = ShowMessages(seed, ShowMessage);
    ASSERT_EQ(full.size(), shown.size());
    for (size_t i = 0; i < full.size(); ++i) {
      ASSERT_EQ(shown[i], full[i]) << "message " << i;
    }
  }
}

}  // namespace
}  // namespace tb

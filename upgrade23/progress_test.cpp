#include "upgrade23/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_backend.h"
#include "tui/message_area.h"
#include "tui/screen.h"
#include "tui/test_support.h"

namespace tb {
namespace {

// The line as it is defined: each number right-aligned in 5 characters, a longer one as long as
// it needs.
std::string Expected(int32_t current, int32_t last) {
  const MessageAreaState& area = MessageArea();
  auto aligned = [](int32_t value) {
    std::string digits = std::to_string(value);
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
  };
  return area.NormalEsc + "Processing record " + area.HighEsc + aligned(current) + area.NormalEsc +
         " of " + area.HighEsc + aligned(last);
}

TEST(ShowRecordProgress, PutsTheLineIntoMessageText2WhateverTheNumbersDo) {
  StartScreenLibraryForTest();
  SetUIColours(0x03, 0x0C, 7, 143, 7, 7, 112, 112, false);
  MessageAreaState& area = MessageArea();
  struct Step {
    int32_t current;
    int32_t last;
  };
  // Counting up through the widths, jumps, negative numbers and the limits of int32.
  std::vector<Step> steps;
  for (int32_t n = 99990; n <= 100010; ++n) steps.push_back({n, 100010});
  for (int32_t n = -12; n <= 12; ++n) steps.push_back({n, 12});
  for (Step step : {Step{7, 9}, Step{7, 9}, Step{3, 9}, Step{4, 1999}, Step{INT32_MAX - 1, 0},
                    Step{INT32_MAX, 0}, Step{INT32_MIN, INT32_MIN}, Step{INT32_MIN + 1, -1}}) {
    steps.push_back(step);
  }
  for (const Step& step : steps) {
    ShowRecordProgress(step.current, step.last);
    ASSERT_EQ(area.MessageText2, Expected(step.current, step.last))
        << step.current << " of " << step.last;
  }

  // Someone else's text in MessageText2, or other colours, and the line is put together anew.
  area.MessageText2 = "Processing record  1235 of  1999";
  ShowRecordProgress(1236, 1999);
  EXPECT_EQ(area.MessageText2, Expected(1236, 1999));
  SetUIColours(0x05, 0x0E, 7, 143, 7, 7, 112, 112, false);
  ShowRecordProgress(1237, 1999);
  EXPECT_EQ(area.MessageText2, Expected(1237, 1999));
  EXPECT_EQ(RowText(25), "Processing record  1237 of  1999" + std::string(48, ' '));
}

// Where nothing shows the cells until the end, the counts between the first and the last of a
// file are left out, and the last one leaves what drawing every one would have left.
TEST(ShowRecordProgress, LeavesOutTheCountsNoOneSeesAndEndsAsDrawingEachWould) {
  struct Run {
    std::string text2;
    std::string screen;
    int cursorCol;
    int cursorRow;
  };
  auto count = [](bool shown, std::vector<int>& rowChanges) {
    StartScreenLibraryForTest();
    SetTestCellsShown(shown);
    MessageAreaState& area = MessageArea();
    for (const int last : {1200, 7, 0}) {
      area.MessageText1 = area.NormalEsc + "Processing Account: " + std::to_string(last);
      std::string before = ScreenText();
      for (int current = 0; current <= last; ++current) {
        ShowRecordProgress(current, last);
        if (ScreenText() != before) rowChanges.push_back(current);
        before = ScreenText();
      }
    }
    SetTestCellsShown(true);
    return Run{area.MessageText2, ScreenText(), Screen().CursorCol, Screen().CursorRow};
  };
  std::vector<int> drawnEach;
  const Run each = count(true, drawnEach);
  std::vector<int> drawnEnds;
  const Run ends = count(false, drawnEnds);
  EXPECT_EQ(ends.text2, each.text2);
  EXPECT_EQ(ends.screen, each.screen);
  EXPECT_EQ(ends.cursorCol, each.cursorCol);
  EXPECT_EQ(ends.cursorRow, each.cursorRow);
  EXPECT_EQ(drawnEach.size(), 1201u + 8u + 1u);
  EXPECT_EQ(drawnEnds, (std::vector<int>{0, 1200, 0, 7, 0}));
}

}  // namespace
}  // namespace tb

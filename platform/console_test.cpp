#include "platform/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cell_memory.h"
#include "platform/console_line_stream.h"
#include "platform/cp437.h"
#include "platform/host_backend.h"
#include "platform/keyboard.h"
#include "platform/testing/test_backend.h"

namespace tb {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { StartTestPlatform(); }
};

std::string RowText(int row, int from, int count) { return ScreenRow(row).substr(from, count); }

TEST_F(ConsoleTest, WindowAndPositions) {
  ConsoleWindow(11, 6, 30, 9);
  EXPECT_EQ(ConsoleWhereX(), 1);
  EXPECT_EQ(ConsoleWhereY(), 1);
  int column = 0, row = 0;
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 10);
  EXPECT_EQ(row, 5);
  ConsoleGotoXY(20, 4);
  EXPECT_EQ(ConsoleWhereX(), 20);
  EXPECT_EQ(ConsoleWhereY(), 4);
  ConsoleGotoXY(21, 1);  // outside: ignored
  ConsoleGotoXY(1, 0);
  EXPECT_EQ(ConsoleWhereX(), 20);
  EXPECT_EQ(ConsoleWhereY(), 4);
  ConsoleWindow(40, 1, 30, 5);  // empty: ignored
  ConsoleGotoXY(1, 1);
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 10);
  ConsoleWindow(-3, 0, 200, 99);  // clamped to the whole screen
  ConsoleGotoXY(80, 25);
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 79);
  EXPECT_EQ(row, 24);
}

TEST_F(ConsoleTest, WritingWrapsAndScrollsOnlyTheWindow) {
  WriteCell(0, 3, Cell{'#', 7});  // above the window
  WriteCell(9, 4, Cell{'#', 7});  // left of it
  ConsoleWindow(11, 5, 15, 6);    // 5 columns, 2 rows
  ConsoleSetAttr(0x1e);
  ConsoleWrite("abcdefg");  // wraps after 5
  EXPECT_EQ(RowText(4, 10, 5), "abcde");
  EXPECT_EQ(RowText(5, 10, 2), "fg");
  EXPECT_EQ(ReadCell(10, 4).attribute, 0x1e);
  ConsoleWriteLine("h");  // line end at the bottom scrolls the window
  EXPECT_EQ(RowText(4, 10, 5), "fgh  ");
  EXPECT_EQ(RowText(5, 10, 5), "     ");
  EXPECT_EQ(ReadCell(10, 5).attribute, 0x1e);
  EXPECT_EQ(ConsoleWhereX(), 1);
  EXPECT_EQ(ConsoleWhereY(), 2);
  EXPECT_EQ(ReadCell(0, 3).character, '#');
  EXPECT_EQ(ReadCell(9, 4).character, '#');
  EXPECT_EQ(ReadCell(15, 4).character, ' ');  // right of the window untouched
}

// A text one short of the right edge stays on its row; one that reaches the edge wraps, so that
// its line end moves down a second row (or scrolls at the bottom).
TEST_F(ConsoleTest, TextUpToTheRightEdge) {
  struct Case {
    int startX;
    std::string text;
    bool lineEnd;
    int endX, endY;
    std::string row1, row2;
  };
  const Case cases[] = {
      {1, "abcd", false, 5, 1, "abcd ", "     "},  {2, "abc", false, 5, 1, " abc ", "     "},
      {1, "abcde", false, 1, 2, "abcde", "     "}, {2, "abcd", false, 1, 2, " abcd", "     "},
      {1, "abcd", true, 1, 2, "abcd ", "     "},   {1, "abcde", true, 1, 3, "abcde", "     "},
      {1, "", true, 1, 2, "     ", "     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (c.lineEnd ? " + line end" : ""));
    ConsoleWindow(11, 5, 15, 7);  // 5 columns, 3 rows
    ConsoleClearWindow();
    ConsoleGotoXY(c.startX, 1);
    if (c.lineEnd) {
      ConsoleWriteLine(c.text);
    } else {
      ConsoleWrite(c.text);
    }
    EXPECT_EQ(ConsoleWhereX(), c.endX);
    EXPECT_EQ(ConsoleWhereY(), c.endY);
    EXPECT_EQ(RowText(4, 10, 5), c.row1);
    EXPECT_EQ(RowText(5, 10, 5), c.row2);
  }
  // At the bottom row, a line end after a text that fits scrolls the window once.
  ConsoleClearWindow();
  ConsoleWriteLine("top");
  ConsoleGotoXY(1, 3);
  ConsoleWriteLine("end");
  EXPECT_EQ(RowText(4, 10, 5), "     ");
  EXPECT_EQ(RowText(5, 10, 5), "end  ");
  EXPECT_EQ(ConsoleWhereY(), 3);
}

TEST_F(ConsoleTest, ClearDeleteAndClearWindow) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      WriteCell(column, row, Cell{static_cast<uint8_t>('A' + row), 7});
    }
  }
  ConsoleWindow(1, 7, 80, 25);
  ConsoleGotoXY(78, 1);
  ConsoleClearToEndOfLine();
  EXPECT_EQ(RowText(6, 76, 4), "G   ");
  EXPECT_EQ(ConsoleWhereX(), 78);
  ConsoleGotoXY(5, 2);
  ConsoleDeleteLine();  // row 8 goes, the rows below move up, row 25 comes in blank
  EXPECT_EQ(ReadCell(0, 7).character, 'I');
  EXPECT_EQ(ReadCell(0, 23).character, 'Y');
  EXPECT_EQ(ScreenRow(24), std::string(80, ' '));
  EXPECT_EQ(ReadCell(0, 6).character, 'G');
  ConsoleSetAttr(0x70);
  ConsoleClearWindow();
  EXPECT_EQ(ScreenRow(6), std::string(80, ' '));
  EXPECT_EQ(ReadCell(0, 6).attribute, 0x70);
  EXPECT_EQ(ReadCell(0, 5).character, 'F');
  EXPECT_EQ(ConsoleWhereX(), 1);
  EXPECT_EQ(ConsoleWhereY(), 1);
}

// The way upgrade34 writes a message into its scrolling region, rows 7 to 25.
void LogLine(std::string_view text) {
  ConsoleWindow(1, 7, 80, 25);
  ConsoleDeleteLine();
  ConsoleGotoXY(1, 18);
  ConsoleWriteLine(text);
}

// What the console puts off (the journal of its cells, a held progress counter) must leave the
// screen, the cursor and the printed lines as writing at once does. A long random run of console
// operations is done twice: once looking at a cell after every operation, which has every one
// written at once, and once looking only at the end.
struct ConsoleRunResult {
  std::string cells;
  int column = 0, row = 0;
  std::string printed;
};

// Every cell and the cursor as they stand.
void TakeScreen(ConsoleRunResult& result) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell cell = ReadCell(column, row);
      result.cells += static_cast<char>(cell.character);
      result.cells += static_cast<char>(cell.attribute);
    }
  }
  GetHardwareCursor(result.column, result.row);
}

// Ends a run of the test platform: the screen and the cursor as they stand, then what it printed.
ConsoleRunResult EndConsoleRun() {
  ConsoleRunResult result;
  TakeScreen(result);
  StopPlatform();
  result.printed = CapturedConsoleOutput();
  return result;
}

ConsoleRunResult RandomConsoleRun(uint32_t seed, bool lookAfterEach, int operations = 6000) {
  StartTestPlatform();
  std::mt19937 random(seed);
  auto text = [&] {
    static const char kPieces[][12] = {"abc", "Account", "\r", "\n", "\r\n", "\b", "* * ", "x"};
    std::string out;
    for (int n = static_cast<int>(random() % 12); n > 0; --n) out += kPieces[random() % 8];
    if (random() % 10 == 0) out += std::string(70 + random() % 100, 'w');  // wraps
    return out;
  };
  for (int op = 0; op < operations; ++op) {
    switch (random() % 100) {
      case 0:
        ConsoleWindow(1, 7, 80, 25);
        break;
      case 1:
        ConsoleWindow(11, 5, 30, 9);
        break;
      case 2:
        ConsoleWindow(1, 1, 80, 25);
        break;
      case 3:
        ConsoleClearWindow();
        break;
      case 4:
        ConsoleSetAttr(static_cast<uint8_t>(random()));
        break;
      case 5:
        WriteCell(static_cast<int>(random() % 80), 10, Cell{'#', 7});
        break;
      case 6:
        SetHardwareCursor(static_cast<int>(random() % 80), static_cast<int>(random() % 25));
        break;
      default:
        if (random() % 100 < 55) {
          ConsoleShowProgress("[" + std::to_string(op % 7) + "]  (" + std::to_string(op) + ")");
        } else if (random() % 3 == 0) {
          if (random() % 2 == 0) {
            LogLine(text());
          } else {
            ConsoleScrollInLine(1, 7, 80, 25, 18, text());
          }
        } else if (random() % 2 == 0) {
          ConsoleWrite(text());
        } else {
          ConsoleGotoXY(1 + static_cast<int>(random() % 20), 1 + static_cast<int>(random() % 5));
          if (random() % 2 == 0)
            ConsoleClearToEndOfLine();
          else
            ConsoleDeleteLine();
        }
    }
    if (lookAfterEach) (void)ReadCell(0, 0);
  }
  return EndConsoleRun();
}

TEST_F(ConsoleTest, WhatIsPutOffEndsAsWritingAtOnce) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    const ConsoleRunResult atOnce = RandomConsoleRun(seed, true);
    const ConsoleRunResult putOff = RandomConsoleRun(seed, false);
    EXPECT_EQ(putOff.cells, atOnce.cells) << seed;
    EXPECT_EQ(putOff.column, atOnce.column) << seed;
    EXPECT_EQ(putOff.row, atOnce.row) << seed;
    EXPECT_EQ(putOff.printed, atOnce.printed) << seed;
  }
}

// Counters of every length, short and long, replacing one another in place and now and then
// ended by a line, leave what writing each at once leaves.
TEST_F(ConsoleTest, CountersOfEveryLengthEndAsWritingAtOnce) {
  auto run = [](bool lookAfterEach) {
    StartTestPlatform();
    ConsoleWindow(1, 7, 80, 25);
    ConsoleGotoXY(1, 19);
    for (int n = 0; n < 600; ++n) {
      const size_t length = 1 + static_cast<size_t>(n * 7) % 30;
      ConsoleShowProgress(std::string(length - 1, static_cast<char>('0' + n % 10)) + ")");
      if (n % 97 == 96) ConsoleWriteLine("a line after the counter");
      if (lookAfterEach) (void)ReadCell(0, 0);
    }
    return EndConsoleRun();
  };
  const ConsoleRunResult atOnce = run(true);
  const ConsoleRunResult putOff = run(false);
  EXPECT_EQ(putOff.cells, atOnce.cells);
  EXPECT_EQ(putOff.column, atOnce.column);
  EXPECT_EQ(putOff.row, atOnce.row);
  EXPECT_EQ(putOff.printed, atOnce.printed);
}

// A window that never scrolls forgets nothing: more writes than the journal keeps, each to a cell
// of its own, all stand once something looks, as they do when each is looked at.
TEST_F(ConsoleTest, WritesThatNeverScrollAllStand) {
  auto run = [](bool lookAfterEach) {
    StartTestPlatform();
    for (int n = 0; n < 1800; ++n) {
      ConsoleGotoXY(1 + n % 79, 1 + n / 79);
      ConsoleWrite(std::string(1, static_cast<char>('a' + n % 26)));
      if (n % 700 == 699) ConsoleWrite(std::string(200, 'L'));  // longer than the journal keeps
      if (lookAfterEach) (void)ReadCell(0, 0);
    }
    ConsoleRunResult result;
    TakeScreen(result);
    StopPlatform();
    return result;
  };
  const ConsoleRunResult atOnce = run(true);
  const ConsoleRunResult putOff = run(false);
  EXPECT_EQ(putOff.cells, atOnce.cells);
  EXPECT_EQ(putOff.column, atOnce.column);
  EXPECT_EQ(putOff.row, atOnce.row);
}

// A counter rewritten for every record shows its last value once anything looks.
TEST_F(ConsoleTest, AProgressCounterShowsItsLastValue) {
  ConsoleWindow(1, 7, 80, 25);
  ConsoleGotoXY(1, 19);
  ConsoleWrite("an old line that the counter overwrites");
  for (int j = 0; j < 5000; ++j) ConsoleShowProgress("[3]  (" + std::to_string(j) + ")");
  EXPECT_EQ(ScreenRow(24), "[3]  (4999)" + std::string(69, ' '));
  EXPECT_EQ(ConsoleWhereX(), 12);
  ConsoleShowProgress("[4]  (0)");
  LogLine("next");  // scrolls the counter up a row and overwrites its start
  EXPECT_EQ(ScreenRow(23), "next (0)" + std::string(72, ' '));
}

TEST_F(ConsoleTest, ConsoleLinesAsPlainOutput) {
  ConsoleClearWindow();
  ConsoleWriteLine("Title");
  ConsoleWrite("Do you want to continue? (y/n) ");
  PushKeys("y");
  EXPECT_EQ(ReadKeyByte(), 'y');  // the question shows before the key wait
  EXPECT_EQ(CapturedConsoleOutput(), "Title\nDo you want to continue? (y/n) ");
  ConsoleWriteLine("");
  LogLine("\r\n--------- Processing Directory 1989");
  for (int r = 0; r < 500; ++r) ConsoleWrite("\r(" + std::to_string(r) + ")");
  ConsoleClearToEndOfLine();
  LogLine("Error: Disk read error on file <\x82t\xe9>");
  ConsoleWrite("\r[1]  (7)");
  StopPlatform();
  EXPECT_EQ(CapturedConsoleOutput(),
            "Title\nDo you want to continue? (y/n) \n\n--------- Processing Directory 1989\n"
            "Error: Disk read error on file <étΘ>\n");
  EXPECT_EQ(RowText(24, 0, 8), "[1]  (7)");
  EXPECT_EQ(RowText(23, 0, 6), "Error:");
}

TEST_F(ConsoleTest, CounterEndedByTheCrLfOfABannerIsNotPrinted) {
  ConsoleWriteLine("Processing Accounts");
  ConsoleWrite("\r[1]  (7)");
  ConsoleWriteLine("\r\n* * ERROR * *\r\n");  // an error banner, written at the cursor
  ConsoleWrite("\rChecking Account.005");
  ConsoleWrite("\r\nFile: Account.005 was not converted\r\n");
  StopPlatform();
  EXPECT_EQ(CapturedConsoleOutput(),
            "Processing Accounts\n* * ERROR * *\n\nFile: Account.005 was not converted\n");
}

TEST_F(ConsoleTest, UnfinishedLineIsPrintedAtStop) {
  ConsoleWrite("Cannot go on");
  StopPlatform();
  StopPlatform();  // a second stop adds nothing
  EXPECT_EQ(CapturedConsoleOutput(), "Cannot go on\n");
}

// What a run of console operations leaves: every cell, the cursor and what was printed.
ConsoleRunResult Outcome() {
  ConsoleRunResult result;
  TakeScreen(result);
  ConsoleWriteLine("after");  // the window and the line stream go on as they were left
  StopPlatform();
  result.printed = CapturedConsoleOutput();
  return result;
}

void ExpectSameOutcome(const ConsoleRunResult& got, const ConsoleRunResult& want) {
  EXPECT_EQ(got.cells, want.cells);
  EXPECT_EQ(got.column, want.column);
  EXPECT_EQ(got.row, want.row);
  EXPECT_EQ(got.printed, want.printed);
}

// ConsoleScrollInLine does what the four calls it stands for do, whatever came before it and
// whatever the text (its own way covers plain text that fits; the rest takes the four calls).
TEST(ConsoleScrollInLineTest, IsTheFourCalls) {
  const std::string texts[] = {"",
                               "Account processed",
                               "Error: Disk read error on file <\x82t\xe9>",
                               "two\r\nlines",
                               "back\bspace",
                               std::string(79, 'w'),
                               std::string(80, 'w'),
                               std::string(130, 'w')};
  const std::function<void()> before[] = {
      [] {},
      [] { ConsoleShowProgress("[3]  (17)"); },
      [] { ConsoleWrite("a partial line"); },
      [] { ConsoleWrite("\rreturned"); },
      [] {
        ConsoleWindow(11, 5, 30, 9);
        ConsoleShowProgress("(5)");
      },
      [] { ConsoleSetAttr(0x1e); },
  };
  struct Window {
    int left, top, right, bottom, y;
  };
  const Window windows[] = {{1, 7, 80, 25, 18}, {1, 7, 80, 25, 19},   {1, 7, 80, 25, 20},
                            {11, 5, 30, 9, 2},  {-3, 0, 200, 99, 25}, {40, 1, 30, 5, 1}};
  auto run = [&](size_t b, const Window& w, const std::string& text, bool asOne) {
    StartTestPlatform();
    for (int row = 0; row < kScreenRows; ++row) WriteCell(row, row, Cell{'#', 7});
    ConsoleWriteLine("Title");
    before[b]();
    if (asOne) {
      ConsoleScrollInLine(w.left, w.top, w.right, w.bottom, w.y, text);
    } else {
      ConsoleWindow(w.left, w.top, w.right, w.bottom);
      ConsoleDeleteLine();
      ConsoleGotoXY(1, w.y);
      ConsoleWriteLine(text);
    }
    return Outcome();
  };
  for (size_t b = 0; b < std::size(before); ++b) {
    for (const Window& w : windows) {
      for (const std::string& text : texts) {
        SCOPED_TRACE(testing::Message() << "before " << b << ", window " << w.left << "," << w.top
                                        << " row " << w.y << ", text \"" << text << "\"");
        ExpectSameOutcome(run(b, w, text, true), run(b, w, text, false));
      }
    }
  }
}

// The states a write may find the line stream and a held progress counter in.
const std::function<void()> kLineStreamStates[] = {
    [] {},
    [] { ConsoleShowProgress("(1)"); },
    [] { ConsoleShowProgress(""); },
    [] { ConsoleWrite("partial"); },
    [] {
      ConsoleWrite("shown");
      FlushConsoleLineBeforeKeyWait();  // a question before a key wait
    },
    [] {
      ConsoleWrite("shown");
      FlushConsoleLineBeforeKeyWait();
      ConsoleShowProgress("(2)");
    },
    [] { ConsoleWrite("\rreturned"); },
    [] {
      ConsoleWrite("partial");
      ConsoleShowProgress("(3)");
    },
};

// Text of plain lines joined by CR LF (also taken apart beforehand, as a ConsoleText) is written
// without a walk of its characters; it must end as the walk ends it. The reference writes each line
// and each control character by itself, which takes the walk for every line end.
TEST_F(ConsoleTest, PlainLinesEndAsTheWalkEndsThem) {
  std::mt19937 random(7);
  for (int round = 0; round < 600; ++round) {
    std::string text;
    std::vector<std::string> lines;
    for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
      lines.push_back(std::string(random() % 3 == 0 ? 0 : random() % 90, 'a' + round % 26));
    }
    for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r\n" : "") + lines[i];
    if (random() % 3 == 0) text += "\r\n";
    const bool lineEnd = random() % 2 == 0;
    const bool smallWindow = random() % 2 == 0;
    const int x = 1 + static_cast<int>(random() % (smallWindow ? 20 : 80));
    const int y = 1 + static_cast<int>(random() % 5);
    const size_t before = random() % std::size(kLineStreamStates);
    const bool prepared = random() % 2 == 0;
    auto run = [&](bool whole) {
      StartTestPlatform();
      ConsoleWriteLine("before");
      if (smallWindow) ConsoleWindow(11, 5, 30, 9);
      ConsoleGotoXY(x, y);
      kLineStreamStates[before]();
      if (whole) {
        if (lineEnd && prepared) {
          const ConsoleText taken(text);  // its lines found before the cursor is known
          ConsoleWriteLine(taken);
        } else if (lineEnd) {
          ConsoleWriteLine(text);
        } else {
          ConsoleWrite(text);
        }
      } else {
        const std::string all = text + (lineEnd ? "\r\n" : "");
        for (size_t at = 0; at < all.size();) {
          const size_t end = std::min(all.find('\r', at), all.size());
          if (end > at) ConsoleWrite(all.substr(at, end - at));
          if (end < all.size()) ConsoleWrite(all.substr(end, 1));
          if (end + 1 < all.size()) ConsoleWrite(all.substr(end + 1, 1));
          at = end + 2;
        }
      }
      return Outcome();
    };
    SCOPED_TRACE(testing::Message() << "round " << round);
    ExpectSameOutcome(run(true), run(false));
  }
}

// The plain run ends at the first byte outside 0x20 to 0x7E wherever it stands, and whatever
// follows it (a second such byte must not move it).
TEST(ConsoleLineStreamTest, PlainLengthAndShowsWholeAtEveryPosition) {
  const char kBytes[] = {'a', ' ', '~', '\x1f', '\x7f', '\x80', '\xff', '\0', '\r', '\n', '\x0e'};
  auto plain = [](char c) { return c >= 0x20 && c <= 0x7e; };
  for (size_t size = 0; size <= 40; ++size) {
    EXPECT_EQ(PlainLength(std::string(size, 'x')), size);
    for (size_t at = 0; at < size; ++at) {
      for (char c : kBytes) {
        for (char after : {'x', '\xff', '\0'}) {
          std::string text(size, 'x');
          text[at] = c;
          if (at + 1 < size) text[at + 1] = after;
          const size_t expected = plain(c) ? (at + 1 < size && !plain(after) ? at + 1 : size) : at;
          EXPECT_EQ(PlainLength(text), expected) << size << " " << at << " " << +c << " " << +after;
        }
        std::string text(size, 'x');
        text[at] = c;
        EXPECT_EQ(ShowsWhole(text), !IsConsoleControl(c)) << size << " " << at << " " << +c;
      }
    }
  }
}

TEST(ConsoleLineStreamTest, RunsEndAtEveryControlCharacter) {
  const std::string shown = "0123456789abcdefghij";
  for (size_t at = 0; at <= shown.size(); ++at) {
    for (char control : {'\r', '\n', '\b', '\a'}) {
      std::string text = shown;
      if (at < text.size()) text[at] = control;
      EXPECT_EQ(ShownRunLength(text), at) << at << " " << int(control);
    }
  }
  // Bytes below 14 that are no control character, and bytes above, are shown.
  EXPECT_EQ(ShownRunLength(std::string("\x01\x09\x0B\x0C\x0E\x7F\x80\xFFxyz", 12)), 12u);
}

TEST(ConsoleLineStreamTest, LinesOutsidePlainAsciiAreConverted) {
  for (const std::string& line : {std::string("plain text of forty or more characters, all ASCII"),
                                  std::string("a \x7F at the end of a long line of text \x7F"),
                                  std::string("box \xC9\xCD\xBB and \x01 smile, eight+ chars"),
                                  std::string("tab\x1Fx"), std::string("\x80")}) {
    ConsoleLineStream lines;
    std::string printed;
    lines.Write(line + "\r\n", [&](std::string_view utf8) { printed += utf8; });
    EXPECT_EQ(printed, Cp437ToUtf8(line) + "\n") << line;
  }
}

}  // namespace
}  // namespace tb

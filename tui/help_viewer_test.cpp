/*
 * Tests the help reader and viewer on help files that HelpFileBuilder assembles in a temporary
 * directory. The viewer tests queue their keys, run ShowHelp and then look at the screens that a
 * hook kept at each key read: the first is the page as opened, and each later one shows the effect
 * of the key before it. Others call ReadHelpPage directly to check lines and record numbers, or
 * expect a program stop from a damaged file. Each test starts from a fresh viewer state, because
 * the topic index is otherwise kept from one opening to the next.
 */
#include "tui/help_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_stop.h"
#include "platform/testing/temp_dir.h"
#include "tui/message_area.h"
#include "tui/popup_test_support.h"
#include "tui/screen.h"

namespace tb {
namespace {

// A help file in the making: 64-byte records, the topic index in records 0 and 1.
class HelpFileBuilder {
 public:
  void SetTopic(int screen, uint16_t record) {
    Reserve(2);
    // Low byte first, at the place of the screen's entry: screen 9 uses bytes 16 and 17.
    bytes_[2 * (screen - 1)] = static_cast<char>(record & 0xFF);
    bytes_[2 * (screen - 1) + 1] = static_cast<char>(record >> 8);
  }

  // A page at `record` holding `text` (0xFF ends a line); returns the record after it.
  uint32_t AddPage(uint32_t record, std::string_view text, uint8_t lastPageFlag,
                   int statedLength = -1) {
    // With -1 the page states its real length. Any other value goes into the header as it is, so a
    // page can claim more text than it has.
    const size_t length = statedLength < 0 ? text.size() : static_cast<size_t>(statedLength);
    std::string page{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                     static_cast<char>(lastPageFlag)};
    page += text;
    // Rounds up to whole records: 3 header bytes and 61 of text make 64 and take one record, while
    // one more byte takes two.
    const size_t records = (page.size() + 63) / 64;
    Reserve(record + records);
    // Replaces as many bytes as it writes, so pages and index entries already placed do not move.
    // Reserve must have made the room first.
    bytes_.replace(record * 64, page.size(), page);
    return static_cast<uint32_t>(record + records);
  }

  void Write(const std::string& path) const { WriteFileBytes(path, bytes_); }

 private:
  void Reserve(size_t records) {
    // Grows the file with zero bytes and never shortens it, so pages can be added in any order and
    // unset topics read as 0.
    if (bytes_.size() < records * 64) bytes_.resize(records * 64, '\0');
  }

  std::string bytes_;
};

// Kept as a string of its own because a hex escape takes in any hex digits that follow: "\xFF"
// written together with a 'c' would be read as one longer number.
const std::string kEnd = "\xFF";

class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreenLibraryForTest();
    SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, false);
    InitHelpViewer();
    BuildHelpLayout(0x71, 0x17, 0x1F, 0x1E, 11, 6);  // window 2: columns 11 to 68, rows 6 to 16
    // Gives TB.HLP in the test's own directory. No file exists there until a test writes one.
    SetHelpFileName(dir_.PathOf("TB"));
    // Keeps a copy of the screen at each key read. ShowHelp takes the pop-up down before it
    // returns, so the pages could not be checked afterwards.
    Keys().KeyReadHook = SnapshotThenGetKey;
    SeenScreens().clear();
  }

  // Shows help for `screen` with the keys pushed; the screens seen at each key read.
  static const std::vector<std::string>& View(int16_t screen, const std::vector<uint8_t>& keys) {
    // The list returned is shared, so a second call to View replaces what an earlier result refers
    // to.
    SeenScreens().clear();
    MessageArea().ScreenNo = screen;
    // The keys must end with one that closes the viewer, since ShowHelp returns only then.
    PushKeyCodes(keys);
    ShowHelp();
    return SeenScreens();
  }

  // Inner line `line` (1 to 11) of the help window on a kept screen.
  static std::string Line(const std::string& screen, int line) {
    return SeenRow(screen, 5 + line, 11, 68);
  }
  // The word's place in the window, column 53 and row 12, counted from column 11 and row 6: 11 +
  // 53 - 1 = 63 and 6 + 12 - 1 = 17.
  static std::string StatusWord(const std::string& screen) { return SeenRow(screen, 17, 63, 66); }

  TempDir dir_;
};

std::string Padded(std::string text) {
  // Cuts as well as pads, so the result always has the 58 cells that Line returns.
  text.resize(kHelpLineWidth, ' ');
  return text;
}

TEST_F(HelpViewerTest, LayoutPlacesWindowTwoAndBuildsTheImage) {
  InitHelpViewer();
  EXPECT_EQ(HelpUnit().HelpFileName, ".HLP");
  EXPECT_FALSE(HelpUnit().HelpActive);
  const WindowRec& start = Screen().WindowTable[kHelpWindow];
  // The right and bottom edges follow from the start: 5 + 57 = 62 and 5 + 10 = 15.
  EXPECT_EQ((std::vector<int>{start.Left, start.Top, start.Right, start.Bottom}),
            (std::vector<int>{5, 5, 62, 15}));

  BuildHelpLayout(0x71, 0x17, 0x1F, 0x1E, 11, 6);
  const ScreenImage& image = HelpUnit().HelpImage;
  // Two bytes for each of the 60 by 13 cells, the character and its attribute.
  ASSERT_EQ(image.Cells.size(), 60u * 13u * 2u);
  std::string bottom;
  for (int x = 0; x < 60; ++x) bottom += static_cast<char>(ImageCharacter(image, x, 12));
  EXPECT_EQ(bottom, Cp437("╘═══» ESC to exit   PgUp/PgDn to scroll Pages «═════[More]═╛"));
  EXPECT_EQ(ImageCharacter(image, 27, 0), 'H');
  EXPECT_EQ(ImageAttribute(image, 27, 0), 0x71);
  EXPECT_EQ(ImageAttribute(image, 0, 5), 0x71);
  EXPECT_EQ(ImageAttribute(image, 59, 5), 0x71);
  EXPECT_EQ(ImageAttribute(image, 1, 1), 0x17);
  EXPECT_EQ(ImageAttribute(image, 58, 11), 0x17);
  const WindowRec& w = Screen().WindowTable[kHelpWindow];
  EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.Right, w.Bottom}),
            (std::vector<int>{11, 6, 68, 16}));

  SetHelpFileName(std::string(70, 'A'));
  // The 63 characters are used up by the base name, so nothing of ".HLP" is left.
  EXPECT_EQ(HelpUnit().HelpFileName, std::string(63, 'A'));
}

TEST_F(HelpViewerTest, PagesReadAcrossRecordBoundaries) {
  HelpFileBuilder help;
  // 61 text bytes fill the first record exactly; the next page starts at the very next record.
  const std::string exact = std::string(60, 'e') + kEnd;
  const uint32_t second = help.AddPage(2, exact, 0);
  ASSERT_EQ(second, 3u);
  // A line that runs from the first record into the second, switching colour in the second.
  const std::string across = "ab" + kEnd + std::string(58, 'x') + "\x02" + "yz" + kEnd + "c";
  // In the first record "ab", its end mark and the 58 x's take 3 + 58 = 61 bytes, which fill it,
  // so the colour switch is the first byte of the second record. With 66 text bytes the page takes
  // two records, and the next would start at record 5.
  const uint32_t third = help.AddPage(second, across, 7);
  help.Write(dir_.PathOf("TB.HLP"));

  RecordFile file;
  ASSERT_EQ(file.Open(dir_.PathOf("TB.HLP"), kHelpRecordLength), kOk);
  const HelpAttributes attrs = {0x17, 0x1F, 0x1E};
  HelpPage page;
  ASSERT_EQ(ReadHelpPage(file, 2, attrs, page), kOk);
  // The length 2 is given because the switch starts with a zero byte, where a plain C string would
  // end.
  EXPECT_EQ(page.Lines, std::vector<std::string>{std::string("\0\x17", 2) + std::string(60, 'e')});
  EXPECT_FALSE(page.LastPage);
  EXPECT_EQ(page.NextRecord, 3u);

  ASSERT_EQ(ReadHelpPage(file, second, attrs, page), kOk);
  const std::string a1("\0\x17", 2);
  // The last "c" has no end mark; the end of the text closes its line too.
  EXPECT_EQ(page.Lines,
            (std::vector<std::string>{
                a1 + "ab", a1 + std::string(58, 'x') + std::string("\0\x1F", 2) + "yz", a1 + "c"}));
  EXPECT_TRUE(page.LastPage);  // any flag but 0 ends the topic
  EXPECT_EQ(page.NextRecord, third);
}

TEST_F(HelpViewerTest, OutsideInputStaysInsideTheFileAndTheLineBuffer) {
  HelpFileBuilder help;
  // A line of 300 characters with colour switches near the end of the buffer: the buffer keeps
  // 255 bytes, never half a switch.
  const std::string longLine = std::string(251, 'L') + "\x03" + "\x02" + "M" + std::string(44, 'N');
  const uint32_t next = help.AddPage(2, longLine + kEnd + "z", 1);
  // A page claiming more text than the file holds.
  help.AddPage(next, "short", 1, 500);
  help.Write(dir_.PathOf("TB.HLP"));

  RecordFile file;
  ASSERT_EQ(file.Open(dir_.PathOf("TB.HLP"), kHelpRecordLength), kOk);
  HelpPage page;
  ASSERT_EQ(ReadHelpPage(file, 2, {1, 2, 3}, page), kOk);
  ASSERT_EQ(page.Lines.size(), 2u);
  // The opening switch and 251 L's make 253 bytes, and the switch to attribute 3 fills the buffer
  // to 255. The next switch, the M and the N's no longer fit.
  EXPECT_EQ(page.Lines[0],
            std::string("\0\x01", 2) + std::string(251, 'L') + std::string("\0\x03", 2));
  // The dropped bytes were still read, so the next line starts in the right place.
  EXPECT_EQ(page.Lines[1], std::string("\0\x01", 2) + "z");
  // The page has one record but claims 500 bytes, so the reader goes on to the record after it,
  // which the file does not have.
  EXPECT_EQ(ReadHelpPage(file, next, {1, 2, 3}, page), kDiskReadError);
  EXPECT_EQ(ReadHelpPage(file, 4000, {1, 2, 3}, page), kDiskReadError);
}

TEST_F(HelpViewerTest, PagesWithPgDnPgUpAndTheDigitsAndShowsTheStatusWord) {
  HelpFileBuilder help;
  help.SetTopic(9, 2);
  uint32_t r = help.AddPage(2, "First page" + kEnd + "\x02" + "bright" + kEnd, 0);
  r = help.AddPage(r, "Second page", 0);
  help.AddPage(r, "Third page", 1);
  help.Write(dir_.PathOf("TB.HLP"));
  // Taken before help opens, to compare with the screen after it closes.
  const std::string before = CellMemory();

  const auto& seen = View(9, {kKeyPgDn, '3', kKeyPgDn, kKeyPgUp, '9', kKeyPgUp, kKeyEsc});
  // One screen for each of the seven key reads.
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(Line(seen[0], 1), Padded("First page"));
  EXPECT_EQ(Line(seen[0], 2), Padded("bright"));
  EXPECT_EQ(SeenAttr(seen[0], 11, 6), 0x17);
  EXPECT_EQ(SeenAttr(seen[0], 11, 7), 0x1F);  // help attribute 2 from the switch on
  EXPECT_EQ(StatusWord(seen[0]), "More");
  // "More" has the message area's frame colour, 0x70, while "End " below has the help window's
  // own, 0x71. The two differ here so that they can be told apart.
  EXPECT_EQ(SeenAttr(seen[0], 63, 17), 0x70);
  EXPECT_EQ(Line(seen[1], 1), Padded("Second page"));
  EXPECT_EQ(Line(seen[2], 1), Padded("Third page"));
  EXPECT_EQ(StatusWord(seen[2]), "End ");
  EXPECT_EQ(SeenAttr(seen[2], 63, 17), 0x71);
  EXPECT_EQ(Line(seen[3], 1), Padded("Third page"));  // PgDn on the last page
  EXPECT_EQ(Line(seen[4], 1), Padded("Second page"));
  EXPECT_EQ(Line(seen[5], 1), Padded("First page"));
  EXPECT_EQ(Line(seen[6], 1), Padded("First page"));  // PgUp on the first page
  EXPECT_EQ(SeenRow(seen[0], 5, 10, 69),
            Cp437("╒════════════════════════» HELP «══════════════════════════╕"));

  // 22 rows of 80 cells at 2 bytes each. They include rows 5 to 17, which the pop-up covered, so
  // this shows that the old screen came back.
  EXPECT_EQ(CellMemory().substr(0, 22 * 160), before.substr(0, 22 * 160));
  EXPECT_FALSE(HelpUnit().HelpActive);
  EXPECT_EQ(Screen().CurrentWindow, 0);
}

// At each key read: whether the mark left inside the help window at the read before survived
// (a page drawn again blanks it), then a new mark.
std::vector<bool>& MarksKept() {
  static std::vector<bool> kept;
  return kept;
}

void MarkThenGetKey() {
  MarksKept().push_back(ReadCell(40, 14).character == '#');
  WriteCell(40, 14, Cell{'#', 7});
  GetKey();
}

TEST_F(HelpViewerTest, PgUpOnTheFirstPageAndPgDnOnTheLastDrawNothing) {
  HelpFileBuilder help;
  help.SetTopic(3, 2);
  help.AddPage(help.AddPage(2, "First", 0), "Last", 1);
  help.Write(dir_.PathOf("TB.HLP"));
  MarksKept().clear();
  Keys().KeyReadHook = MarkThenGetKey;
  MessageArea().ScreenNo = 3;
  PushKeyCodes({kKeyPgUp, kKeyPgDn, kKeyPgDn, kKeyEsc});
  ShowHelp();
  // The first read finds no mark yet. PgUp on the first page draws nothing, so the mark stays;
  // PgDn draws the last page and wipes it; a second PgDn draws nothing again.
  EXPECT_EQ(MarksKept(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(HelpViewerTest, MissingFileAndTopicsWithoutHelp) {
  // No file has been written yet. One key is enough, because the error text waits for a single key
  // of any kind.
  const auto& missing = View(9, {'x'});
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(Line(missing[0], 1).substr(0, dir_.PathOf("TB.HLP").size()),
            dir_.PathOf("TB.HLP").substr(0, 58));
  EXPECT_EQ(Line(missing[0], 2), Padded("File not found."));
  EXPECT_EQ(StatusWord(missing[0]), "End ");

  HelpFileBuilder help;
  help.SetTopic(1, 1);  // record 1 exists, but is the index
  help.SetTopic(2, 0);
  help.SetTopic(3, 3);  // the file's record count
  help.SetTopic(4, 2);
  help.AddPage(2, "Four", 1);
  help.Write(dir_.PathOf("TB.HLP"));
  // Screen 0 lies outside the index, and the entry for 31 was never set and is 0. Record 3 is
  // refused because the file has records 0 to 2.
  for (int16_t screen : {1, 2, 3, 0, 31}) {
    const auto& seen = View(screen, {'x'});
    ASSERT_EQ(seen.size(), 1u) << screen;
    EXPECT_EQ(Line(seen[0], 1), Padded("Sorry, no help for this topic is provided.")) << screen;
    EXPECT_EQ(StatusWord(seen[0]), "End ") << screen;
  }
  EXPECT_EQ(Line(View(4, {kKeyEsc})[0], 1), Padded("Four"));

  // The index is kept for the run, whatever file is named later.
  HelpFileBuilder other;
  // By its own index this file has no help for screen 4. "Other" appears all the same, since the
  // kept index still points to record 2.
  other.SetTopic(4, 0);
  other.AddPage(2, "Other", 1);
  other.Write(dir_.PathOf("OTHER.HLP"));
  SetHelpFileName(dir_.PathOf("OTHER"));
  EXPECT_EQ(Line(View(4, {kKeyEsc})[0], 1), Padded("Other"));
}

TEST_F(HelpViewerTest, TextBeyondTheWindowIsNotDrawn) {
  HelpFileBuilder help;
  help.SetTopic(5, 2);
  std::string text;
  for (int line = 1; line <= 13; ++line)
    text += std::string(70, static_cast<char>('a' + line)) + kEnd;
  help.AddPage(2, text, 1);
  help.Write(dir_.PathOf("TB.HLP"));

  const auto& seen = View(5, {kKeyEsc});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(Line(seen[0], 1), std::string(58, 'b'));
  EXPECT_EQ(Line(seen[0], 11), std::string(58, 'l'));
  // Column 69 is the frame and columns 70 to 80 lie outside the pop-up, so overlong lines have
  // written on neither.
  EXPECT_EQ(SeenRow(seen[0], 6, 69, 80), Cp437("│") + std::string(11, ' '));
  EXPECT_EQ(SeenRow(seen[0], 17, 10, 69),
            Cp437("╘═══» ESC to exit   PgUp/PgDn to scroll Pages «═════[End ]═╛"));
  EXPECT_EQ(SeenRow(seen[0], 18), std::string(80, ' '));
}

TEST_F(HelpViewerTest, LongTopicsPageOnPastTheHistory) {
  HelpFileBuilder help;
  help.SetTopic(6, 2);
  uint32_t r = 2;
  for (int page = 1; page <= 20; ++page)
    r = help.AddPage(r, "Page " + std::to_string(page), page == 20);
  help.Write(dir_.PathOf("TB.HLP"));

  // 19 steps lead from page 1 to page 20. Of the 16 steps back, 15 reach page 5 and the last finds
  // nothing older, so the two final screens are the same.
  std::vector<uint8_t> keys(19, kKeyPgDn);
  keys.insert(keys.end(), 16, kKeyPgUp);
  keys.push_back(kKeyEsc);
  const auto& seen = View(6, keys);
  // 19 + 16 + 1 keys, each with the screen seen before it was read.
  ASSERT_EQ(seen.size(), 36u);
  EXPECT_EQ(Line(seen[19], 1), Padded("Page 20"));
  // The history keeps the last 16 pages visited: 5 to 20.
  EXPECT_EQ(Line(seen[34], 1), Padded("Page 5"));
  EXPECT_EQ(Line(seen[35], 1), Padded("Page 5"));
}

TEST_F(HelpViewerTest, AFailedReadInsideTheFileIsFatal) {
  HelpFileBuilder pastTheEnd;
  pastTheEnd.SetTopic(7, 2);
  pastTheEnd.AddPage(2, "cut short", 0, 400);
  HelpFileBuilder lastFlagMissing;
  lastFlagMissing.SetTopic(7, 2);
  // The flag 0 promises another page, but the file ends here, so the failure comes only when PgDn
  // asks for record 3.
  lastFlagMissing.AddPage(2, "no last page", 0);
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The stop in the attempt before cut ShowHelp short, so the viewer was never closed properly.
    // The fresh state also drops the loaded index, without which the last attempt would not read
    // the index at all.
    InitHelpViewer();
    BuildHelpLayout(0x71, 0x17, 0x1F, 0x1E, 11, 6);
    SetHelpFileName(dir_.PathOf("TB"));
    std::vector<uint8_t> keys;  // the first and the last fail before a key is read
    if (attempt == 0) pastTheEnd.Write(dir_.PathOf("TB.HLP"));
    if (attempt == 1) {
      lastFlagMissing.Write(dir_.PathOf("TB.HLP"));
      keys = {kKeyPgDn};
    }
    // With a single record in the file, the second half of the index cannot be read.
    if (attempt == 2) WriteFileBytes(dir_.PathOf("TB.HLP"), std::string(64, '\0'));  // no record 1
    MessageArea().ScreenNo = 7;
    PushKeyCodes(keys);
    // The stop arrives here as an exception, so the message it left in rows 24 and 25 can still be
    // checked.
    EXPECT_THROW(ShowHelp(), ProgramStop) << attempt;
    EXPECT_EQ(RowText(24).substr(0, 15), "Error on File: ") << attempt;
    EXPECT_EQ(RowText(25).substr(0, 16), "Disk read error.") << attempt;
  }
}

}  // namespace
}  // namespace tb

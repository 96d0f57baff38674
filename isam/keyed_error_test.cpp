/*
 * Checks what a fatal stop leaves behind: the text for a code, the lines of KEYFILE.ERR, the box,
 * the tone and the wait for a key. The fixture enters operations on the layer, sets a status and
 * catches the stop, and the tests then look at what was recorded. The recording console fills
 * tones, boxRows, keysWaited and restored; one test puts the platform's console in its place and
 * reads the screen instead. The last test needs no stop and follows only the nesting of operation
 * names.
 */
#include "isam/keyed_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "isam/keyed_status.h"
#include "isam/keyed_test_support.h"
#include "platform/cell_memory.h"
#include "platform/console.h"
#include "platform/testing/test_backend.h"

namespace tb {
namespace {

// A code without a text gives an empty string, and the reports then show the bare number, as in
// "Error 18" below.
TEST(KeyedErrorTextTest, GivesTheTextOfEveryKnownCodeAndNothingElse) {
  const std::pair<int, const char*> cases[] = {
      {1, "Invalid DOS function code"},
      {17, "Cannot rename across drives"},
      {100, "Disk read error"},
      {106, "Invalid numeric format"},
      {204, "Invalid pointer operation"},
      {1000, "Record size is greater than MaxDataRecSize"},
      {1004, "Index File created with different key or page size"},
      {1005, "Not enough memory for page stack"},
      {kFreeChainDamaged, "Free record chain is damaged"},
      {kIndexPageDamaged, "Index File page is damaged"},
      {kIndexTreeDamaged, "Index File tree is damaged"},
      {0, ""},
      {18, ""},
      {107, ""},
      {1010, ""},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(KeyedErrorText(code), text) << code;
}

class KeyedFatalErrorTest : public test::KeyedTest {
 protected:
  // Stops with `status` inside the operations `ops` (outermost first).
  void StopInside(const std::vector<const char*>& ops, int status, std::string_view fileName,
                  int32_t recNo) {
    // The operations are entered and not left, so they still count as in progress when the report
    // is written.
    for (const char* op : ops) EnterKeyedOp(layer, op);
    layer.KeyedStatus = status;
    EXPECT_EQ(StatusOfStop([&] { KeyedFatalError(layer, fileName, recNo); }), status);
  }
};

// The File and Record lines appear only when a file name is given. With two operations only the
// inner one is named; with three the outermost follows as the cause, and the middle one (NextKey)
// appears nowhere.
TEST_F(KeyedFatalErrorTest, ErrorFileNamesTheOperationsInProgress) {
  // Compared as a whole, so the clock must stand at this time; minutes and seconds carry no
  // leading zero.
  const std::string stamp = "Keyed Access Fatal Error generated at  9:5:2 3/7/1991";
  struct Case {
    std::vector<const char*> ops;
    int status;
    const char* file;
    int32_t record;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{},
       kNoMemoryForPageStack,
       "",
       0,
       {stamp, "", "Error 1005: Not enough memory for page stack", "", "",
        "Error occured in procedure/function "}},
      {{"OpenFile"},
       kDataRecLenMismatch,
       "Bills.Fil",
       0,
       {stamp, "", "Error 1003: Data File created with different record size", "",
        "File: Bills.Fil", "Record: 0", "", "Error occured in procedure/function OpenFile"}},
      {{"AddKey", "GetRec"},
       kDiskReadError,
       "Category.Idx",
       3,
       {stamp, "", "Error 100: Disk read error", "", "File: Category.Idx", "Record: 3", "",
        "Error occured in procedure/function GetRec"}},
      {{"FindKey", "NextKey", "GetRec"},
       18,
       "Category.Idx",
       -2,
       {stamp, "", "Error 18", "", "File: Category.Idx", "Record: -2", "",
        "Error occured in procedure/function GetRec", "As a result from a call to FindKey"}},
  };
  for (const Case& c : cases) {
    // StopInside leaves its operations entered, so each case needs the layer set up anew or it
    // would count those of the case before.
    InitKeyedFiles(layer);
    StopInside(c.ops, c.status, c.file, c.record);
    EXPECT_EQ(ErrorFileLines(), c.lines) << c.ops.size();
  }
}

// Rows are keyed by screen row, 18 to 23, and a screen column c is found at index c - 5 of a row's
// text. The escapes are the frame bytes: C9, CD and BB on top, BA at the sides, C8, CD and BC
// below.
TEST_F(KeyedFatalErrorTest, ShowsTheBoxAfterTheToneAndWaitsForAKey) {
  StopInside({"GetRec"}, kDiskReadError, "Data.Fil", 4);
  EXPECT_EQ(tones, (std::vector<std::pair<uint32_t, uint32_t>>{{220, 200}}));
  ASSERT_EQ(boxRows.size(), 6u);
  for (const auto& [row, written] : boxRows) {
    EXPECT_EQ(written.column, 5);
    EXPECT_EQ(written.text.size(), 71u);
    EXPECT_EQ(written.attribute, 0x0F);
  }
  const std::string top = boxRows[18].text;
  EXPECT_EQ(top.substr(0, 1), "\xC9");
  EXPECT_EQ(top.substr(70), "\xBB");
  EXPECT_EQ(top.substr(29 - 5, 20), " Keyed Access Error ");
  // The title starts at column 29, which leaves columns 6 to 28, 23 of them, for the border after
  // the corner.
  EXPECT_EQ(top.substr(1, 23), std::string(23, '\xCD'));
  EXPECT_EQ(boxRows[19].text, "\xBA" + std::string(69, ' ') + "\xBA");
  // Text area row 2, column 2: screen column 8.
  EXPECT_EQ(boxRows[20].text.substr(8 - 5, 22), "100: Disk read error  ");
  EXPECT_EQ(boxRows[20].text.substr(0, 3), "\xBA  ");
  // Row 4: 36 characters from text-area column 33 - 18 = 15, screen column 21.
  EXPECT_EQ(boxRows[22].text.substr(21 - 5 - 1, 38), " See KEYFILE.ERR for more information ");
  EXPECT_EQ(boxRows[23].text, "\xC8" + std::string(69, '\xCD') + "\xBC");
  EXPECT_EQ(keysWaited, 1);
  EXPECT_TRUE(restored);
}

TEST_F(KeyedFatalErrorTest, TellsTheProgramBeforeTheBox) {
  std::vector<std::string> told;
  layer.OnFatalError = [&](std::string_view statusLine, std::string_view fileName) {
    // Keeping keysWaited as it was during the call shows the order: "0" means that the box had not
    // yet waited.
    told = {std::string(statusLine), std::string(fileName), std::to_string(keysWaited)};
  };
  StopInside({"GetRec"}, kDiskReadError, "Data.Fil", 4);
  EXPECT_EQ(told, (std::vector<std::string>{"100: Disk read error", "Data.Fil", "0"}));
}

TEST_F(KeyedFatalErrorTest, StopsTheSameWayWhenTheErrorFileCannotBeMade) {
  // A directory that already has the report's name keeps the file from being created; the box must
  // still appear, with another second line.
  std::filesystem::create_directory("KEYFILE.ERR");
  StopInside({"GetRec"}, 18, "Data.Fil", 4);
  EXPECT_EQ(boxRows[20].text.substr(3, 3), "18 ");
  // 39 characters from text-area column 33 - 19 = 14, screen column 20.
  EXPECT_EQ(boxRows[22].text.substr(20 - 5 - 1, 41), " Could not create error file KEYFILE.ERR ");
  EXPECT_EQ(keysWaited, 1);
}

TEST_F(KeyedFatalErrorTest, DrawsTheBoxOnThePlatformScreenAndLeavesTheConsoleBelowIt) {
  StartTestPlatform();
  layer.Console = PlatformKeyedErrorConsole();
  ConsoleSetAttr(0x1F);
  // An extended key arrives as two bytes, so the wait must read twice or the scan code would stay
  // behind for the program.
  PushExtendedKey(59);
  StopInside({"GetRec"}, kDiskReadError, "Data.Fil", 4);
  const auto rows =
      KeyedErrorBoxRows("100: Disk read error", "See KEYFILE.ERR for more information");
  for (int i = 0; i < kErrorBoxRows; ++i) {
    // ScreenRow and ReadCell count from 0 and the box constants from 1, hence the - 1 on both row
    // and column.
    EXPECT_EQ(ScreenRow(kErrorBoxTop - 1 + i).substr(kErrorBoxLeft - 1, 71), rows[i]) << i;
  }
  EXPECT_EQ(ScreenRow(19).substr(7, 20), "100: Disk read error");
  EXPECT_EQ(ReadCell(7, 19).attribute, 0x0F);
  EXPECT_EQ(ReadCell(4, 17).attribute, 0x0F);
  ASSERT_EQ(RecordedTones().size(), 1u);
  EXPECT_EQ(RecordedTones()[0].frequencyHz, 220u);
  EXPECT_EQ(RecordedTones()[0].durationMs, 200u);
  EXPECT_EQ(PendingTestKeys(), 0u);  // the key and its scan code
  int column = -1, row = -1;
  GetHardwareCursor(column, row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 23);
  // The box's 0x0F has replaced the 0x1F set above, and clearing the intensity bit gives 0x0F &
  // 0xF7 = 0x07.
  EXPECT_EQ(ConsoleAttr(), 0x07);
  EXPECT_EQ(ScreenRow(23), std::string(80, ' '));
}

TEST_F(KeyedFatalErrorTest, CheckReturnsOnlyWhileTheStatusIsZero) {
  KeyedFileRec file;
  file.FileName = std::string(70, 'n');
  CheckKeyedStatus(layer, file, 9);
  EXPECT_TRUE(boxRows.empty());
  layer.KeyedStatus = kDiskWriteError;
  EXPECT_EQ(StatusOfStop([&] { CheckKeyedStatus(layer, file, 9); }), kDiskWriteError);
  // Names are reported with at most 66 characters.
  EXPECT_EQ(ErrorFileLines()[4], "File: " + std::string(66, 'n'));
}

TEST(KeyedOpNamesTest, TheInnerNameIsTheInnermostOperationStillInProgress) {
  KeyedLayer layer;
  EnterKeyedOp(layer, "CloseIndex");
  EnterKeyedOp(layer, "CloseFile");
  EnterKeyedOp(layer, "PutRec");
  EXPECT_EQ(layer.InnerOpName, "PutRec");
  LeaveKeyedOp(layer);
  // Leaving PutRec must bring back the name one level up, so remembering only the last name
  // entered would not be enough.
  EXPECT_EQ(layer.KeyedOpDepth, 2);
  EXPECT_EQ(layer.InnerOpName, "CloseFile");
  EXPECT_EQ(layer.OuterOpName, "CloseIndex");
  LeaveKeyedOp(layer);
  LeaveKeyedOp(layer);
  EXPECT_EQ(layer.KeyedOpDepth, 0);
}

}  // namespace
}  // namespace tb

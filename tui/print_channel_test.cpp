/*
 * Drives the print channel against temporary directories and checks the bytes that arrive, the
 * message rows, the tones and the recorded key waits. PrintText looks at the keyboard after each
 * character it sends, so the tests queue keys and pauses before they print: ten units of pause for
 * a character without a key, and a key where a notice will wait for one. The channel is one static
 * state shared by the tests, so the fixture starts the library afresh and closes the printer each
 * time.
 */
#include "tui/print_channel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_backend.h"
#include "tui/input_test_support.h"

namespace tb {
namespace {

class PrintChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartInputLibraryForTest(devices_);
    SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, false);
  }
  void TearDown() override {
    // The file is closed before the fixture's members, and the directories with them, are
    // destroyed. A fault left armed would reach the next test.
    ClosePrinter();
    ClearFileFaults();
  }

  // Opens the channel on `name` and prints `text` with no key pressed meanwhile.
  void Print(const std::string& name, const std::string& text) {
    PrintChannel().PrintDeviceName.Assign(name);
    OpenPrinter();
    PushKeyPause(10 * static_cast<uint32_t>(text.size()) + 10);
    PrintText(text);
    ClosePrinter();
  }

  TempDir devices_;  // the printer devices, and the directory the program started in
  TempDir work_{TempDir::Enter::kYes};
};

std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

TEST_F(PrintChannelTest, PrinterNamesOpenTheirDeviceOrAKeptTextFile) {
  WriteFileBytes(devices_.PathOf("lp1"), "");
  WriteFileBytes(devices_.PathOf("ttyS0"), "");
  MakeHostDirectories(devices_.PathOf("lp2"));  // there, but no device that opens

  // This name fills all 31 characters; its trailing blanks are trimmed before the printer names
  // are compared.
  Print("lpt2" + std::string(27, ' '), "to LPT2\r\n");
  Print("COM1:", "to COM1\r\n");
  // There is no lp0 here, so the first job creates LPT1.TXT and the second appends to it. PRN
  // stands for the same device but keeps a text file under its own name.
  Print("LPT1", "first job\r\n");
  Print("lpt1", "second job\r\n");
  Print("prn ", "to PRN\r\n");
  Print("LPT3", "to LPT3\r\n");
  // The next name differs only in case and still reaches the same file.
  Print("report.prn", "old\r\n");
  Print("REPORT.PRN", "new\r\n");

  EXPECT_EQ(ReadFileBytes(devices_.PathOf("lp1")), "to LPT2\r\n");
  EXPECT_EQ(ReadFileBytes(devices_.PathOf("ttyS0")), "to COM1\r\n");
  EXPECT_EQ(ReadFileBytes(devices_.PathOf("LPT1.TXT")), "first job\r\nsecond job\r\n");
  EXPECT_EQ(ReadFileBytes(devices_.PathOf("PRN.TXT")), "to PRN\r\n");
  EXPECT_EQ(ReadFileBytes(devices_.PathOf("LPT3.TXT")), "to LPT3\r\n");
  EXPECT_EQ(ReadFileBytes(work_.PathOf("report.prn")), "new\r\n");  // a path: truncated
  EXPECT_EQ(PrintChannel().PrintDeviceName.Str(), "REPORT.PRN");
  EXPECT_TRUE(RecordedTones().empty());
}

TEST_F(PrintChannelTest, OpenShowsTheAbortHintAndStartsTheCounts) {
  PrintChannel().PrintLineCount = 9;
  OpenPrinter();
  EXPECT_TRUE(PrintChannel().PrintOpen);
  EXPECT_FALSE(PrintChannel().PrintAborted);
  EXPECT_EQ(PrintChannel().PrintPageCount, 1);
  EXPECT_EQ(PrintChannel().PrintLineCount, 0);
  EXPECT_EQ(RowText(24), std::string(80, ' '));
  EXPECT_EQ(RowText(25), Padded("Press ESC to abort print "));
  EXPECT_EQ(AttrAt(7, 25), 0x0C);

  PushKeyPause(100);
  // Only '\n' counts as a line; the '\r' does not.
  PrintText("a\nb\r\n");
  EXPECT_EQ(PrintChannel().PrintLineCount, 2);
}

TEST_F(PrintChannelTest, OpenFailureShowsTheErrorAndDropsTheJob) {
  // The blanks trim to something that is no printer name, and the other path lies in a missing
  // directory, so both fail as plain files.
  for (const std::string& name : {std::string(31, ' '), std::string("NODIR/OUT.PRN")}) {
    SCOPED_TRACE(name);
    StartInputLibraryForTest(devices_);
    PrintChannel().PrintDeviceName.Assign(name);
    PushKeys("k");
    OpenPrinter();
    EXPECT_FALSE(PrintChannel().PrintOpen);
    EXPECT_TRUE(PrintChannel().PrintAborted);
    EXPECT_EQ(PendingTestKeys(), 0u);  // the notice waited for its key
    ASSERT_EQ(KeyWaits().size(), 1u);
    EXPECT_EQ(RowAt(KeyWaits()[0], 24), Padded(IOErrorMessage()));
    EXPECT_EQ(RowAt(KeyWaits()[0], 25), Padded("Press Any Key to Continue"));
    // An aborted job returns before any output, so no second notice waits for a key.
    PrintText("dropped");
    EXPECT_EQ(KeyWaits().size(), 1u);
  }
  EXPECT_EQ(IOErrorMessage(), "Path not found.");
}

TEST_F(PrintChannelTest, SetUpPauseComesOnceBeforeTheFirstCharacterOfAJob) {
  PrintChannel().PrintPauseEnabled = true;
  PrintChannel().PrintDeviceName.Assign("OUT.PRN");
  OpenPrinter();
  // The key answers the set-up notice; the pause after it covers the ten characters of both texts.
  PushKeys("k");
  PushKeyPause(200);
  PrintText("one\r\n");
  PrintText("two\r\n");
  ClosePrinter();

  ASSERT_EQ(KeyWaits().size(), 1u);
  EXPECT_EQ(RowAt(KeyWaits()[0], 24), Padded("Print Pause.  Set printer"));
  EXPECT_EQ(AttrAt(1, 24), 7);  // blanked since; the notice itself was in the highlight
  EXPECT_EQ(RowText(25), Padded("Press ESC to abort print "));
  ASSERT_EQ(RecordedTones().size(), 1u);
  EXPECT_EQ(RecordedTones()[0].frequencyHz, 500u);
  EXPECT_EQ(RecordedTones()[0].durationMs, 100u);
  EXPECT_EQ(ReadFileBytes(work_.PathOf("OUT.PRN")), "one\r\ntwo\r\n");
}

TEST_F(PrintChannelTest, NoSetUpPauseWhenOpenedFromTheCalculatorOnAFreshStart) {
  PrintChannel().PrintPauseEnabled = true;
  PushScreen(2);
  OpenPrinter();
  // The set-up pause needs a page count above 0, and an open from the calculator's screen leaves
  // the count as it was.
  EXPECT_EQ(PrintChannel().PrintPageCount, 0);
  EXPECT_EQ(RowText(25), std::string(80, ' '));  // no hint either
  PushKeyPause(100);
  PrintText("tape\r\n");
  EXPECT_TRUE(KeyWaits().empty());
  EXPECT_TRUE(RecordedTones().empty());
}

TEST_F(PrintChannelTest, OtherKeysAreSwallowedAndEscAborts) {
  PrintChannel().PrintDeviceName.Assign("OUT.PRN");
  OpenPrinter();
  PushKeys("ab");
  PushExtendedKey(59);
  PushKeyPause(50);  // no key for the last five characters
  PrintText("12345678");
  EXPECT_FALSE(PrintChannel().PrintAborted);
  EXPECT_EQ(PendingTestKeys(), 0u);

  // 'x' is swallowed after A, and Esc is read after B, which has already gone out. The file
  // therefore ends in AB, C to F are not sent, and 'k' answers the notice.
  PushKeys(
      "x\x1b"
      "k");
  PrintText("ABCDEF");
  EXPECT_TRUE(PrintChannel().PrintAborted);
  ASSERT_EQ(KeyWaits().size(), 1u);
  EXPECT_EQ(RowAt(KeyWaits()[0], 24), Padded("Printing aborted!"));
  EXPECT_EQ(ToneFrequencies(), std::vector<uint32_t>{500});
  PrintText("dropped");
  ClosePrinter();
  EXPECT_EQ(ReadFileBytes(work_.PathOf("OUT.PRN")), "12345678AB");
}

TEST_F(PrintChannelTest, FailedWriteAbortsThePrint) {
  PrintChannel().PrintDeviceName.Assign("OUT.PRN");
  OpenPrinter();
  PushKeyPause(100);
  PrintText("ok");
  // Armed once "ok" is written, so the first character of "lost" is refused and the loop ends
  // there. The 'k' stays queued for the notice, because a refused write skips the look at the
  // keyboard.
  FailFileOperation(1, 101);
  PushKeys("k");
  PrintText("lost");
  EXPECT_TRUE(PrintChannel().PrintAborted);
  EXPECT_EQ(RowAt(KeyWaits().at(0), 24), Padded("Printing aborted!"));
  ClosePrinter();
  EXPECT_EQ(ReadFileBytes(work_.PathOf("OUT.PRN")), "ok");
}

}  // namespace
}  // namespace tb

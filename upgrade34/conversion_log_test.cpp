/*
 * Drives the conversion log through its public calls and reads the results back from TB.LOG and
 * from the screen. The tests share the run state behind Run34(), whose log the fixture has already
 * opened, so a message can be logged at once. Calls that end the run do so by throwing
 * ProgramStop, which the tests catch to compare the exit code.
 */
#include "upgrade34/conversion_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/program_stop.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

using ::testing::ElementsAre;

using ConversionLogTest = Upgrade34Test;

TEST_F(ConversionLogTest, BannersPrecedeWarningsAndErrors) {
  // The warning banner comes to the same width as the error one: 34 dashes, the 9 characters of "
  // WARNING " and 36 dashes make 79.
  EXPECT_EQ(kErrorBannerLine.size(), 79u);
  EXPECT_EQ(kWarningBannerLine.size(), 79u);
  LogMessage("a comment", kLogComment);
  LogMessage("a warning", kLogWarning);
  LogMessage("an error", kLogError);
  LogMessage("level 1 is a comment", 1);
  LogMessage("level 7 is an error", 7);
  // Each banner starts with its own CR LF, which reads back as the empty line before it.
  EXPECT_THAT(LogLines(), ElementsAre("a comment", "", kWarningBannerLine, "a warning", "",
                                      kErrorBannerLine, "an error", "level 1 is a comment", "",
                                      kErrorBannerLine, "level 7 is an error"));
}

TEST_F(ConversionLogTest, TextsAreNotCut) {
  const std::string text(300, 'x');
  LogMessage(text, kLogComment);
  EXPECT_THAT(LogLines(), ElementsAre(text));
}

TEST_F(ConversionLogTest, MessagesScrollUpThroughRowsSevenToTwentyFive) {
  LogMessage("first", kLogComment);
  LogMessage("second", kLogComment);
  // The newest message stands on row 24, the one before it on row 23; row 25 waits blank.
  EXPECT_EQ(ScreenRow(23).substr(0, 6), "second");
  // ScreenRow counts from 0, so index 22 is screen row 23.
  EXPECT_EQ(ScreenRow(22).substr(0, 5), "first");
  EXPECT_EQ(ScreenRow(24), std::string(80, ' '));
  // The region shows messages on rows 7 to 24, 18 in all, so 30 fillers push both earlier texts
  // out at the top.
  for (int i = 0; i < 30; ++i) LogMessage("filler", kLogComment);
  // Rows above the region are never touched by the scrolling.
  EXPECT_EQ(ScreenRow(5), std::string(80, ' '));
  EXPECT_EQ(ScreenRow(6).substr(0, 6), "filler");
}

TEST_F(ConversionLogTest, CheckLogIoLogsFailuresWithTheirWording) {
  CheckLogIo(kOk, "Bills.Fil");
  EXPECT_EQ(Run34().ioStatus, 0);
  CheckLogIo(kFileNotFound, "Account.007");
  EXPECT_EQ(Run34().ioStatus, kFileNotFound);
  CheckLogIo(150, "Summary.OLD");
  EXPECT_THAT(LogLines(),
              ElementsAre("", kErrorBannerLine, "Error: File not found. on file <Account.007>", "",
                          kErrorBannerLine, "Error: I/O Error #150 on file <Summary.OLD>"));
}

TEST_F(ConversionLogTest, EndRunClosesTheLogAndStopsWithZero) {
  LogMessage("last line", kLogComment);
  try {
    EndRun();
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 0);
  }
  EXPECT_FALSE(Run34().conversionLog.IsOpen());
  // Read only after EndRun, since closing the log is what hands its buffered lines to the host.
  EXPECT_EQ(ReadFileBytes(Path("TB.LOG")), "last line\r\n");
}

TEST_F(ConversionLogTest, AFailedLogWriteStopsWithItsCode) {
  FailFileOperation(1, kDiskWriteError);
  try {
    LogMessage("lost", kLogComment);
    FAIL() << "the run went on";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, kDiskWriteError);
  }
  // The fixed part of the text is 40 characters long; the wording of the code follows it. "lost"
  // is not shown, because the log is written before the screen.
  EXPECT_EQ(ScreenRow(23).substr(0, 40), "Cannot write the conversion log TB.LOG: ");
}

TEST_F(ConversionLogTest, ALogThatCouldNotBeCreatedStopsTheFirstMessage) {
  (void)Run34().conversionLog.Close();  // the fixture's log, to be created again
  // A stored result other than kOk is raised before any write is tried, so the closed log is not
  // touched.
  Run34().logCreateResult = kAccessDenied;
  try {
    LogMessage("title", kLogComment);
    FAIL() << "the run went on";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, kAccessDenied);
  }
}

}  // namespace
}  // namespace tb

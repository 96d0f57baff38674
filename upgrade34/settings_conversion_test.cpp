/*
 * Checks the configuration and control conversions at two levels. The first tests call the record
 * functions directly and compare fields or raw bytes. The fixture tests then put files in a
 * temporary directory, run ConvertControlV4 or ConvertConfigV4 on them, and compare the bytes left
 * on disk and the lines in the log. The expected file content there comes from the same record
 * functions, so a wrong field rule shows up only in the record tests.
 */
#include "upgrade34/settings_conversion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/program_stop.h"
#include "upgrade34/converters.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

using ::testing::ElementsAre;

// A version-3 configuration with recognisable values. DataPath is set so that a conversion that
// wrongly carried it would be noticed.
ConfigV3 SampleConfigV3() {
  ConfigV3 v3;
  v3.DataPath.Assign("C:\\OLD\\DATA\\");
  v3.PrinterFileName.Assign("PRN");
  v3.StartListingCodes.Assign("\x1b@");
  v3.ResetCodes.Assign("R");
  v3.ReturnLabelCodes.Assign("RL");
  v3.MailingLabelCodes.Assign("ML");
  v3.EnvelopeCodes.Assign("ENV");
  v3.PauseBetweenPages = 1;
  v3.SupportFormfeed = 1;
  v3.PhonePrintMode = 3;
  v3.PhonePrintFormat = 2;
  v3.EnvelopeLeftMargin = 41;
  v3.FormLength = 72;
  v3.EnvelopeTopMargin = 9;
  v3.CarriedOption = 5;
  v3.SnowCheck = 1;
  // Each colour gets its own value, from 0x40 up, and none is 0, so a 0 after the spreading cannot
  // have come from version 3.
  for (size_t i = 0; i < v3.Colours.size(); ++i) v3.Colours[i] = static_cast<uint8_t>(0x40 + i);
  for (size_t i = 0; i < v3.WindowPositions.size(); ++i) {
    v3.WindowPositions[i] = {static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 10)};
  }
  return v3;
}

TEST(ConfigV4FromTest, CarriesTheVersion3SettingsOverTheDefaults) {
  const ConfigV3 v3 = SampleConfigV3();
  const ConfigV4 v4 = ConfigV4From(v3, "/home/user/books", true);
  // The plain defaults from the same arguments give the expected bytes of PrinterText6, which the
  // conversion does not copy.
  ConfigV4 expected;
  ConfigV4Defaults(expected, "/home/user/books", true, true);
  // The current directory gains a closing slash, and the version-3 path is gone.
  EXPECT_EQ(v4.DataPath.Str(), "/home/user/books/");
  EXPECT_EQ(v4.PrinterFileName.Str(), "PRN");
  EXPECT_EQ(v4.EnvelopeCodes.Str(), "ENV");
  EXPECT_EQ(BytesOf(v4.PrinterText6), BytesOf(expected.PrinterText6));
  EXPECT_EQ(v4.PhonePrintMode, 3);
  EXPECT_EQ(v4.EnvelopeLeftMargin, 41);
  EXPECT_EQ(v4.FormLength, 72);
  EXPECT_EQ(v4.EnvelopeTopMargin, 9);
  EXPECT_EQ(v4.CarriedOption, 5);
  EXPECT_EQ(v4.SnowCheck, 1);
  EXPECT_EQ(v4.DirectVideo, 1);
  EXPECT_EQ(v4.PrefixChar1, 'T');
  EXPECT_EQ(v4.PrefixChar2, 'B');
  EXPECT_EQ(v4.DecimalPoint, '.');
  EXPECT_EQ(v4.ThousandsSeparator, ',');
  EXPECT_EQ(v4.Colours, SpreadColoursV4(v3.Colours));
  // These entries of the version-4 table take no version-3 colour and must stay 0.
  for (int fresh : {8, 13, 23, 36, 41}) EXPECT_EQ(v4.Colours[fresh], 0) << fresh;
  EXPECT_EQ(BytesOf(v4.WindowPositions), BytesOf(v3.WindowPositions));
  // A copied text keeps the default's tail: "PRN" over "LPT1" and 27 blanks.
  EXPECT_EQ(std::string(v4.PrinterFileName.chars.data(), 5), "PRN1 ");
}

TEST(ConfigV4FromTest, ALongStartDirectoryIsCutToTheField) {
  // The slash and 80 letters make 81 characters, 82 with the closing slash. The field holds 67, so
  // the first slash and 66 letters remain and the closing slash is lost.
  const std::string longDir = "/" + std::string(80, 'd');
  const ConfigV4 v4 = ConfigV4From(SampleConfigV3(), longDir, true);
  EXPECT_EQ(v4.DataPath.Str(), (longDir + "/").substr(0, 67));
}

TEST(ControlV4FromTest, DropsBillsFlagAndTheUnusedBytes) {
  ControlV3 v3;
  v3.VersionMajor = 3;
  v3.VersionMinor = 9;
  v3.CurrentAccount = 4;
  v3.FiscalYearStart = DateRec{1989, 1, 1, 0};
  // The fields to be dropped get nonzero marks, so that any of them leaking into the result
  // changes the compared bytes.
  v3.Unused8 = 0x77;
  v3.ControlDate = DateRec{1989, 3, 3, 5};
  v3.CarriedFlag = 6;
  v3.BillsFlag = 0x55;
  v3.Unused16 = 0x66;
  for (size_t i = 0; i < v3.BillsBlock.size(); ++i) v3.BillsBlock[i] = static_cast<uint8_t>(i + 1);
  v3.ControlDate2 = DateRec{1990, 12, 31, 1};
  const std::string in = BytesOf(v3);
  // Worked out on the 46 input bytes: 0 to 7 stay, byte 8 becomes 0, 9 to 14 stay, 15 and 16
  // (BillsFlag and Unused16) drop out, then come the 24 bytes of BillsBlock and the 5 of
  // ControlDate2. That makes 8 + 1 + 6 + 24 + 5 = 44.
  const std::string expected = in.substr(0, 8) + std::string(1, '\0') + in.substr(9, 6) +
                               in.substr(17, 24) + in.substr(41, 5);
  EXPECT_EQ(BytesOf(ControlV4From(v3)), expected);
}

using ControlFileTest = Upgrade34Test;

TEST_F(ControlFileTest, Version3IsReplacedByVersion4) {
  ControlV3 v3;
  v3.VersionMajor = 3;
  v3.VersionMinor = 9;
  v3.CurrentAccount = 2;
  // Written in capitals, while the log line expected below has the converter's own spelling,
  // Control.Fil.
  WriteFileBytes(Path("CONTROL.FIL"), BytesOf(v3));
  ConvertControlV4();
  EXPECT_EQ(ReadFileBytes(Path("CONTROL.FIL")), BytesOf(ControlV4From(v3)));
  EXPECT_THAT(LogLines(), ElementsAre("Processing Control.Fil"));
  EXPECT_FALSE(HostFileExists(Path("Control.New")));
}

TEST_F(ControlFileTest, OtherSizesAreReportedAndKept) {
  struct Case {
    size_t size;
    std::vector<std::string> log;
  };
  // The size decides: 44 bytes is a version-4 record and counts as converted already, while 45, 0
  // and 65 fit neither version. The content is the same filler byte throughout.
  const Case cases[] = {
      {44, ErrorLines("Converted Control.Fil file")},
      {45, ErrorLines("Unexpected file sizeControl.Fil")},
      {0, ErrorLines("Unexpected file sizeControl.Fil")},
      {65, ErrorLines("Unexpected file sizeControl.Fil")},
  };
  for (const Case& c : cases) {
    const std::string bytes(c.size, '\x2a');
    WriteFileBytes(Path("Control.Fil"), bytes);
    // A fresh log for each case, so that LogLines gives the lines of this case alone.
    ASSERT_EQ(Run34().conversionLog.Create("TB.LOG"), kOk);
    ConvertControlV4();
    EXPECT_EQ(LogLines(), c.log) << c.size;
    EXPECT_EQ(ReadFileBytes(Path("Control.Fil")), bytes) << c.size;
  }
}

TEST_F(ControlFileTest, AMissingFileIsAComment) {
  ConvertControlV4();
  EXPECT_THAT(LogLines(), ElementsAre("Cannot find Control.Fil"));
}

TEST_F(ControlFileTest, ANewFileThatCannotBeWrittenKeepsTheOldOne) {
  // 46 bytes is the size of a version-3 record, so the conversion gets as far as creating the work
  // file.
  const std::string old(46, '\x03');
  WriteFileBytes(Path("Control.Fil"), old);
  MakeHostDirectories(Path("Control.New"));  // the work file cannot be created
  ConvertControlV4();
  EXPECT_EQ(ReadFileBytes(Path("Control.Fil")), old);
  const std::vector<std::string> lines = LogLines();
  // Stops the test here when the log is empty, as back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  // The failure happens on Control.New, but the message names the file the user knows.
  EXPECT_EQ(lines.back(), "Error: File Access denied. on file <Control.Fil>");
}

TEST_F(ControlFileTest, AStopBeforeTheNewFileTookItsPlaceIsConvertedAgain) {
  // A run stopped while it wrote the work file: the version-3 file is as it was.
  ControlV3 v3;
  v3.VersionMajor = 3;
  WriteFileBytes(Path("Control.Fil"), BytesOf(v3));
  // As Control.Fil still exists, this leftover is no finished replacement: it has to be
  // overwritten with a whole record, not renamed into place.
  WriteFileBytes(Path("Control.New"), "half");
  ConvertControlV4();
  EXPECT_EQ(ReadFileBytes(Path("Control.Fil")), BytesOf(ControlV4From(v3)));
  EXPECT_THAT(LogLines(), ElementsAre("Processing Control.Fil"));
  EXPECT_FALSE(HostFileExists(Path("Control.New")));
}

// Keeps the program directory apart from the current one, so that a test can tell which of the two
// the converter used.
class ConfigFileTest : public Upgrade34Test {
 protected:
  ConfigFileTest() {
    MakeHostDirectories(Path("prog"));
    // The closing slash is needed, as in ConfigPath's "prog/TB.CFG", because programDir is a
    // prefix for file names.
    Run34().programDir = Path("prog") + "/";
  }
  std::string ConfigPath() { return Path("prog/TB.CFG"); }
  // Gives the exit code of the ProgramStop, or -1 when the conversion returned normally; the code
  // expected in these tests is 0, so the two stay distinct.
  int RunToStop() {
    try {
      ConvertConfigV4();
    } catch (const ProgramStop& stop) {
      return stop.exitCode;
    }
    return -1;
  }
};

TEST_F(ConfigFileTest, Version3IsReplacedByVersion4) {
  const ConfigV3 v3 = SampleConfigV3();
  WriteFileBytes(Path("prog/tb.cfg"), BytesOf(v3));
  ConvertConfigV4();
  // The file lies in prog, yet DataPath is expected to be the current directory, dir_.
  EXPECT_EQ(ReadFileBytes(Path("prog/tb.cfg")),
            BytesOf(ConfigV4From(v3, dir_.Path(), Screen().DirectVideo)));
  EXPECT_THAT(LogLines(), ElementsAre("Processing " + ConfigPath()));
}

TEST_F(ConfigFileTest, Version4IsLeftAsItIs) {
  // 444 bytes is the version-4 size; the content need not make sense, since it must come back
  // unchanged.
  const std::string v4(444, '\x01');
  WriteFileBytes(ConfigPath(), v4);
  ConvertConfigV4();
  EXPECT_EQ(ReadFileBytes(ConfigPath()), v4);
  EXPECT_THAT(LogLines(), ElementsAre("Converted " + ConfigPath()));
}

TEST_F(ConfigFileTest, AMissingOrUnknownFileEndsTheRun) {
  EXPECT_EQ(RunToStop(), 0);
  EXPECT_EQ(LogLines(), ErrorLines("Cannot find " + ConfigPath()));
  // 321 bytes match neither version, so the run must end and leave the file alone.
  WriteFileBytes(ConfigPath(), std::string(321, '\0'));
  ASSERT_EQ(Run34().conversionLog.Create("TB.LOG"), kOk);
  EXPECT_EQ(RunToStop(), 0);
  EXPECT_EQ(LogLines(), ErrorLines("Unexpected File Size " + ConfigPath()));
  EXPECT_EQ(ReadFileBytes(ConfigPath()), std::string(321, '\0'));
}

TEST_F(ConfigFileTest, AFailedReadEndsTheRunWithTheFileUntouched) {
  const std::string v3 = BytesOf(SampleConfigV3());
  WriteFileBytes(ConfigPath(), v3);
  // The look for the file, its open and size, the log's line, then the read.
  FailFileOperation(5, kDiskReadError);
  // A failed read also ends the run with exit code 0, so only the log tells of the error.
  EXPECT_EQ(RunToStop(), 0);
  EXPECT_EQ(ReadFileBytes(ConfigPath()), v3);
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Error: Disk read error. on file <" + ConfigPath() + ">");
}

}  // namespace
}  // namespace tb

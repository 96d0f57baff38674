// upgrade34 run as a user runs it, headless with the answer on stdin, on tbgen's sample books and
// on small hand-made directories: the log's lines and the bytes of the files it writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "data/control_config.h"
#include "data/phone.h"
#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The program prints both titles on the screen and writes them to the log, so the tests below hold
// the screen output and TB.LOG against the same two strings.
const std::string kTitle1 = "Tallybooks Version 4 Upgrade";
const std::string kTitle2 = "Converts the data files of Tallybooks Version 3 to Version 4";
const std::string kErrorBanner =
    "* * * * * * * * * * * * * * * * * * ERROR * * * * * * * * * * * * * * * * * * *";

// `wanted` appear in `lines` in this order (other lines may stand between them).
::testing::AssertionResult HasInOrder(const std::vector<std::string>& lines,
                                      const std::vector<std::string>& wanted) {
  // The search for each wanted line starts where the previous match ended, so a line that is
  // wanted twice needs two separate occurrences. In ConvertsEveryFileItHandles the second
  // "Processing Control.Fil" can only match after "--------- Processing Directory 1990". Lines are
  // compared whole, never by a part.
  auto at = lines.begin();
  for (const std::string& line : wanted) {
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) return ::testing::AssertionFailure() << "no \"" << line << "\" in order";
    // Steps past the match; otherwise a repeated wanted line would match the same log line again.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// A keyed data file's record 0 for records of `recLen` bytes, with an empty free chain.
std::string KeyedHeader(uint16_t recLen) {
  // Everything not set here stays zero. The free chain's head is the 4 bytes at offset 0, with -1
  // for an empty chain, and the record length is the 2 bytes at offset 12, so `recLen` must be at
  // least 14. Both are copied in the host's byte order.
  std::string header(recLen, '\0');
  const int32_t noFree = -1;
  std::memcpy(header.data(), &noFree, 4);
  std::memcpy(header.data() + 12, &recLen, 2);
  return header;
}

// The version-4 form of a file whose records pass unchanged behind a Status of 0.
std::string WithStatus(const std::string& v3, size_t v3RecLen) {
  // Each record grows by the 4 bytes of Status, and the header takes the room of one record more.
  // Two 47-byte bills, 94 bytes in all, become 3 records of 51 bytes, 153 bytes.
  std::string out = KeyedHeader(static_cast<uint16_t>(v3RecLen + 4));
  // Only whole records are taken; a part record at the end of `v3` is left out.
  for (size_t at = 0; at + v3RecLen <= v3.size(); at += v3RecLen) {
    out += std::string(4, '\0') + v3.substr(at, v3RecLen);
  }
  return out;
}

// The version-4 form of a version-3 control file: byte 8 becomes 0, bytes 15 and 16 are dropped
// and the rest moves up. The pieces of 8, 1, 6, 24 and 5 bytes turn 46 bytes into 44. Input
// shorter than 41 bytes makes substr throw.
std::string ControlV4Bytes(const std::string& v3) {
  return v3.substr(0, 8) + std::string(1, '\0') + v3.substr(9, 6) + v3.substr(17, 24) +
         v3.substr(41, 5);
}

// A sample installation: DIR/TB holds TB.EXE and TB.CFG, DIR/DATA the books of 1989 and 1990.
class SampleBooksTest : public ::testing::Test {
 protected:
  // Runs for each test, as googletest builds a new fixture object every time, so a test may change
  // its books freely.
  SampleBooksTest() {
    ProgramRun gen = GenerateBooks(
        root_.Path(), {"--data-version", "3", "--seed", "7", "--registers", "400", "--years", "2"});
    // A constructor cannot use ASSERT_EQ, which returns from the function; a failed generation
    // marks the test as failed, but its body still runs.
    EXPECT_EQ(gen.exitCode, 0) << gen.output;
  }

  ProgramRun Upgrade(const std::string& answer) {
    // PATH names a directory that the fixture does not make, so the main program is found through
    // TB alone and a copy installed on the host cannot be picked up.
    // WithoutTheMainProgramNothingIsConverted leaves TB out for the opposite case.
    return RunProgram("upgrade34", {}, Data(), answer,
                      {{"PATH", root_.PathOf("nowhere")}, {"TB", root_.PathOf("TB")}});
  }
  std::vector<std::string> Log() { return SplitLines(ReadFileBytes(Data("TB.LOG"))); }
  std::string Data(const std::string& relative = "") const {
    // Without an argument the path has no slash at its end; the DataPath comparison below adds its
    // own.
    return relative.empty() ? root_.PathOf("DATA") : root_.PathOf("DATA/" + relative);
  }
  std::string ConfigPath() const { return root_.PathOf("TB/TB.CFG"); }

  TempDir root_;
};

TEST_F(SampleBooksTest, ConvertsEveryFileItHandles) {
  const std::map<std::string, std::string> before = TreeBytes(Data());
  // TB.CFG lies in TB and not in DATA, so `before` does not hold it and it must be read before the
  // run replaces it.
  const std::string configV3 = ReadFileBytes(ConfigPath());
  ProgramRun run = Upgrade("y");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::vector<std::string> log = Log();
  // The slice below takes four lines, so a shorter log has to end the test here.
  ASSERT_GE(log.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 4),
              ElementsAre(kTitle1, kTitle2, "", "Processing " + ConfigPath()));
  EXPECT_TRUE(HasInOrder(
      log, {"--------- Processing Directory 1989", "Processing Control.Fil", "Processing Bills",
            "--------- Processing Directory 1990", "Processing Control.Fil", "Processing Bills",
            "Processing Phone_Directory", "Done with Phone_Directory", "Processing Inventory",
            "Done with Inventory", "Processing Reminder"}));
  EXPECT_EQ(log.back(), "Done with Reminder");

  // The screen's lines, printed headless: titles, question, the log's name, then the messages.
  const std::vector<std::string> screen = SplitLines(run.output);
  ASSERT_GE(screen.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(screen.begin(), screen.begin() + 4),
              ElementsAre(kTitle1, kTitle2, "Do you want to continue? (y/n) ",
                          "Errors and comments are written to file: TB.LOG"));
  EXPECT_EQ(screen.back(), "Done with Reminder");

  // TB.CFG: the version-4 layout with the version-3 settings and the data directory.
  const std::string configV4 = ReadFileBytes(ConfigPath());
  // The copy into `v4` reads sizeof(ConfigV4) bytes, so a shorter file must stop the test first.
  ASSERT_EQ(configV4.size(), sizeof(ConfigV4));
  ConfigV3 v3;
  std::memcpy(&v3, configV3.data(), sizeof v3);
  ConfigV4 v4;
  std::memcpy(&v4, configV4.data(), sizeof v4);
  // The expected path is cut to 67 characters, so the comparison also holds when the temporary
  // directory has a long name.
  EXPECT_EQ(v4.DataPath.Str(), (Data() + "/").substr(0, 67));
  EXPECT_EQ(v4.PrinterFileName.Str(), v3.PrinterFileName.Str());
  EXPECT_EQ(v4.Colours, SpreadColoursV4(v3.Colours));
  EXPECT_EQ(v4.DecimalPoint, '.');
  EXPECT_EQ(v4.PrefixChar2, 'B');

  for (const std::string year : {"1989", "1990"}) {
    SCOPED_TRACE(year);
    // The keys of `before` are paths relative to DATA; at() throws if the sample has no such file.
    EXPECT_EQ(ReadFileBytes(Data(year + "/Control.Fil")),
              ControlV4Bytes(before.at(year + "/Control.Fil")));
    EXPECT_EQ(ReadFileBytes(Data(year + "/Bills.Fil")),
              WithStatus(before.at(year + "/Bills.Fil"), 47));
    EXPECT_TRUE(HostFileExists(Data(year + "/Register.Fil")));
    EXPECT_TRUE(HostFileExists(Data(year + "/Acc_Log.Fil")));
  }
  // Reminders follow the same rule as bills: records of 64 bytes become 68 behind a 68-byte
  // header.
  EXPECT_EQ(ReadFileBytes(Data("Tb_Remin.Fil")), WithStatus(before.at("TB.RMD"), 64));

  // The phone directory: one record per entry, one per non-blank line.
  const std::string ph1 = before.at("TB.PH1"), ph2 = before.at("TB.PH2");
  size_t lines = 0;
  // Each 256-byte record of TB.PH2 holds several lines, while version 4 keeps one record for each
  // line that is not blank, so the lines have to be counted to know the new size.
  for (size_t at = 0; at + 256 <= ph2.size(); at += 256) {
    PhoneLinesRec rec;
    std::memcpy(&rec, ph2.data() + at, sizeof rec);
    lines += std::count_if(rec.Lines.begin(), rec.Lines.end(),
                           [](const CountedString<31>& line) { return !IsBlankLine(line); });
  }
  // The added 1 is the header record. Ten entries of 32 bytes, 320 bytes in all, give 11 records
  // of 68 bytes, 748 bytes.
  EXPECT_EQ(ReadFileBytes(Data("Tb_Phon1.Fil")).size(), (ph1.size() / 32 + 1) * 68);
  EXPECT_EQ(ReadFileBytes(Data("Tb_Phon2.Fil")).size(), (lines + 1) * 36);
  // 163 bytes is one record, the header alone, so a larger file holds at least some inventory.
  EXPECT_GT(ReadFileBytes(Data("Tb_Inven.Fil")).size(), 163u);
  for (const char* gone : {"TB.RMD", "TB.PH1", "TB.PH2", "TB.IN1", "TB.IN2"}) {
    EXPECT_FALSE(HostFileExists(Data(gone))) << gone;
  }
}

TEST_F(SampleBooksTest, ASecondRunFindsEverythingConverted) {
  ASSERT_EQ(Upgrade("y").exitCode, 0);
  // Taken from the root and not from DATA, so that a change to TB.CFG would show as well.
  std::map<std::string, std::string> converted = TreeBytes(root_.Path());
  ProgramRun again = Upgrade("y");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  std::map<std::string, std::string> after = TreeBytes(root_.Path());
  // The log is written anew by each run and is the one file allowed to differ.
  converted.erase("DATA/TB.LOG");
  after.erase("DATA/TB.LOG");
  // Compared inside EXPECT_TRUE so that a failure does not print the bytes of every file.
  EXPECT_TRUE(after == converted) << "a second run changed files";
  // ElementsAre fixes the whole log, which also shows that the second run replaces the first run's
  // log and does not append to it. The phone, inventory and reminder files are not found because
  // the first run removed the old ones.
  EXPECT_THAT(Log(), ElementsAre(kTitle1, kTitle2, "", "Converted " + ConfigPath(), "",
                                 "--------- Processing Directory 1989", "Files were converted", "",
                                 "", "--------- Processing Directory 1990", "Files were converted",
                                 "", "Cannot find Phone Directory files",
                                 "Cannot find Inventory files", "Cannot find Reminder file"));
}

TEST_F(SampleBooksTest, BillsLeftByAStoppedRunAreConvertedByTheNext) {
  const std::string billsV3 = ReadFileBytes(Data("1990/Bills.Fil"));
  ASSERT_EQ(Upgrade("y").exitCode, 0);
  // As if the first run had stopped after the accounts of 1990, before its bills.
  WriteFileBytes(Data("1990/Bills.Fil"), billsV3);
  ASSERT_EQ(Upgrade("y").exitCode, 0);
  EXPECT_EQ(ReadFileBytes(Data("1990/Bills.Fil")), WithStatus(billsV3, 47));
  const std::vector<std::string> log = Log();
  auto at = std::find(log.begin(), log.end(), "--------- Processing Directory 1990");
  // The four-line slice starts at `at`, so the heading must have been found.
  ASSERT_NE(at, log.end());
  EXPECT_THAT(std::vector<std::string>(at, at + 4),
              ElementsAre("--------- Processing Directory 1990", "Files were converted", "",
                          "Processing Bills"));
}

TEST_F(SampleBooksTest, AnythingButYesLeavesEveryFileAlone) {
  const std::map<std::string, std::string> before = TreeBytes(root_.Path());
  // The same books serve all the answers, since none may change them. The last one is empty: the
  // input ends without a key.
  for (const std::string answer : {"n", "xN", "\x1b", ""}) {
    ProgramRun run = Upgrade(answer);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("Do you want to continue? (y/n) "));
    // The comparison covers DATA too, so a TB.LOG written before the user agrees would fail the
    // test.
    EXPECT_TRUE(TreeBytes(root_.Path()) == before) << "answer " << answer;
  }
}

TEST_F(SampleBooksTest, HelpAndVersionTouchNothing) {
  const std::map<std::string, std::string> before = TreeBytes(root_.Path());
  // A "y" waits on stdin, so a run that ignored the option and went on to its question would be
  // told to proceed, and the files it wrote would show in the comparison.
  ProgramRun help = RunProgram("upgrade34", {"--help"}, Data(), "y");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.output, HasSubstr("Usage: upgrade34"));
  ProgramRun version = RunProgram("upgrade34", {"--version"}, Data(), "y");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_THAT(version.output, HasSubstr("upgrade34"));
  EXPECT_TRUE(TreeBytes(root_.Path()) == before);
}

TEST_F(SampleBooksTest, WithoutTheMainProgramNothingIsConverted) {
  const std::map<std::string, std::string> before = TreeBytes(Data());
  ProgramRun run = RunProgram("upgrade34", {}, Data(), "y", {{"PATH", root_.PathOf("nowhere")}});
  // The exit code is 0 even though nothing was converted; only the log tells of the error.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(Log(), ElementsAre(kTitle1, kTitle2, "", "", kErrorBanner, "Cannot find TB file"));
  std::map<std::string, std::string> after = TreeBytes(Data());
  after.erase("TB.LOG");
  EXPECT_TRUE(after == before);
}

TEST_F(SampleBooksTest, ALogThatCannotBeWrittenStopsWithItsCode) {
  MakeHostDirectories(Data("TB.LOG"));  // a directory where the log should go
  // Taken after the directory is made, so that the obstacle itself does not count as a change.
  const std::map<std::string, std::string> before = TreeBytes(root_.Path());
  ProgramRun run = Upgrade("y");
  EXPECT_EQ(run.exitCode, 5) << run.output;
  EXPECT_THAT(run.output, HasSubstr("Cannot write the conversion log TB.LOG: File Access denied."));
  EXPECT_TRUE(TreeBytes(root_.Path()) == before);
}

// A hand-made directory: TB.EXE and a version-4 TB.CFG in the data directory itself, and one
// year whose files the kit does not recognise.
TEST(HandMadeBooksTest, AnUnknownControlFileIsReportedAndKept) {
  TempDir root;
  // No TB is set here, so the program must be found in the data directory. An empty file will do,
  // as only its presence counts.
  WriteFileBytes(root.PathOf("TB.EXE"), "");
  WriteFileBytes(root.PathOf("TB.CFG"), std::string(444, '\0'));
  MakeHostDirectories(root.PathOf("1987"));
  // 45 bytes lies between the two sizes that ControlV4Bytes deals with, 46 for version 3 and 44
  // for version 4, so the file fits neither.
  WriteFileBytes(root.PathOf("1987/Control.Fil"), std::string(45, '\x07'));
  MakeHostDirectories(root.PathOf("1984"));
  // This file has the version-3 size, yet 1984 must be passed over: its heading may not appear in
  // the log and its bytes must stay.
  WriteFileBytes(root.PathOf("1984/Control.Fil"), std::string(46, '\x03'));
  ProgramRun run = RunProgram("upgrade34", {}, root.Path(), "y", {{"PATH", root.PathOf("none")}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> log = SplitLines(ReadFileBytes(root.PathOf("TB.LOG")));
  EXPECT_TRUE(
      HasInOrder(log, {"Converted " + root.PathOf("TB.CFG"), "--------- Processing Directory 1987",
                       "Unexpected file sizeControl.Fil"}));
  EXPECT_THAT(log, Not(Contains("--------- Processing Directory 1984")));
  EXPECT_EQ(ReadFileBytes(root.PathOf("1987/Control.Fil")), std::string(45, '\x07'));
  EXPECT_EQ(ReadFileBytes(root.PathOf("1984/Control.Fil")), std::string(46, '\x03'));
}

}  // namespace
}  // namespace tb::e2e

// upgrade23 run as a user runs it, headless with the keys on stdin (end of input reads as Esc),
// on tbgen's version-2 sample books and on small hand-made directories: the final screen it
// prints and the bytes of the files it writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kCompleted1 = "Congratulations!   Upgrade completed.";
const std::string kCompleted2 = "You may start to enjoy Tallybooks Version 3";
const std::string kDataPrompt =
    "Enter drive and directory path where the data files are going to be";
// Home, then Ctrl+End, as a terminal sends them: the data-directory field blanked, ready for a
// path typed over it.
const std::string kClearField = "\x1b[H\x1b[1;5F";

std::string UpperCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The last non-empty lines of the final screen the program printed.
std::vector<std::string> LastLines(const std::string& output, size_t count) {
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(output)) {
    if (!line.empty()) lines.push_back(line);
  }
  if (lines.size() > count) lines.erase(lines.begin(), lines.end() - count);
  return lines;
}

// The version-3 control record a conversion of `year` makes of the version-2 control record and
// bills header.
std::string ExpectedControlV3(const std::string& controlV2, const std::string& billsV2, int year,
                              uint8_t weekdayOfJanuary1) {
  std::string v3(46, '\0');
  v3[0] = 3;
  v3[1] = 9;
  v3[2] = controlV2[46];  // CurrentAccount (not 0 in tbgen's books)
  v3[3] = static_cast<char>(year & 0xFF);
  v3[4] = static_cast<char>(year >> 8);
  v3[5] = 1;
  v3[6] = 1;
  v3[7] = static_cast<char>(weekdayOfJanuary1);
  v3.replace(9, 5, controlV2.substr(54, 5));  // ControlDate
  v3[14] = controlV2[62];                     // CarriedFlag
  v3[15] = billsV2[2];                        // BillsFlag
  v3.replace(17, 24, billsV2.substr(3, 24));  // BillsBlock
  return v3;
}

int16_t Int16At(const std::string& bytes, size_t offset) {
  int16_t value;
  std::memcpy(&value, bytes.data() + offset, 2);
  return value;
}

class Upgrade23RunTest : public ::testing::Test {
 protected:
  void SetUp() override { Generate(); }

  // The sample books afresh (each case of a table starts from them).
  void Generate() {
    for (const char* part : {"TB", "DATA", "NEWBOOKS"})
      std::filesystem::remove_all(root_.PathOf(part));
    ProgramRun gen =
        GenerateBooks(root_.Path(), {"--data-version", "2", "--seed", "1", "--registers", "3000"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
    before_ = TreeBytes(root_.Path());
  }

  ProgramRun Run(const std::string& keys, const std::vector<std::string>& args = {},
                 const std::string& workDir = "") {
    return RunProgram("upgrade23", args, workDir.empty() ? Data() : workDir, keys,
                      {{"TB", root_.PathOf("TB")}});
  }
  std::string Data() const { return root_.PathOf("DATA"); }
  std::string File(const std::string& relative) const {
    return ReadFileBytes(root_.PathOf(relative));
  }
  std::vector<std::string> Changed() const {
    return ChangedFiles(before_, TreeBytes(root_.Path()));
  }

  TempDir root_;
  std::map<std::string, std::string> before_;
};

TEST_F(Upgrade23RunTest, SampleYearConvertsWithTheDefaultAnswers) {
  const ProgramRun run = Run("\r1989\rnn");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(LastLines(run.output, 2), (std::vector<std::string>{kCompleted1, kCompleted2}))
      << run.output;
  EXPECT_THAT(run.output, HasSubstr("║      V O D I R A V O Z O       ║"));
  EXPECT_THAT(run.output, HasSubstr("════════════ UPGRADE ═════════════"));

  const std::string controlV2 = before_.at("DATA/1989/Control.Fil");
  const std::string billsV2 = before_.at("DATA/1989/Bills.Fil");
  EXPECT_EQ(File("DATA/1989/Control.Fil"), ExpectedControlV3(controlV2, billsV2, 1989, 0));
  const int16_t recordCount = Int16At(controlV2, 59);
  EXPECT_EQ(File("DATA/1989/Accounts.Fil").size(), static_cast<size_t>(recordCount - 4) * 60);
  EXPECT_EQ(File("DATA/1989/Bills.Fil").size(), static_cast<size_t>(Int16At(billsV2, 0) - 1) * 47);
  for (const auto& [name, bytes] : before_) {
    if (name.rfind("DATA/1989/Account.", 0) != 0) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(File(name).size(), bytes.size() / 65 * 57);
  }

  // The answers: the phone directory and the reminders stay, the other year too.
  for (const auto& [name, bytes] : before_) {
    if (name.rfind("DATA/1989/", 0) == 0) continue;
    EXPECT_EQ(File(name), bytes) << name;
  }
  const std::string config = File("TB/TB.CFG");
  ASSERT_EQ(config.size(), 322u);
  const std::string dataPath = UpperCased(Data()) + "/";
  EXPECT_EQ(config.substr(1, 1 + dataPath.size()),
            std::string(1, static_cast<char>(dataPath.size())) + dataPath);
  EXPECT_FALSE(HostFileExists(root_.PathOf("TB/TB.NEW")));
}

// tbgen writes the same books in either version: converted, the version-2 sample is its
// version-3 sample byte for byte, in every file of the year and of the data directory.
TEST(Upgrade23SampleTest, ConvertedYearIsTheVersion3SampleOfTheSameBooks) {
  struct Case {
    std::string seed;
    std::string years;
    int year;
  };
  for (const Case& c : {Case{"1", "1", 1989}, Case{"5", "2", 1990}}) {
    SCOPED_TRACE(c.year);
    TempDir v2, v3;
    for (const auto& [dir, version] : {std::pair{&v2, "2"}, std::pair{&v3, "3"}}) {
      const ProgramRun gen = GenerateBooks(
          dir->Path(),
          {"--data-version", version, "--seed", c.seed, "--years", c.years, "--registers", "4000"});
      ASSERT_EQ(gen.exitCode, 0) << gen.output;
    }
    const std::string year = std::to_string(c.year);
    const ProgramRun run = RunProgram("upgrade23", {}, v2.PathOf("DATA"), "\r" + year + "\ryy",
                                      {{"TB", v2.PathOf("TB")}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LastLines(run.output, 2), (std::vector<std::string>{kCompleted1, kCompleted2}));

    const auto converted = TreeBytes(v2.Path());
    size_t compared = 0;
    for (const auto& [name, bytes] : TreeBytes(v3.Path())) {
      const bool ofTheYear = name.rfind("DATA/" + year + "/", 0) == 0;
      const bool ofTheData = name.find('/', 5) == std::string::npos && name.rfind("DATA/", 0) == 0;
      if (!ofTheYear && !(ofTheData && name.find("TB.IN") == std::string::npos)) continue;
      SCOPED_TRACE(name);
      ASSERT_TRUE(converted.count(name));
      EXPECT_TRUE(converted.at(name) == bytes) << "differs";
      ++compared;
    }
    EXPECT_GE(compared, 10u) << "the year's files and the data directory's";
    // TB.CFG: the data directory typed, the printer of the version-2 control file; the rest as
    // the version-3 sample has it.
    const std::string config = converted.at("TB/TB.CFG");
    ASSERT_EQ(config.size(), 322u);
    EXPECT_EQ(config.substr(2, v2.Path().size() + 6), UpperCased(v2.Path()) + "/DATA/");
    EXPECT_EQ(config.substr(101), TreeBytes(v3.Path()).at("TB/TB.CFG").substr(101));
  }
}

TEST_F(Upgrade23RunTest, UpConvertsOnlyThePhoneDirectoryAndTheReminders) {
  for (const std::string arg : {"UP", "up"}) {
    SCOPED_TRACE(arg);
    Generate();
    const ProgramRun run = Run("\r1989\ryy", {arg});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LastLines(run.output, 2), (std::vector<std::string>{kCompleted1, kCompleted2}));
    EXPECT_EQ(Changed(),
              (std::vector<std::string>{"DATA/TB.PH1", "DATA/TB.PH2", "DATA/TB.RMD", "TB/TB.CFG"}));
  }
}

TEST_F(Upgrade23RunTest, AnotherFirstArgumentConvertsEverything) {
  const ProgramRun run = Run("\r1989\rnn", {"UPX", "UP"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(File("DATA/1989/Control.Fil").size(), 46u);
}

TEST_F(Upgrade23RunTest, EscAtAPromptEndsTheRunWithNothingConverted) {
  struct Case {
    const char* name;
    std::string keys;
    std::string lastLine;
  };
  const Case cases[] = {
      {"data directory", "\x1b", ""},
      {"fiscal year", "\r\x1b", ""},
      {"the notice of a missing year", "\r1988\r\x1b", "Press Any Key to Continue"},
      {"creating the directory", kClearField + Data() + "/NEW\r\x1b",
       "Do you want to create this directory?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Generate();
    const ProgramRun run = Run(c.keys);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr(kCompleted1)));
    // TB.CFG is created with the defaults before the first question, and only then.
    EXPECT_EQ(Changed(), std::vector<std::string>{"TB/TB.CFG"});
    const std::string config = File("TB/TB.CFG");
    ASSERT_EQ(config.size(), 322u);
    EXPECT_EQ(config.substr(2, Data().size() + 1), Data() + "/") << "the working directory";
    if (!std::string(c.lastLine).empty()) {
      EXPECT_THAT(run.output, HasSubstr(c.lastLine));
    }
  }
}

TEST_F(Upgrade23RunTest, MissingYearDirectoryThenTheRightOne) {
  const ProgramRun run = Run("\r1988\r 1989\rnn");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(LastLines(run.output, 2), (std::vector<std::string>{kCompleted1, kCompleted2}));
  EXPECT_EQ(File("DATA/1989/Control.Fil").size(), 46u);
  EXPECT_EQ(File("DATA/1990/Control.Fil"), before_.at("DATA/1990/Control.Fil"));
}

TEST_F(Upgrade23RunTest, DataDirectoryTypedIsStoredUpperCased) {
  // Started in the installation's root: the path shown is that, the books are typed over it.
  const ProgramRun run = Run(kClearField + Data() + "\r1990\rnn", {}, root_.Path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(File("DATA/1990/Control.Fil").size(), 46u);
  const std::string dataPath = UpperCased(Data()) + "/";
  EXPECT_EQ(File("TB/TB.CFG").substr(2, dataPath.size()), dataPath);
}

TEST_F(Upgrade23RunTest, MissingDataDirectoryIsCreatedOnTheSpot) {
  const std::string fresh = root_.PathOf("NEWBOOKS");
  const ProgramRun run = Run(kClearField + fresh + "\ry\r", {}, root_.Path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The new directory is the data directory: it has no year directory yet, which the prompt
  // says; the end of input then gives up.
  EXPECT_TRUE(HostFileExists(root_.PathOf("NEWBOOKS")));
  EXPECT_THAT(run.output, HasSubstr("Path not found."));
  EXPECT_THAT(run.output, Not(HasSubstr(kCompleted1)));
}

TEST_F(Upgrade23RunTest, DataAlreadyConvertedIsRefusedWithoutATouch) {
  std::string control = before_.at("DATA/1989/Control.Fil");
  control[0] = 3;
  WriteFileBytes(root_.PathOf("DATA/1989/Control.Fil"), control);
  before_ = TreeBytes(root_.Path());
  const ProgramRun run = Run("\r1989\rnn");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(LastLines(run.output, 2).back(),
            "Convertion of Tallybooks' files has been done already");
  EXPECT_EQ(Changed(), std::vector<std::string>{"TB/TB.CFG"}) << "created before the questions";
}

TEST_F(Upgrade23RunTest, MainProgramNotFoundStopsBeforeAnything) {
  std::filesystem::remove(root_.PathOf("TB/TB.EXE"));
  before_ = TreeBytes(root_.Path());
  const ProgramRun run = Run("\r1989\rnn");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output,
              HasSubstr("TB file(s) not found.    Please, follow installation procedure"));
  EXPECT_EQ(Changed(), std::vector<std::string>{});
}

TEST(Upgrade23CommandLineTest, HelpAndVersionTouchNothing) {
  TempDir empty;
  const ProgramRun help = RunProgram("upgrade23", {"--help"}, empty.Path(), "");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.output, HasSubstr("Usage: upgrade23"));
  const ProgramRun version = RunProgram("upgrade23", {"--version"}, empty.Path(), "");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_THAT(version.output, HasSubstr("upgrade23 (Tallybooks upgrade kit) "));
  EXPECT_TRUE(TreeBytes(empty.Path()).empty());
}

}  // namespace
}  // namespace tb::e2e

#include "upgrade23/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"
#include "tui/input_test_support.h"
#include "upgrade23/driver_test_support.h"

namespace tb {
namespace {

std::string UpperCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string WorkingDirectory() {
  std::string current;
  EXPECT_EQ(GetCurrentDirectory(current), kOk);
  return current;
}

// Home, then Ctrl+End: the field blanked, the cursor at its start.
const std::string kClearField("\0\x47\0\x75", 4);

std::string TrimmedRowAt(const KeyWait& wait, int row) {
  std::string text = RowAt(wait, row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The first message rows seen at the key waits, each change once.
std::vector<std::string> FirstRowsAtKeyWaits() {
  std::vector<std::string> seen;
  for (const KeyWait& wait : KeyWaits()) {
    const std::string row24 = TrimmedRowAt(wait, 24);
    if (seen.empty() || seen.back() != row24) seen.push_back(row24);
  }
  return seen;
}

class PromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartUpgrade23ForTest();
    KeyWaits().clear();
    Keys().KeyReadHook = &RecordingKeyRead;
    Run23().startDir = WorkingDirectory();
  }

  TempDir start_{TempDir::Enter::kYes};
  TempDir books_;
};

TEST_F(PromptTest, DataDirectoryAnswers) {
  const std::string prompt = "Enter drive and directory path where the data files are going to be";
  struct Case {
    const char* name;
    std::string shown;  // the path the prompt starts from
    std::string keys;
    int16_t result;
    std::string path;  // the path afterwards
    bool created;      // books_/NEW exists afterwards
  };
  const std::string books = books_.Path();
  const std::string missing = books + "/new";
  const Case cases[] = {
      {"Enter takes the path shown, upper-cased", books + "/", "\r", 0, UpperCased(books) + "/",
       false},
      {"a path typed over it", "/x", kClearField + books + "\r", 0, UpperCased(books) + "/", false},
      {"a missing directory created", missing, "\ry", 0, UpperCased(missing), true},
      {"not created, then Esc", missing, "\rn\x1b", 255, UpperCased(missing) + "/", false},
      {"Esc at the question", missing, "\r\x1b", 3, UpperCased(missing) + "/", false},
      {"Esc in the field", books + "/", "\x1b", 255,
       books + "/" + std::string(67 - books.size() - 1, ' '), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::filesystem::remove(books + "/NEW");
    CountedString<67> path;
    path.Assign(c.shown);
    PushKeys(c.keys);
    int16_t result = -1;
    AskDataDirectory(path, result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(path.Str(), c.path);
    EXPECT_EQ(std::filesystem::exists(books + "/NEW"), c.created);
    EXPECT_EQ(WorkingDirectory(), start_.Path()) << "the caller changes into the answer";
    ASSERT_FALSE(KeyWaits().empty());
    EXPECT_EQ(TrimmedRowAt(KeyWaits().front(), 24), prompt);
    std::string shown = c.shown;
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(TrimmedRowAt(KeyWaits().front(), 25), shown) << "the field is the second row";
    EXPECT_EQ(KeyWaits().front().column, static_cast<int>(shown.size()) + 1);
  }
}

TEST_F(PromptTest, DataDirectoryQuestionAndNotices) {
  CountedString<67> path;
  path.Assign(books_.Path() + "/new");
  PushKeys("\rn");                      // missing, not created
  PushKeys(kClearField + "C:\\TB\r ");  // a drive: its notice, a key
  PushKeys(kClearField + books_.Path() + "\r");
  int16_t result = -1;
  AskDataDirectory(path, result);
  EXPECT_EQ(result, 0);
  const std::string prompt = "Enter drive and directory path where the data files are going to be";
  const std::vector<std::string> expected = {
      prompt, "Path not found.", prompt, "Invalid drive number.", prompt,
  };
  EXPECT_EQ(FirstRowsAtKeyWaits(), expected);
  EXPECT_EQ(TrimmedRowAt(KeyWaits()[1], 25), "Do you want to create this directory?");
}

TEST_F(PromptTest, FiscalYearUntilItsDirectoryIsThere) {
  MakeHostDirectories(start_.PathOf("1989"));
  MakeHostDirectories(start_.PathOf(" 989"));
  struct Case {
    std::string keys;
    bool chosen;
    int16_t year;
    std::string directory;  // the working directory afterwards, below start_
  };
  const Case cases[] = {
      {"\r", true, 1989, "/1989"},             // the year shown
      {"1988\r 1989\r", true, 1989, "/1989"},  // missing, a key at the notice, then the right one
      {"989\r", true, 989, "/ 989"},           // right-aligned in four characters
      {"\x1b", false, 1989, ""},
      {"1988\r\x1b", false, 1988, ""},  // Esc at the notice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SetUp();
    (void)SetCurrentDirectory(start_.Path());  // back where the test started
    PushKeys(c.keys);
    int16_t year = 1989;
    EXPECT_EQ(AskFiscalYear(year), c.chosen);
    EXPECT_EQ(year, c.year);
    if (c.chosen) {
      EXPECT_EQ(WorkingDirectory(), start_.Path() + c.directory);
    }
  }
  SetUp();
  (void)SetCurrentDirectory(start_.Path());  // back where the test started
  PushKeys("1988\r 1989\r");
  int16_t year = 1989;
  AskFiscalYear(year);
  ASSERT_FALSE(KeyWaits().empty());
  EXPECT_EQ(TrimmedRowAt(KeyWaits().front(), 25), "Enter Fiscal Year:  1989");
  const std::vector<std::string> expected = {"", "Path not found.", ""};
  EXPECT_EQ(FirstRowsAtKeyWaits(), expected);
}

TEST(UpOnlyTest, FirstArgumentUpInAnyCase) {
  struct Case {
    std::vector<std::string> args;
    bool upOnly;
  };
  const Case cases[] = {
      {{}, false},          {{"UP"}, true},      {{"up"}, true},
      {{"Up"}, true},       {{"UPX"}, false},    {{"UP "}, false},
      {{"x", "UP"}, false}, {{"UP", "x"}, true}, {{"--up"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUpOnly(c.args), c.upOnly) << (c.args.empty() ? "" : c.args.front());
  }
}

// Whole runs on the test platform, for the stops whose alarm takes seconds of the virtual clock.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartTestPlatform();
    ResetRun23();
    MakeHostDirectories(books_.PathOf("TB"));
    MakeHostDirectories(books_.PathOf("DATA/1989"));
    WriteFileBytes(books_.PathOf("TB/TB.EXE"), "MZ");
    setenv("TB", books_.PathOf("TB").c_str(), 1);
    ASSERT_EQ(SetCurrentDirectory(books_.PathOf("DATA")), kOk);
  }
  void TearDown() override {
    unsetenv("TB");
    (void)SetCurrentDirectory(start_.Path());  // back where the test started
  }

  TempDir start_{TempDir::Enter::kYes};
  TempDir books_;
};

TEST_F(RunTest, FileErrorStopsWithTheAlarmAndLeavesTheConfigurationAsItWas) {
  struct Case {
    const char* name;
    std::string control;  // Control.Fil of the year; none when empty
    std::string error;
  };
  const Case cases[] = {
      {"no control file", "", "File not found."},
      {"a version-3 control file: converted already", std::string(46, '\x03'), "Disk read error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::filesystem::remove(books_.PathOf("DATA/1989/Control.Fil"));
    if (!c.control.empty()) WriteFileBytes(books_.PathOf("DATA/1989/Control.Fil"), c.control);
    std::string config(322, '\0');
    config[1] = 5;
    config.replace(2, 5, "/OLD/");
    WriteFileBytes(books_.PathOf("TB/TB.CFG"), config);
    PushKeys(kClearField + books_.PathOf("DATA") + "\r1989\r");
    EXPECT_TRUE(Stops([] { RunUpgrade23({}); }));
    EXPECT_EQ(TrimmedRow(24), "Error on File: Control.Fil");
    EXPECT_EQ(TrimmedRow(25), c.error);
    EXPECT_EQ(ToneFrequencies(), std::vector<uint32_t>(6, 100));
    EXPECT_GE(VirtualElapsedMs(), 7400u);
    EXPECT_EQ(ReadFileBytes(books_.PathOf("TB/TB.CFG")), config) << "not written back";
    if (!c.control.empty()) {
      EXPECT_EQ(ReadFileBytes(books_.PathOf("DATA/1989/Control.Fil")), c.control);
    }
  }
}

// The prompt goes back to the start directory; the run then enters the chosen one again. When
// that fails the run ends there, before the year's directory is looked for in the wrong place.
TEST_F(RunTest, ADataDirectoryThatCannotBeEnteredAgainEndsTheRun) {
  std::string config(322, '\0');  // there: the first run would make it
  config[1] = 5;
  config.replace(2, 5, "/OLD/");
  WriteFileBytes(books_.PathOf("TB/TB.CFG"), config);
  const std::string keys = kClearField + books_.PathOf("DATA") + "\r\x1b";  // Esc at the year
  PushKeys(keys);
  const uint64_t before = FileOperationCount();
  RunUpgrade23({});
  // With Esc the year's directory is still tried: the last operation; the one before it enters
  // the data directory.
  const uint64_t enterData = FileOperationCount() - before - 1;
  SetUp();
  PushKeys(keys);
  FailFileOperation(enterData, kPathNotFound);
  EXPECT_TRUE(Stops([] { RunUpgrade23({}); }));
  ClearFileFaults();
  EXPECT_EQ(TrimmedRow(24).substr(0, 15), "Error on File: ");
  EXPECT_EQ(TrimmedRow(25), "Path not found.");
}

}  // namespace
}  // namespace tb

/*
 * Checks the fatal path of a failed file operation, the directory change and the program search. A
 * stop is an exception here, so ExpectStop can catch it and the test can then look at the screen
 * rows, the recorded tones and the virtual clock it left. The directory tests work on real
 * temporary trees; LocateProgramTest adds such a tree to the fixture of IOCheckTest.
 */
#include "tui/io_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/program_stop.h"
#include "platform/testing/scoped_environment.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_backend.h"
#include "tui/input_test_support.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

class IOCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { StartInputLibraryForTest(printDirectory_); }

  TempDir printDirectory_;
};

// Runs `stop`, which must end the program with exit code 0.
template <typename F>
void ExpectStop(F stop) {
  try {
    stop();
    // Reached only when `stop` returned normally.
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramStop& s) {
    EXPECT_EQ(s.exitCode, 0);
  }
}

TEST_F(IOCheckTest, SuccessReturnsAndClearsLastIOCode) {
  // A stale code, so that the 0 below must come from CheckIO.
  IOCheck().LastIOCode = 5;
  CheckIO(0, "CODES.FIL");
  EXPECT_EQ(LastIOCode(), 0);
  EXPECT_TRUE(RecordedTones().empty());
}

TEST_F(IOCheckTest, FailureShowsTheNameUpToItsFirstNonPrintableCharacter) {
  struct Case {
    std::string name;
    std::string shown;
  };
  // The cases sit at the edges of the range 33 to 126: a blank is 32, 0x7F is 127. The explicit
  // length 17 keeps the zero byte and the text after it in the string; a plain literal would end
  // at the zero.
  const Case cases[] = {
      {"D:\\DATA\\CODES.FIL", "D:\\DATA\\CODES.FIL"},
      {"MY FILE.DAT", "MY"},
      {std::string("CODES.FIL\0GARBAGE", 17), "CODES.FIL"},
      {"BILLS\x7F.FIL", "BILLS"},
      {"SUM\x82.FIL", "SUM"},
      {"\tTAB", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Each case starts on a fresh library, so the message of the case before cannot pass for this
    // one.
    StartInputLibraryForTest(printDirectory_);
    ExpectStop([&] { CheckIO(3, c.name); });
    const std::string line1 = "Error on File: " + c.shown;
    EXPECT_EQ(RowText(24), line1 + std::string(80 - line1.size(), ' '));
    EXPECT_EQ(RowText(25), "Path not found." + std::string(65, ' '));
    EXPECT_EQ(LastIOCode(), 3);
  }
}

TEST_F(IOCheckTest, AlarmSoundsSixTonesWithPausesThenWaitsAndStops) {
  // Starts from another shape, so that the 1 at the end shows the cursor was set.
  SetCursorShape(0);
  ExpectStop([] { AlarmAndStop(); });
  const auto& tones = RecordedTones();
  ASSERT_EQ(tones.size(), 6u);
  for (size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].frequencyHz, 100u);
    EXPECT_EQ(tones[i].durationMs, 600u);
    // A 600 ms tone and 300 ms of silence put the starts 900 ms apart.
    EXPECT_EQ(tones[i].atMs, 900 * i);
  }
  // Six rounds of 900 ms make 5400, and the last wait adds 2000.
  EXPECT_EQ(VirtualElapsedMs(), 7400u);
  EXPECT_EQ(Screen().CursorShape, 1);
}

TEST_F(IOCheckTest, ChangeDirectoryNormalisesTheText) {
  TempDir tree(TempDir::Enter::kYes);
  MakeHostDirectories(tree.PathOf("TB"));
  const std::string tb = tree.PathOf("TB");
  struct Case {
    std::string given;
    int code;
    std::string text;                    // afterwards
    std::optional<std::string> current;  // the working directory afterwards, when it changed
  };
  // The separator and 66 minus the tree's length in 'x' bring the path to exactly 67 characters,
  // the capacity of `dir`.
  const std::string longMissing = tree.PathOf(std::string(66 - tree.Path().size(), 'x'));
  // The text is completed with "/" even when the change fails, as "A:" shows. "/" is too short to
  // lose its separator, which would leave nothing to change to, and a final "\" counts as a
  // separator, so none is added.
  const Case cases[] = {
      {tb + "/", 0, tb + "/", tb},
      {tb, 0, tb + "/", tb},
      {tree.PathOf("tb"), 0, tree.PathOf("tb") + "/", tb},  // names match in any case
      {"/", 0, "/", "/"},
      {tb + "\\", 0, tb + "\\", tb},
      {tree.PathOf("NOPE"), 3, tree.PathOf("NOPE") + "/", std::nullopt},
      {"A:", 15, "A:/", std::nullopt},
      {"D:\\TB\\", 15, "D:\\TB\\", std::nullopt},
      {longMissing, 3, longMissing, std::nullopt},  // 67 characters: no room for the "/"
  };
  ASSERT_EQ(longMissing.size(), 67u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // Every case starts in the tree, so a failed change shows as the directory staying there.
    ASSERT_EQ(SetCurrentDirectory(tree.Path()), kOk);
    CountedString<67> dir;
    dir.Assign(c.given);
    ChangeDirectory(dir);
    EXPECT_EQ(LastIOCode(), c.code);
    EXPECT_EQ(dir.Str(), c.text);
    std::string current;
    ASSERT_EQ(GetCurrentDirectory(current), kOk);
    EXPECT_EQ(std::filesystem::weakly_canonical(current),
              std::filesystem::weakly_canonical(c.current.value_or(tree.Path())));
  }
}

// `found` names `directory` and ends in "/".
void ExpectDirectory(const std::string& found, const std::string& directory) {
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.back(), '/');
  EXPECT_EQ(std::filesystem::weakly_canonical(found), std::filesystem::weakly_canonical(directory));
}

// A tree with an empty working directory and, in `dirs`, a directory that bears the program's own
// name, TB.EXE.
class LocateProgramTest : public IOCheckTest {
 protected:
  LocateProgramTest() : tree_(TempDir::Enter::kYes) {
    for (const char* directory : {"work", "bin", "dirs/TB.EXE", "inst", "path2"}) {
      MakeHostDirectories(tree_.PathOf(directory));
    }
    EXPECT_EQ(SetCurrentDirectory(tree_.PathOf("work")), kOk);
  }

  TempDir tree_;
};

TEST_F(LocateProgramTest, SearchesCurrentDirectoryThenPathThenTheVariableOfItsName) {
  // Both list separators are used, and `bin` holds no program, so the search has to go past it.
  ScopedEnvironment path(
      "PATH", tree_.PathOf("bin") + ":" + tree_.PathOf("dirs") + ";" + tree_.PathOf("path2"));
  ScopedEnvironment tbList("TB", tree_.PathOf("nowhere") + ";" + tree_.PathOf("inst") + "/");

  // A directory called TB.EXE on the PATH is passed over; TB lists the installation.
  WriteFileBytes(tree_.PathOf("inst/tb.exe"), "MZ");
  ExpectDirectory(LocateProgram("TB"), tree_.PathOf("inst"));

  // Files are added from the last place searched to the first and none is removed, so each new
  // find proves that its place comes before the earlier ones.
  WriteFileBytes(tree_.PathOf("path2/TB.EXE"), "MZ");
  ExpectDirectory(LocateProgram("TB"), tree_.PathOf("path2"));

  WriteFileBytes(tree_.PathOf("work/TB.EXE"), "MZ");
  ExpectDirectory(LocateProgram("TB"), tree_.PathOf("work"));
}

TEST_F(LocateProgramTest, ADirectoryWrittenTheDosWayIsSearchedToo) {
  std::string dosPath = tree_.PathOf("inst") + "\\";
  std::replace(dosPath.begin(), dosPath.end(), '/', '\\');
  ScopedEnvironment path("PATH", "");
  ScopedEnvironment tbList("TB", dosPath);
  WriteFileBytes(tree_.PathOf("inst/TB.EXE"), "MZ");

  const std::string found = LocateProgram("TB");
  ExpectDirectory(found, tree_.PathOf("inst"));
  // LocateProgram cuts the path after its last "/", so the backslashes must have been converted
  // before that.
  EXPECT_EQ(found.find('\\'), std::string::npos) << found;
}

TEST_F(LocateProgramTest, ProgramMissingEverywhereStopsWithTheInstallationMessage) {
  ScopedEnvironment path("PATH", tree_.PathOf("bin") + ":" + tree_.PathOf("dirs"));
  ScopedEnvironment tbList("TB", tree_.PathOf("inst"));
  // Fills row 25 first, so that the blank row below proves it was cleared.
  GotoWindowXY(1, 25);
  WriteText("left over from before");

  ExpectStop([] { LocateProgram("TB"); });
  const std::string message = "TB file(s) not found.    Please, follow installation procedure";
  EXPECT_EQ(RowText(24), message + std::string(80 - message.size(), ' '));
  EXPECT_EQ(RowText(25), std::string(80, ' '));
  EXPECT_EQ(Screen().CursorShape, 1);
}

}  // namespace
}  // namespace tb

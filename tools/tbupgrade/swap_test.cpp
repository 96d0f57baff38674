// The swap of the converted folders and the undo of one that stopped between two renames.
#include "tools/tbupgrade/swap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/host_tree.h"
#include "platform/testing/temp_dir.h"

namespace tb::upgrade {
namespace {

namespace fs = std::filesystem;

// Two sibling folders TB and DATA, each with one file telling which copy it is, and their
// staged copies.
class SwapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    for (const char* name : {"TB", "DATA"}) {
      fs::create_directory(dir_.PathOf(name));
      WriteFileBytes(dir_.PathOf(name) + "/which", "original");
    }
    WriteFileBytes(dir_.PathOf("TB") + "/TB.EXE", "MZ");
    layout_ = PlanLayout(dir_.PathOf("TB"), dir_.PathOf("DATA"), "20261225-120000", error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(layout_.roots.size(), 2u);
    fs::create_directory(layout_.staging);
    for (const Root& root : layout_.roots) {
      fs::create_directory(root.staged);
      WriteFileBytes(root.staged + "/which", "converted");
    }
  }

  std::string Which(const std::string& name) {
    return fs::exists(dir_.PathOf(name) + "/which") ? ReadFileBytes(dir_.PathOf(name) + "/which")
                                                    : "missing";
  }

  TempDir dir_;
  Layout layout_;
};

TEST_F(SwapTest, TheConvertedFoldersTakeTheNamesAndTheOriginalsAreKept) {
  ASSERT_EQ(SwapIn(layout_), "");
  EXPECT_EQ(Which("TB"), "converted");
  EXPECT_EQ(Which("DATA"), "converted");
  EXPECT_EQ(ReadFileBytes(dir_.PathOf("DATA.backup-20261225-120000/which")), "original");
  EXPECT_EQ(ReadFileBytes(dir_.PathOf("TB.backup-20261225-120000/which")), "original");
  EXPECT_FALSE(fs::exists(layout_.staging));
  std::string done;
  EXPECT_EQ(UndoStoppedSwap(dir_.PathOf("TB"), done), "");
  EXPECT_EQ(done, "");  // no journal: nothing to undo
}

// A rename that fails half-way leaves the journal, from which the originals are put back.
TEST_F(SwapTest, ASwapThatFailsHalfWayIsUndone) {
  fs::remove_all(layout_.roots[1].staged);  // the last rename has nothing to move
  EXPECT_NE(SwapIn(layout_), "");
  std::string undone;
  EXPECT_EQ(UndoStoppedSwap(dir_.PathOf("TB"), undone), "");
  EXPECT_EQ(Which("TB"), "original");
  EXPECT_EQ(Which("DATA"), "original");
  EXPECT_EQ(ReadFileBytes(layout_.roots[0].staged + "/which"), "converted");
}

// A swap stopped after each of its four renames: the journal tells the next run what to move
// back, and the originals are in place again.
TEST_F(SwapTest, AStoppedSwapIsUndoneFromItsJournal) {
  const std::string journal = layout_.staging + "/SWAP.JNL";
  const std::string moves[][2] = {
      {layout_.roots[0].original, layout_.roots[0].backup},
      {layout_.roots[0].staged, layout_.roots[0].original},
      {layout_.roots[1].original, layout_.roots[1].backup},
      {layout_.roots[1].staged, layout_.roots[1].original},
  };
  std::string text;
  for (const auto& move : moves) text += move[0] + "\t" + move[1] + "\n";
  for (size_t done = 1; done <= 4; ++done) {
    SCOPED_TRACE(std::to_string(done) + " of the renames done");
    ASSERT_EQ(WriteTextDurably(journal, text), "");
    for (size_t i = 0; i < done; ++i) fs::rename(moves[i][0], moves[i][1]);
    std::string undone;
    EXPECT_EQ(UndoStoppedSwap(dir_.PathOf("TB"), undone), "");
    EXPECT_NE(undone, "");
    EXPECT_EQ(Which("TB"), "original");
    EXPECT_EQ(Which("DATA"), "original");
    EXPECT_EQ(ReadFileBytes(layout_.roots[0].staged + "/which"), "converted");
    EXPECT_EQ(ReadFileBytes(layout_.roots[1].staged + "/which"), "converted");
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(fs::exists(layout_.roots[0].backup));
  }
}

}  // namespace
}  // namespace tb::upgrade

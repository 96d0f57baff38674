// What a user sees of an upgrade34 run, pinned byte for byte on generated books with faults (every
// kind of message: unplaced records, partial records, unlisted registers, banners): the headless
// run's stdout and TB.LOG, and the final screen of a run in a terminal. The pinned figures are
// those of the program before its console, log and keyed-file paths were made lean; a change to
// what is shown or logged must show here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tests/tmux_pane.h"

namespace tb::e2e {
namespace {

// 64-bit FNV-1a of `bytes`.
uint64_t Fingerprint(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// `text` with every occurrence of the temporary directory `root` written as "ROOT".
std::string WithoutRoot(std::string text, const std::string& root) {
  for (size_t at = text.find(root); at != std::string::npos; at = text.find(root, at)) {
    text.replace(at, root.size(), "ROOT");
  }
  return text;
}

class Upgrade34OutputTest : public ::testing::Test {
 protected:
  Upgrade34OutputTest() {
    ProgramRun gen = GenerateBooks(
        root_.Path(),
        {"--data-version", "3", "--seed", "11", "--registers", "3000", "--years", "3", "--faults"});
    EXPECT_EQ(gen.exitCode, 0) << gen.output;
  }

  TempDir root_;
};

TEST_F(Upgrade34OutputTest, AHeadlessRunPrintsAndLogsTheSameBytes) {
  const ProgramRun run =
      RunProgram("upgrade34", {}, root_.PathOf("DATA"), "y",
                 {{"PATH", root_.PathOf("nowhere")}, {"TB", root_.PathOf("TB")}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string out = WithoutRoot(run.output, root_.Path());
  const std::string log = WithoutRoot(ReadFileBytes(root_.PathOf("DATA/TB.LOG")), root_.Path());
  EXPECT_EQ(out.size(), 107644u);
  EXPECT_EQ(Fingerprint(out), 12239639702076266104u) << out;
  EXPECT_EQ(log.size(), 110050u);
  EXPECT_EQ(Fingerprint(log), 7143208826446381331u);
}

// The rows of the pane once the program has ended, the history above them included.
const std::vector<std::string> kFinalScreen = {
    "Tallybooks Version 4 Upgrade",
    "Converts the data files of Tallybooks Version 3 to Version 4",
    "Do you want to continue? (y/n)",
    "Errors and comments are written to file: TB.LOG",
    "",
    "",
    "Account processed",
    "",
    "Processing Accounts.FIL",
    "Done with Accounts",
    "Processing Bills",
    "Processing Phone_Directory",
    "Done with Phone_Directory",
    "Processing Inventory",
    "[3]  (11)",  // the inventory's last progress value, left between two messages
    "---------------------------------- WARNING ------------------------------------",
    "",
    "Item <Canoe> of TB.IN2 names the group 9, which TB.IN1 lacks, and is not convert",
    "ed",
    "File TB.IN1 was not deleted: it is kept as TB_IN1.OLD",
    "File TB.IN2 was not deleted: it is kept as TB_IN2.OLD",
    "Done with Inventory",
    "Processing Reminder",
    "Done with Reminder",
    "exit code 0",
    "",
};

TEST_F(Upgrade34OutputTest, ATerminalRunEndsOnTheSameScreen) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TmuxPane pane;
  const std::string command = "cd " + Quoted(root_.PathOf("DATA")) +
                              " && TERM=xterm-256color TB=" + Quoted(root_.PathOf("TB")) + " " +
                              Quoted(BinPath("upgrade34")) + "; echo \"exit code $?\"; sleep 30";
  ASSERT_TRUE(pane.Start(command));
  ASSERT_TRUE(pane.WaitFor("Do you want to continue? (y/n)")) << pane.Text();
  pane.SendKeys("y");
  ASSERT_TRUE(pane.WaitFor("exit code 0")) << pane.Text();
  std::vector<std::string> rows = pane.Rows(true);
  for (std::string& row : rows) row = WithoutRoot(row, root_.Path());
  EXPECT_EQ(rows, kFinalScreen) << pane.Text(true);
}

}  // namespace
}  // namespace tb::e2e

// upgrade23's record progress in a real terminal, where it is drawn at the terminal's frame rate
// rather than for every record: the frames read from the pane while the registers convert show
// whole, consistent progress lines with each register's own last record number, and the screen
// the run leaves is the one a headless run of the same books prints.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tests/tmux_pane.h"
#include "tests/upgrade23_pane.h"

namespace tb::e2e {
namespace {

// The screen's rows from the first that is not blank, blank rows at the end and tmux's own line
// on the ended program dropped.
std::vector<std::string> ScreenRows(const std::vector<std::string>& rows) {
  std::vector<std::string> kept;
  for (const std::string& row : rows) {
    if (kept.empty() && row.find_first_not_of(' ') == std::string::npos) continue;
    if (row.rfind("Pane is dead", 0) == 0) continue;
    kept.push_back(WithoutClock(row));
  }
  while (!kept.empty() && kept.back().find_first_not_of(' ') == std::string::npos) kept.pop_back();
  return kept;
}

TEST(Upgrade23TerminalProgressTest, FramesShowWholeCountsAndTheRunEndsOnTheHeadlessScreen) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TempDir root;
  const ProgramRun gen = GenerateBooks(root.Path(), {"--data-version", "2", "--seed", "3",
                                                     "--registers", "1500000", "--years", "1"});
  ASSERT_EQ(gen.exitCode, 0) << gen.output;
  const std::string year = root.PathOf("DATA/1989");
  std::map<std::string, int> lastRecord;  // register file: its last record number
  for (const auto& entry : std::filesystem::directory_iterator(year)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Account.", 0) == 0) {
      lastRecord[name] = static_cast<int>(entry.file_size() / 65) - 1;
    }
  }
  TempDir copy;
  std::filesystem::copy(root.Path(), copy.Path(), std::filesystem::copy_options::recursive);

  TmuxPane pane;
  ASSERT_TRUE(StartUpgrade23(pane, root));
  const pid_t program = pane.Pid();
  ASSERT_TRUE(AnswerUpgrade23Prompts(pane));

  // Frames of the register conversion, until the run has left it.
  const std::regex account("Processing Account: .*  File: (Account\\.[0-9]{3})");
  const std::regex progress("Processing record +([0-9]+) of +([0-9]+)");
  std::map<std::string, std::set<int>> counts;  // by register file, the counts seen
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    const std::vector<std::string> rows = pane.Rows();
    if (rows.size() < 25 || pane.Format("#{pane_dead}") == "1") break;
    std::smatch file;
    std::smatch numbers;
    if (std::regex_match(rows[23], file, account) &&
        std::regex_match(rows[24], numbers, progress)) {
      SCOPED_TRACE(rows[23] + " / " + rows[24]);
      ASSERT_TRUE(lastRecord.count(file[1]));
      EXPECT_EQ(std::stoi(numbers[2]), lastRecord.at(file[1]));
      EXPECT_LE(std::stoi(numbers[1]), std::stoi(numbers[2]));
      counts[file[1]].insert(std::stoi(numbers[1]));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The count goes on in the frames, not only at the first and the last record of a register.
  bool between = false;
  for (const auto& [name, seen] : counts) {
    for (const int count : seen) between = between || (count > 0 && count < lastRecord.at(name));
  }
  EXPECT_TRUE(between) << "no frame showed a register's count between its ends";
  ASSERT_EQ(pane.WaitForEnd(program), "status 0") << pane.Text();
  const std::vector<std::string> shown = ScreenRows(pane.Rows());

  const ProgramRun headless =
      RunProgram("upgrade23", {}, copy.PathOf("DATA"), "\r1989\rnn", {{"TB", copy.PathOf("TB")}});
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  EXPECT_EQ(shown, ScreenRows(SplitLines(headless.output)));
  EXPECT_EQ(ReadFileBytes(root.PathOf("DATA/1989/Account.001")),
            ReadFileBytes(copy.PathOf("DATA/1989/Account.001")));
}

}  // namespace
}  // namespace tb::e2e

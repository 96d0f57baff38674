// tbupgrade stopped at each of its steps, by SIGKILL as a power cut stops it and by SIGINT as
// Ctrl+C does: the original books stay byte for byte as they were, and the next run completes
// with the same books as a run that was never stopped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;
const std::vector<std::string> kNone;

const std::vector<std::string> kBooks = {
    "--data-version", "2", "--seed", "12", "--registers", "1200", "--years", "2", "--config"};

// Runs tbupgrade on `root`'s books and sends it `signal` `delayMs` after its progress line of
// step `step` appears; true when it was still running then.
bool StopAtStep(const std::string& root, int step, int delayMs, int signal) {
  int out[2];
  if (pipe(out) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const std::string program = BinPath("tbupgrade");
    const std::string install = root + "/TB";
    const std::string data = root + "/DATA";
    execl(program.c_str(), program.c_str(), install.c_str(), data.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  const std::string wanted = "tbupgrade: step " + std::to_string(step) + "/";
  char line[4096];
  bool seen = false;
  while (!seen && fgets(line, sizeof line, lines) != nullptr) {
    seen = std::string(line).rfind(wanted, 0) == 0;
  }
  if (seen) usleep(static_cast<useconds_t>(delayMs) * 1000);
  const bool running = seen && kill(pid, signal) == 0;
  fclose(lines);
  int status = 0;
  waitpid(pid, &status, 0);
  return running && WIFSIGNALED(status);
}

// The books of an upgraded installation, but the two texts that name where it was upgraded:
// TB.CFG's data directory and the log's file names.
Tree Upgraded(const std::string& root) {
  Tree tree;
  for (const auto& [path, bytes] : TreeBytes(root)) {
    if (path.rfind("TB/", 0) != 0 && path.rfind("DATA/", 0) != 0) continue;
    if (path == "TB/TB.CFG" || path == "DATA/TB.LOG") continue;
    tree[path] = bytes;
  }
  return tree;
}

Tree Original(const std::string& root) {
  Tree tree = TreeBytes(root);
  std::erase_if(tree, [](const auto& file) {
    return file.first.rfind("TB/", 0) != 0 && file.first.rfind("DATA/", 0) != 0;
  });
  return tree;
}

TEST(TbUpgradeInterruptedTest, AStopAtAnyStepLeavesTheOriginalAndTheRerunCompletes) {
  TempDir clean;
  ASSERT_EQ(GenerateBooks(clean.Path(), kBooks).exitCode, 0);
  const ProgramRun cleanRun = RunProgram("tbupgrade", {"TB", "DATA"}, clean.Path(), "");
  ASSERT_EQ(cleanRun.exitCode, 0) << cleanRun.output;
  const Tree expected = Upgraded(clean.Path());

  // Steps: 1 copy, 2 and 3 upgrade23 of each year, 4 upgrade34, 5 the compare and check.
  for (int step = 1; step <= 5; ++step) {
    for (int delayMs : {0, 4}) {
      for (int signal : {SIGKILL, SIGINT}) {
        SCOPED_TRACE("step " + std::to_string(step) + ", " + std::to_string(delayMs) + " ms, " +
                     (signal == SIGKILL ? "SIGKILL" : "SIGINT"));
        TempDir root;
        ASSERT_EQ(GenerateBooks(root.Path(), kBooks).exitCode, 0);
        const Tree before = Original(root.Path());
        const bool stopped = StopAtStep(root.Path(), step, delayMs, signal);
        if (delayMs == 0) {
          EXPECT_TRUE(stopped) << "the run ended before the signal";
        }
        bool swapped = false;
        for (const auto& entry : fs::directory_iterator(root.Path())) {
          swapped |= entry.path().filename().string().find(".backup-") != std::string::npos;
        }
        if (stopped && !swapped) {
          EXPECT_EQ(ChangedFiles(before, Original(root.Path())), kNone);
        }

        const ProgramRun rerun = RunProgram("tbupgrade", {"TB", "DATA"}, root.Path(), "");
        ASSERT_EQ(rerun.exitCode, 0) << rerun.output;
        EXPECT_EQ(ChangedFiles(expected, Upgraded(root.Path())), kNone);
        EXPECT_FALSE(fs::exists(root.PathOf("tbupgrade-staging")));
      }
    }
  }
}

}  // namespace
}  // namespace tb::e2e

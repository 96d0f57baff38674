// upgrade34 stopped at a random moment (SIGKILL, as a power cut stops it) and run again must
// leave exactly the files that one uninterrupted run leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

class InterruptedRunTest : public ::testing::Test {
 protected:
  // Fresh sample books at the same place each time, so that paths inside the files agree.
  void Generate() {
    std::filesystem::remove_all(Root());
    std::filesystem::create_directories(Root());
    ProgramRun gen = GenerateBooks(
        Root(), {"--data-version", "3", "--seed", "11", "--registers", "60000", "--years", "3"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
  }
  std::map<std::string, std::string> Env() const {
    return {{"PATH", dir_.PathOf("nowhere")}, {"TB", Root() + "/TB"}};
  }
  int Upgrade() { return RunProgram("upgrade34", {}, Root() + "/DATA", "y", Env()).exitCode; }
  // Every file but the log, which tells of the interrupted run too.
  std::map<std::string, std::string> Books() const {
    std::map<std::string, std::string> files = TreeBytes(Root());
    files.erase("DATA/TB.LOG");
    return files;
  }
  std::string Root() const { return dir_.PathOf("books"); }

  TempDir dir_;
};

TEST_F(InterruptedRunTest, ARunAfterAStopEndsAsOneWholeRun) {
  Generate();
  ASSERT_EQ(Upgrade(), 0);
  const std::map<std::string, std::string> whole = Books();

  int stopped = 0;
  for (int afterMs : {40, 120, 250, 400}) {
    SCOPED_TRACE("killed after " + std::to_string(afterMs) + " ms");
    Generate();
    if (!RunProgramAndKill("upgrade34", Root() + "/DATA", "y", Env(), afterMs)) continue;
    ++stopped;
    ASSERT_EQ(Upgrade(), 0);
    const std::map<std::string, std::string> again = Books();
    for (const auto& [name, bytes] : whole) {
      auto found = again.find(name);
      if (found == again.end()) {
        ADD_FAILURE() << name << " is missing";
      } else if (found->second != bytes) {
        ADD_FAILURE() << name << " differs";
      }
    }
    for (const auto& [name, bytes] : again) {
      if (!whole.count(name)) ADD_FAILURE() << name << " is left over";
    }
  }
  EXPECT_GT(stopped, 0) << "every run ended before it could be stopped";
}

}  // namespace
}  // namespace tb::e2e

#include "platform/headless_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/cell_memory.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/host_backend.h"
#include "platform/keyboard.h"

namespace tb {
namespace {

// A headless back end between two pipes: what the test writes is the program's stdin, what the
// program prints comes out of `output`.
class HeadlessTest : public ::testing::Test {
 protected:
  void Start(ProgramKind kind, std::string_view input) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in[1]);
    inFd_ = in[0];
    outFd_ = out[0];
    writeFd_ = out[1];
    ResetScreenState();
    ResetConsoleState();
    InstallBackend(MakeHeadlessBackend(kind, inFd_, writeFd_));
  }

  std::string StopAndReadOutput() {
    StopPlatform();
    close(writeFd_);
    writeFd_ = -1;
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(outFd_, buffer, sizeof buffer)) > 0) text.append(buffer, got);
    return text;
  }

  void TearDown() override {
    StopPlatform();
    close(inFd_);
    close(outFd_);
    if (writeFd_ >= 0) close(writeFd_);
  }

  int inFd_ = -1, outFd_ = -1, writeFd_ = -1;
};

TEST_F(HeadlessTest, KeysFromStdinBytesThenEsc) {
  Start(ProgramKind::kFullScreen,
        "\x1b[A\x1b[1;5F"
        "y\n\x7f\x1b");
  const int expected[] = {0, 72, 0, 117, 'y', 13, 8, 27, 27, 27};
  for (int key : expected) {
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(ReadKeyByte(), key);
  }
  EXPECT_FALSE(ReadLockFlags().capsLock);
}

TEST_F(HeadlessTest, ConsoleProgramPrintsItsLines) {
  Start(ProgramKind::kConsole, "");
  ConsoleWriteLine(Cp437("Upgrade ╔═╗"));
  ConsoleWrite("\r(1)\r(2)");
  ConsoleWindow(1, 7, 80, 25);
  ConsoleWriteLine("done");
  EXPECT_EQ(StopAndReadOutput(), "Upgrade ╔═╗\ndone\n");
}

TEST_F(HeadlessTest, FullScreenProgramPrintsItsFinalScreen) {
  Start(ProgramKind::kFullScreen, "");
  ConsoleWriteLine("not a line of output");
  ConsoleClearWindow();
  WriteCell(0, 0, Cell{0xc9, 0x1e});
  WriteCell(1, 0, Cell{0xcd, 0x1e});
  WriteCell(5, 23, Cell{'O', 7});
  WriteCell(6, 23, Cell{'K', 7});
  std::string expected = "╔═\n" + std::string(22, '\n') + "     OK\n\n";
  EXPECT_EQ(StopAndReadOutput(), expected);
}

}  // namespace
}  // namespace tb

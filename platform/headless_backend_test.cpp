#include "platform/headless_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/cell_memory.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/host_backend.h"
#include "platform/keyboard.h"
#include "platform/testing/test_backend.h"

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

// Every way a console line reaches the back end (a line of a clean stream straight into the block
// the headless back end lends, a line finishing one in progress, text before a key wait, a line
// that is converted to UTF-8) prints what the test back end captures of the same writes.
TEST_F(HeadlessTest, ConsoleLinesPrintAsTheyAreCaptured) {
  const ConsoleText banner("\r\n* ERROR *\r\n");
  auto writes = [&] {
    ConsoleWriteLine("first");
    ConsoleShowProgress("[1]  (7)");
    ConsoleWriteLine(banner);
    ConsoleScrollInLine(1, 7, 80, 25, 18, "scrolled in");
    ConsoleWrite("partial ");
    ConsoleScrollInLine(1, 7, 80, 25, 18, "after a partial line");
    ConsoleWrite("question? ");
    FlushConsoleLineBeforeKeyWait();
    ConsoleWriteLine(Cp437("y ╔"));
    ConsoleWriteLine(banner);
    ConsoleWrite("left unfinished");
  };
  StartTestPlatform();
  writes();
  StopPlatform();
  const std::string captured = CapturedConsoleOutput();
  Start(ProgramKind::kConsole, "");
  writes();
  EXPECT_EQ(StopAndReadOutput(), captured);
  EXPECT_NE(captured.find("scrolled in\n"), std::string::npos);
}

// Text shown before a key wait is on stdout before the program waits, not only at the end.
TEST_F(HeadlessTest, ConsoleOutputIsHandedOnBeforeAKeyWait) {
  Start(ProgramKind::kConsole, "y");
  ConsoleScrollInLine(1, 7, 80, 25, 18, "a line");
  ConsoleWrite("Go on? ");
  EXPECT_TRUE(KeyWaiting());
  char buffer[64];
  const ssize_t got = read(outFd_, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0), "a line\nGo on? ");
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

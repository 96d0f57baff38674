// The terminal back end on a pseudo-terminal of 80 x 25 whose other side this test reads.
#include "platform/terminal_backend.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/backend.h"
#include "platform/cell_memory.h"
#include "platform/host_backend.h"
#include "platform/keyboard.h"
#include "platform/pseudo_terminal.h"

namespace tb {
namespace {

class TerminalBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GE(pty_.slave(), 0);
    ResetScreenState();
    ResetConsoleState();
    auto backend = MakeTerminalBackend(pty_.slave(), pty_.slave(), "xterm-256color");
    ASSERT_NE(backend, nullptr);
    InstallBackend(std::move(backend));
  }
  void TearDown() override { StopPlatform(); }

  void Write(int column, int row, std::string_view text, uint8_t attribute) {
    for (char c : text) WriteCell(column++, row, Cell{static_cast<uint8_t>(c), attribute});
  }

  PseudoTerminal pty_;
};

TEST_F(TerminalBackendTest, DrawsCellsInColourAndCp437) {
  EXPECT_EQ(DetectAdapterKind(), 2);
  Write(2, 1, "PROBE", 0x1e);
  Write(2, 2, "\xc9\xcd\xbb", 0x07);
  PresentScreen(true);
  EXPECT_TRUE(pty_.WaitFor("PROBE"));
  EXPECT_TRUE(pty_.WaitFor("╔═╗"));
  EXPECT_NE(pty_.Output().find("\x1b[93"), std::string::npos);  // bright yellow foreground
}

TEST_F(TerminalBackendTest, KeysAreDecoded) {
  ASSERT_TRUE(pty_.Type("\x1b[1;5Dq\x7f"));
  const int expected[] = {0, 115, 'q', 8};
  for (int key : expected) EXPECT_EQ(ReadKeyByte(), key);
}

TEST_F(TerminalBackendTest, ProgressCostsCellWritesNotFrames) {
  PresentScreen(true);
  const TerminalDrawCounts before = TerminalCounts();
  const auto start = std::chrono::steady_clock::now();
  for (int record = 0; record < 100'000; ++record) {
    const std::string text = "Record " + std::to_string(record);
    Write(0, 24, text, 0x07);
    PresentScreen();
  }
  const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
  const TerminalDrawCounts after = TerminalCounts();
  EXPECT_LE(after.frames - before.frames, static_cast<uint64_t>(elapsedMs / kFrameIntervalMs + 2));
  // The terminal is sent only the cells that changed since its last frame, so the last count is
  // whole only in the final screen that the stop leaves as text.
  StopPlatform();
  EXPECT_TRUE(pty_.WaitFor("Record 99999"));
}

TEST_F(TerminalBackendTest, StopLeavesTheFinalScreenAsText) {
  Write(0, 0, "Title", 0x07);
  Write(0, 23, "Conversion complete", 0x0f);
  StopPlatform();
  std::string expected = "Title\r\n";
  for (int row = 1; row < 23; ++row) expected += "\r\n";
  expected += "Conversion complete\r\n";  // the blank row 25 is left out
  ASSERT_TRUE(pty_.WaitFor(expected));
  const std::string output = pty_.Output();
  EXPECT_EQ(output.substr(output.size() - expected.size()), expected);
  EXPECT_EQ(TerminalCounts().frames, 0u);  // no terminal back end any more
}

TEST(TerminalKinds, WithoutColoursOrCursorAddressing) {
  PseudoTerminal pty;
  ASSERT_GE(pty.slave(), 0);
  auto monochrome = MakeTerminalBackend(pty.slave(), pty.slave(), "vt100");
  ASSERT_NE(monochrome, nullptr);
  EXPECT_EQ(monochrome->AdapterKind(), 0);
  monochrome->Stop();
  // A terminal that cannot place its cursor cannot show a screen: the caller goes headless.
  EXPECT_EQ(MakeTerminalBackend(pty.slave(), pty.slave(), "dumb"), nullptr);
}

}  // namespace
}  // namespace tb
